/*
 * At start the spot turns its two positions into a velocity at the manager's speed, which a long
 * gaze later passes to StartMoving.
 */
#include "movement/PlayerMoverGeneral.h"

#include "movement/PlayerMoverManagerGeneral.h"
#include "platform/engine/TypeRegistry.h"

namespace mk {

MK_REGISTER_TYPE(PlayerMoverGeneral);

void PlayerMoverGeneral::MyStartProcess() {
  moverManager = PlayerMoverManagerGeneral::GetMoverManagerGeneral();
  float speed = moverManager ? moverManager->moveSpeed : 0.0f;
  moveVector = (endPosition - startPosition).normalized() * speed;
}

void PlayerMoverGeneral::OnGazedLong() {
  PlayerMoverManagerGeneral* mng = moverManager.get();
  if (!mng) return;
  // Comes first because StartMoving hides this spot.
  ProcessBeforeStart();
  mng->StartMoving(moveVector, endPosition, this);
}

}  // namespace mk
