// Lets tools (automation scripts, the reticle) ask any gazeable behaviour how
// long a gaze must rest on it.
#pragma once

namespace mk {

struct IGazeWaitTime {
  virtual ~IGazeWaitTime() = default;
  /// Seconds of gaze before the object acts.
  virtual float GazeWaitSeconds() const = 0;
};

}  // namespace mk
