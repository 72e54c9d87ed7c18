/*
 * Moves a lift between BOTTOM_Y and TOP_Y with the player carried along as a child. A long gaze on
 * a button calls StartMove(), which takes the player aboard and switches the buttons off. Update()
 * then moves the lift each frame until it passes a stop, where it is clamped, the buttons are set
 * for the other direction and StopProcess() lets the player go.
 */
#include "ending/Extra2GoalElevator.h"

#include "movement/Extra2MoverManager.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "sound/Extra2GoalSoundManager.h"

namespace mk {

MK_REGISTER_TYPE(Extra2GoalElevator);
MK_REGISTER_TYPE(Extra2GoalElevatorBtn);

void Extra2GoalElevator::StartGoUp(float speed) { StartMove(speed, ST::GO_UP); }
void Extra2GoalElevator::StartGoDown(float speed) { StartMove(speed, ST::GO_DOWN); }

void Extra2GoalElevator::StartMove(float speed, ST nextState) {
  // Exact float comparison: the lift starts only for a player whose world x equals RIDE_POS_X, and
  // a player merely close to it is refused.
  if (!player || player->position().x != RIDE_POS_X) return;
  eSpeed = speed;
  state = nextState;
  player->SetParent(transform());
  // No walking off a moving lift.
  if (moverManager) moverManager->SetActiveFalseMover();
  // A press in mid-ride would run StartMove() again, so the buttons stay off until StopProcess().
  SetBtnEnabled(false);
  if (soundManager) soundManager->SeElevatorBtn();
}

void Extra2GoalElevator::SetBtnEnabled(bool enabled) {
  if (bcBtn) bcBtn->SetEnabled(enabled);
  if (bcBtn2) bcBtn2->SetEnabled(enabled);
  if (btnQuad) btnQuad->SetActive(enabled);
  if (btnQuad2) btnQuad2->SetActive(enabled);
}

void Extra2GoalElevator::StopProcess() {
  state = ST::WAIT;
  if (player) player->SetParent(nullptr);
  SetBtnEnabled(true);
  if (soundManager) soundManager->SeElevatorStop();
}

void Extra2GoalElevator::Update() {
  if (state == ST::WAIT) return;
  float step = eSpeed * Time::deltaTime();
  Transform* t = transform();
  Vector3 p = t->localPosition();
  if (state == ST::GO_DOWN) {
    p.y -= step;
    if (p.y < BOTTOM_Y) {
      // The overshoot is cut back before StopProcess() detaches the player, so the player is still
      // carried by this last correction.
      p.y = BOTTOM_Y;
      t->SetLocalPosition(p);
      if (yajirushiGround) yajirushiGround->SetActive(true);
      for (auto* b : {eBtn, eBtn2})
        if (b) b->SetDownFlg(false);
      // The faces' arrows now point up.
      for (auto* q : {btnQuad, btnQuad2})
        if (q) q->transform()->SetLocalEulerAngles({0, -180, 90});
      StopProcess();
      return;
    }
  } else {
    p.y += step;
    if (p.y > TOP_Y) {
      p.y = TOP_Y;
      t->SetLocalPosition(p);
      if (yajirushiUpperWalk) yajirushiUpperWalk->SetActive(true);
      for (auto* b : {eBtn, eBtn2})
        if (b) b->SetDownFlg(true);
      for (auto* q : {btnQuad, btnQuad2})
        if (q) q->transform()->SetLocalEulerAngles({0, -180, -90});
      StopProcess();
      return;
    }
  }
  t->SetLocalPosition(p);
}

void Extra2GoalElevatorBtn::OnGazedLong() {
  if (!elevator) return;
  elevator->StartMove(elevatorSpeed, downFlg ? Extra2GoalElevator::ST::GO_DOWN : Extra2GoalElevator::ST::GO_UP);
}

}  // namespace mk
