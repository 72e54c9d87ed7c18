// The gaze rule the first room's objects carry themselves (they do not
// derive from the gaze bases): a gaze that has lasted longer than the
// default wait activates the object once.
#pragma once

#include "core/Util.h"
#include "platform/engine/Time.h"

namespace mk::first_room {

/// The value of a gaze start time while nobody looks.
inline constexpr float GAZE_DEFAULT_TIME = -1.0f;

/// True when the gaze that began at `gazeStartTime` has lasted strictly
/// longer than the default wait; then clears it, so a further activation
/// needs a new gaze.
inline bool GazeCompleted(float& gazeStartTime) {
  if (gazeStartTime == GAZE_DEFAULT_TIME) return false;
  if (!(Time::time() - gazeStartTime > Util::BASE_RETICLE_PROGRESS_TIME)) return false;
  gazeStartTime = GAZE_DEFAULT_TIME;
  return true;
}

}  // namespace mk::first_room
