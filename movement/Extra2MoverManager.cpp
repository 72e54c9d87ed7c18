/*
 * Moves the player between fixed spots, either walking at constant velocity or by a teleport
 * behind a black fade. A long gaze on a spot calls StartMoving on the manager, which hides the
 * spots and yes buttons and stores the move. Update then carries it out frame by frame, and both
 * kinds of move end in FinishMove. That places the player exactly on the end position and shows
 * the spots that start there.
 */
#include "movement/Extra2MoverManager.h"

#include "core/GeneralParam.h"
#include "core/Util.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "sound/Extra2GoalSoundManager.h"

namespace mk {

MK_REGISTER_TYPE(Extra2MoverManager);
MK_REGISTER_TYPE(Extra2Mover);

namespace {
void SetActiveIfSet(const Ref<GameObject>& go, bool active) {
  if (GameObject* g = go.get()) g->SetActive(active);
}
}  // namespace

void Extra2MoverManager::Start() {
  movers.clear();
  for (Extra2Mover* m : GetComponentsInChildren<Extra2Mover>(false)) movers.emplace_back(m);
  // Must follow the collecting loop, since it switches only the spots held in movers.
  SetActiveMoverByPosition();
  matQuadBlackForShunkanIdou.TakeMaterial(quadBlackForShunkanIdou.get());
}

void Extra2MoverManager::SetActiveMoverByPosition() {
  Transform* p = player.get();
  // Without a player the comparison is never reached and all spots are hidden.
  for (auto& ref : movers)
    if (Extra2Mover* m = ref.get()) m->gameObject()->SetActive(p && p->position() == m->startPosition);
}

void Extra2MoverManager::SetActiveFalseMover() {
  for (auto& ref : movers)
    if (Extra2Mover* m = ref.get()) m->gameObject()->SetActive(false);
}

// stopTime is a point on the Time::time() clock, not a duration. mv is a velocity in metres per
// second, while endPos is a world position.
void Extra2MoverManager::StartMoving(float stopTime, Vector3 mv, Vector3 endPos) {
  SetActiveFalseMover();
  SetActiveIfSet(yesBtn, false);
  SetActiveIfSet(yesBtn2, false);
  moveStopTime = stopTime;
  moveVector = mv;
  moveEndPosition = endPos;
  isMoving = true;
  // For a walk the state stays WAIT, which is how Update tells the two kinds of move apart.
  if (GeneralParam::isShunkanIdouMode) state = ST::BEFORE_MOVING;
}

void Extra2MoverManager::Update() {
  if (!isMoving) return;
  // A move keeps the mode it started in (a teleport runs its phases, a walk
  // has none), so a mode switched mid-move can neither strand nor dim it.
  if (state != ST::WAIT) {
    StepShunkanIdou(matQuadBlackForShunkanIdou, state, Time::deltaTime(), player.get(), moveEndPosition,
                    soundManager.get(), [this] { FinishMove(); });
    return;
  }
  if (Time::time() > moveStopTime) {
    FinishMove();
    return;
  }
  if (Transform* p = player.get())
    p->SetPosition(p->position() + transform()->TransformDirection(moveVector * Time::deltaTime()));
}

void Extra2MoverManager::FinishMove() {
  isMoving = false;
  if (Transform* p = player.get()) p->SetPosition(moveEndPosition);
  // Needs the final position set just above, as it compares it with each spot's start.
  SetActiveMoverByPosition();
  // The spot started the footsteps; they end with the move.
  if (Extra2GoalSoundManager* s = soundManager.get()) s->isMoving = false;
  // Exact comparison works because 18.5 has an exact float value and the end position is a stored
  // value, not the sum of walking steps.
  if (moveEndPosition.x == YES_BTN_POS_X) {
    SetActiveIfSet(yesBtn, true);
    SetActiveIfSet(yesBtn2, true);
  }
}

void Extra2Mover::MyStartProcess() {
  if (GameObject* go = GameObject::Find(Util::MOVER_MANAGER_NAME)) moverManager = go->GetComponent<Extra2MoverManager>();
  // The default must be in place before the division below. For 6 m at 2 m/s the move takes 3 s.
  if (moveSpeed == 0) moveSpeed = 2.0f;
  moveTime = Vector3::Distance(endPosition, startPosition) / moveSpeed;
  moveVector = (endPosition - startPosition).normalized() * moveSpeed;
}

void Extra2Mover::OnGazedLong() {
  Extra2MoverManager* mng = moverManager.get();
  if (!mng) return;
  mng->StartMoving(Time::time() + moveTime, moveVector, endPosition);
  // Footsteps exist for walks at 1 or 2 m/s; a teleport or a walk at another speed starts none.
  if (GeneralParam::isShunkanIdouMode || (moveSpeed != 1.0f && moveSpeed != 2.0f)) return;
  Extra2GoalSoundManager* s = mng->soundManager.get();
  if (!s) return;
  s->ashiotoPlayKankaku =
      moveSpeed == 1.0f ? Extra2GoalSoundManager::ashiotoPlayKankakuSlow : Extra2GoalSoundManager::ashiotoPlayKankakuFast;
  s->isMoving = true;
  // One step sounds right away below, so the next is due a full interval later.
  s->nextAshiotoTime = Time::time() + s->ashiotoPlayKankaku;
  s->SeAshiotoSingle();
}

}  // namespace mk
