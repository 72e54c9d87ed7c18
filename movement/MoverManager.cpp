/*
 * When a long gaze on a spot completes, the spot hands the manager a stop time, a velocity and a
 * destination. The manager hides the spots, then Update carries the move on frame by frame, as a
 * timed walk or as a black-quad teleport. FinishMove ends a walk, and is the callback given to the
 * teleport; it puts the player on the destination and from that position picks the spots to show
 * next.
 */
#include "movement/MoverManager.h"

#include "core/GeneralParam.h"
#include "core/Util.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "sound/SoundManagerExtra1.h"

namespace mk {

MK_REGISTER_TYPE(MoverManager);
MK_REGISTER_TYPE(MoverSecond);

void MoverManager::Start() {
  moverSeconds.clear();
  // Collects active spots only, so this must come before the call below hides those that don't
  // start at the player's position.
  for (MoverSecond* m : GetComponentsInChildren<MoverSecond>(false)) moverSeconds.emplace_back(m);
  if (!player)
    if (GameObject* go = GameObject::Find("Player")) player = go->transform();
  if (!soundManager)
    if (GameObject* go = GameObject::Find("SoundManager")) soundManager = go->GetComponent<SoundManagerExtra1>();
  SetActiveMoverSecondsByPosition();
  matQuadBlackForShunkanIdou.TakeMaterial(quadBlackForShunkanIdou.get());
}

void MoverManager::SetActiveMoverSecondsByPosition() {
  Transform* p = player.get();
  for (auto& ref : moverSeconds) {
    MoverSecond* m = ref.get();
    if (!m) continue;
    // FinishMove copies the destination into the player's position, so a follow-on spot appears
    // only if its startPosition matches the previous endPosition.
    bool show = p && p->position() == m->startPosition && m->dispFlg && !m->IsDoorFlg();
    m->gameObject()->SetActive(show);
  }
}

void MoverManager::SetActiveFalseMoverSeconds() {
  for (auto& ref : moverSeconds)
    if (MoverSecond* m = ref.get()) m->gameObject()->SetActive(false);
}

void MoverManager::StartMoving(float stopTime, Vector3 mv, Vector3 endPos) {
  SetActiveFalseMoverSeconds();
  moveStopTime = stopTime;
  moveVector = mv;
  moveEndPosition = endPos;
  isMoving = true;
  // In walking mode the state stays WAIT, which is how Update tells a walk from a teleport.
  if (GeneralParam::isShunkanIdouMode)
    state = ST::BEFORE_MOVING;
  else if (SoundManagerExtra1* s = soundManager.get())
    s->startAshioto();
  if (Collider* h = gazeHider.get()) h->SetEnabled(true);
}

void MoverManager::Update() {
  if (!isMoving) return;
  // A move keeps the mode it started in (a teleport runs its phases, a walk
  // has none), so a mode switched mid-move can neither strand nor dim it.
  if (state != ST::WAIT) {
    StepShunkanIdou(matQuadBlackForShunkanIdou, state, Time::deltaTime(), player.get(), moveEndPosition,
                    soundManager.get(), [this] { FinishMove(); });
    return;
  }
  // A 3 m route at 1.5 m/s started at time 10 ends in the first update after 12; FinishMove's snap
  // absorbs the frame's overshoot.
  if (Time::time() > moveStopTime) {
    FinishMove();
    return;
  }
  if (Transform* p = player.get())
    p->SetPosition(p->position() + transform()->TransformDirection(moveVector * Time::deltaTime()));
}

void MoverManager::FinishMove() {
  isMoving = false;
  if (Transform* p = player.get()) p->SetPosition(moveEndPosition);
  SetActiveMoverSecondsByPosition();
  if (SoundManagerExtra1* s = soundManager.get()) s->stopAshioto();
  if (Collider* h = gazeHider.get()) h->SetEnabled(false);
}

void MoverSecond::MyStartProcess() {
  if (GameObject* go = GameObject::Find(Util::MOVER_MANAGER_NAME)) moverManager = go->GetComponent<MoverManager>();
  float speed = moverManager ? moverManager->moveSpeed : 0.0f;
  // Without a manager or with zero speed the time is 0, which avoids dividing by zero.
  moveTime = speed > 0 ? Vector3::Distance(endPosition, startPosition) / speed : 0.0f;
  moveVector = (endPosition - startPosition).normalized() * speed;
}

void MoverSecond::OnGazedLong() {
  if (MoverManager* mng = moverManager.get()) mng->StartMoving(Time::time() + moveTime, moveVector, endPosition);
}

}  // namespace mk
