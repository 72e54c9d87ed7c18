/*
 * Passes a completed gaze on either toggle object to the manager's matching Select method;
 * GazeCatcherGeneral does the timing, and an unset manager makes it a no-op.
 */
#include "frontend/TryIdouModeTgl.h"

#include "frontend/TryIdouModeManager.h"
#include "platform/engine/TypeRegistry.h"

namespace mk::TryIdouMode {

MK_REGISTER_TYPE(TryIdouModeTglTeleport);
MK_REGISTER_TYPE(TryIdouModeTglWalk);

void TryIdouModeTglTeleport::OnGazedLong() {
  if (tryIdouModeManager) tryIdouModeManager->SelectIdouModeTeleport();
}

void TryIdouModeTglWalk::OnGazedLong() {
  if (tryIdouModeManager) tryIdouModeManager->SelectIdouModeWalk();
}

}  // namespace mk::TryIdouMode
