#include "movement/MoverManagerForExtra3.h"

#include <cmath>

#include "core/GeneralParam.h"
#include "core/Util.h"
#include "core/UtilForExtra3.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "sound/SoundManagerExtra3.h"

namespace mk {

MK_REGISTER_TYPE(MoverManagerForExtra3);
MK_REGISTER_TYPE(MoverForExtra3);
MK_REGISTER_TYPE(MoverInGoalToCarrotForExtra3);
MK_REGISTER_TYPE(MoverInGoalToStageForExtra3);

void MoverManagerForExtra3::Start() {
  movers.clear();
  for (MoverForExtra3* m : GetComponentsInChildren<MoverForExtra3>(false)) movers.emplace_back(m);
  if (!player) player = UtilForExtra3::GetPlayer();
  if (!soundManager) soundManager = UtilForExtra3::GetSoundManagerExtra3();
  SetActiveMoverByPosition();
  matQuadBlackForShunkanIdou.TakeMaterial(quadBlackForShunkanIdou.get());
}

void MoverManagerForExtra3::SetActiveMoverByPosition() {
  Transform* p = player.get();
  for (auto& ref : movers) {
    MoverForExtra3* m = ref.get();
    if (!m) continue;
    bool show = p && p->position() == m->startPosition && m->dispFlg && !m->IsDoorFlg();
    m->gameObject()->SetActive(show);
  }
}

void MoverManagerForExtra3::SetActiveFalseMover() {
  for (auto& ref : movers)
    if (MoverForExtra3* m = ref.get()) m->gameObject()->SetActive(false);
}

void MoverManagerForExtra3::StartMoving(float stopTime, Vector3 mv, Vector3 endPos, MoverForExtra3* mover) {
  SetActiveFalseMover();
  moveStopTime = stopTime;
  moveVector = mv;
  normalizedMoveVector = mv.normalized();
  moveEndPosition = endPos;
  moverNowUsing = mover;
  isMoving = true;
  moveSpeedChanged = MOVE_SPEED_START;
  if (GeneralParam::isShunkanIdouMode)
    state = ST::BEFORE_MOVING;
  else if (SoundManagerExtra3* s = soundManager.get())
    s->startAshioto();
  if (mv.x == 0 && mv.z == 0)
    Debug::LogWarning("MoverManagerForExtra3: a spot's move has no x or z change (check its start and end)");
  if (Collider* h = gazeHider.get()) h->SetEnabled(true);
  if (std::fabs(mv.x) > std::fabs(mv.z))
    moveType = mv.x > 0 ? MOVE_TYPE_X_PLUS : MOVE_TYPE_X_MINUS;
  else
    moveType = mv.z > 0 ? MOVE_TYPE_Z_PLUS : MOVE_TYPE_Z_MINUS;
}

void MoverManagerForExtra3::MovePlayer(Vector3 /*moveVector*/) {}

void MoverManagerForExtra3::Update() {
  if (!isMoving) return;
  // A move keeps the mode it started in (a teleport runs its phases, a walk
  // has none), so a mode switched mid-move can neither strand nor dim it.
  if (state == ST::WAIT) {
    NamerakaIdouStep();
    return;
  }
  switch (matQuadBlackForShunkanIdou.Step(state, Time::deltaTime())) {
    case ShunkanIdouEvent::Jump:
      if (Transform* p = player.get()) p->SetPosition(moveEndPosition);
      if (SoundManagerExtra3* s = soundManager.get()) s->SeShunkanIdou();
      break;
    case ShunkanIdouEvent::Finished:
      FinishMove();
      break;
    case ShunkanIdouEvent::None:
      break;
  }
}

void MoverManagerForExtra3::NamerakaIdouStep() {
  Transform* p = player.get();
  if (!p) {
    FinishMove();
    return;
  }
  float dt = Time::deltaTime();
  float d = Vector3::Distance(p->position(), moveEndPosition);
  if (d < speedBreakDist) {
    if (moveSpeedChanged > 1.0f) moveSpeedChanged = std::fmax(1.0f, moveSpeedChanged - dt * speedBreakVal);
  } else if (moveSpeedChanged < moveSpeed) {
    moveSpeedChanged = std::fmin(moveSpeed, moveSpeedChanged + dt * speedAccelVal);
  }
  p->SetPosition(p->position() + transform()->TransformDirection(normalizedMoveVector * (moveSpeedChanged * dt)));
  Vector3 pos = p->position();
  bool arrived = false;
  switch (moveType) {
    case MOVE_TYPE_X_PLUS: arrived = pos.x > moveEndPosition.x; break;
    case MOVE_TYPE_X_MINUS: arrived = pos.x < moveEndPosition.x; break;
    case MOVE_TYPE_Z_PLUS: arrived = pos.z > moveEndPosition.z; break;
    case MOVE_TYPE_Z_MINUS: arrived = pos.z < moveEndPosition.z; break;
    default: break;
  }
  if (!arrived && normalizedMoveVector.x == 0 && normalizedMoveVector.z == 0) {
    // The axis test needs an x or z change; a move along y alone (or none at
    // all) ends once it stops getting closer, instead of running for ever.
    arrived = !(Vector3::Distance(pos, moveEndPosition) < d);
  }
  if (arrived) FinishMove();
}

void MoverManagerForExtra3::FinishMove() {
  isMoving = false;
  if (Transform* p = player.get()) p->SetPosition(moveEndPosition);
  SetActiveMoverByPosition();
  if (SoundManagerExtra3* s = soundManager.get()) s->stopAshioto();
  if (Collider* h = gazeHider.get()) h->SetEnabled(false);
  if (MoverForExtra3* m = moverNowUsing.get()) m->ProcessAfterStop();
}

void MoverForExtra3::MyStartProcess() {
  moverManager = UtilForExtra3::GetMoverManagerForExtra3();
  float speed = moverManager ? moverManager->moveSpeed : 0.0f;
  moveTime = speed > 0 ? Vector3::Distance(endPosition, startPosition) / speed : 0.0f;
  moveVector = (endPosition - startPosition).normalized() * speed;
}

void MoverForExtra3::OnGazedLong() {
  MoverManagerForExtra3* mng = moverManager.get();
  if (!mng) return;
  ProcessBeforeStart();
  mng->StartMoving(Time::time() + moveTime, moveVector, endPosition, this);
}

void MoverInGoalToCarrotForExtra3::ProcessBeforeStart() {
  if (auto* y = dynamic_cast<IYajirushiVisibility*>(yajirushiToRideOnZebraInGoal.get()))
    y->SetVisibleThisYajirushi(false);
}

void MoverInGoalToStageForExtra3::ProcessAfterStop() {
  auto* zebra = dynamic_cast<IZebraReadyToJumpOnTenboudai*>(zebraManager.get());
  if (!zebra || !zebra->IsZebraReadyToJumpOnTenboudai()) return;
  if (auto* y = dynamic_cast<IYajirushiVisibility*>(yajirushiToRideOnZebraInGoal.get()))
    y->SetVisibleThisYajirushi(true);
}

}  // namespace mk
