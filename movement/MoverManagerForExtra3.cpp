/*
 * A long gaze on a spot runs its before-start hook and then StartMoving, which hides the spots and
 * records the destination and the spot in use. Update then advances either the teleport phases or
 * a walk computed by SmoothWalk. FinishMove places the player on the destination, shows the spots
 * that start there and calls the after-stop hook of the spot that began the move. The goal-area
 * spots use these hooks to hide or show an arrow.
 */
#include "movement/MoverManagerForExtra3.h"

#include <cmath>

#include "core/GeneralParam.h"
#include "core/Util.h"
#include "core/UtilForExtra3.h"
#include "movement/SmoothWalk.h"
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
  // Spots inactive at this moment are left out of the list and so are never shown by this manager.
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
    // With no player found this is false for each spot, so they all end up hidden.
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
  // Only the direction is kept for the walk; its speed comes from moveSpeedChanged and the
  // manager's settings.
  normalizedMoveVector = mv.normalized();
  moveEndPosition = endPos;
  moverNowUsing = mover;
  isMoving = true;
  // Each move begins at 2 m/s, whatever speed the last one ended at.
  moveSpeedChanged = MOVE_SPEED_START;
  if (GeneralParam::isShunkanIdouMode)
    state = ST::BEFORE_MOVING;
  else if (SoundManagerExtra3* s = soundManager.get())
    s->startAshioto();
  // This only warns; the move still goes ahead.
  if (mv.x == 0 && mv.z == 0)
    Debug::LogWarning("MoverManagerForExtra3: a spot's move has no x or z change (check its start and end)");
  if (Collider* h = gazeHider.get()) h->SetEnabled(true);
  moveType = SmoothWalk::MoveTypeOf(mv);  // equal x and z counts as a move along z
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
  StepShunkanIdou(matQuadBlackForShunkanIdou, state, Time::deltaTime(), player.get(), moveEndPosition,
                  soundManager.get(), [this] { FinishMove(); });
}

void MoverManagerForExtra3::NamerakaIdouStep() {
  // The move type comes from SmoothWalk while this class keeps its own constants, so a mismatch
  // between the two stops the build.
  static_assert(MOVE_TYPE_X_PLUS == SmoothWalk::X_PLUS && MOVE_TYPE_X_MINUS == SmoothWalk::X_MINUS &&
                MOVE_TYPE_Z_PLUS == SmoothWalk::Z_PLUS && MOVE_TYPE_Z_MINUS == SmoothWalk::Z_MINUS);
  Transform* p = player.get();
  // Without a player there is no position that could arrive, so the move ends here; otherwise
  // gazeHider would stay enabled and block the gaze.
  if (!p) {
    FinishMove();
    return;
  }
  bool arrived = SmoothWalk::Step(*p, *transform(), normalizedMoveVector, moveEndPosition, moveType,
                                  {moveSpeed, speedBreakDist, speedBreakVal, speedAccelVal}, moveSpeedChanged,
                                  Time::deltaTime());
  if (arrived) FinishMove();
}

void MoverManagerForExtra3::FinishMove() {
  isMoving = false;
  // The snap must come before the spots are chosen, since they are matched against this position.
  if (Transform* p = player.get()) p->SetPosition(moveEndPosition);
  SetActiveMoverByPosition();
  if (SoundManagerExtra3* s = soundManager.get()) s->stopAshioto();
  if (Collider* h = gazeHider.get()) h->SetEnabled(false);
  // Called last, so the hook finds the player in place and isMoving already false.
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
  // Runs while the spot is still active, because StartMoving deactivates it. Without a manager the
  // hook is skipped too.
  ProcessBeforeStart();
  mng->StartMoving(Time::time() + moveTime, moveVector, endPosition, this);
}

void MoverInGoalToCarrotForExtra3::ProcessBeforeStart() {
  // The cast gives null for an unset arrow or one lacking the interface, and the move then starts
  // without touching it.
  if (auto* y = dynamic_cast<IYajirushiVisibility*>(yajirushiToRideOnZebraInGoal.get()))
    y->SetVisibleThisYajirushi(false);
}

void MoverInGoalToStageForExtra3::ProcessAfterStop() {
  auto* zebra = dynamic_cast<IZebraReadyToJumpOnTenboudai*>(zebraManager.get());
  // A missing or unready zebra leaves the arrow as it was; nothing is hidden here.
  if (!zebra || !zebra->IsZebraReadyToJumpOnTenboudai()) return;
  if (auto* y = dynamic_cast<IYajirushiVisibility*>(yajirushiToRideOnZebraInGoal.get()))
    y->SetVisibleThisYajirushi(true);
}

}  // namespace mk
