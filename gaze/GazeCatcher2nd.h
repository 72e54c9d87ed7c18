// Base of gaze-activated objects whose event trigger entries call
// startGazing / stopGazing. After the wait time of continuous gaze the base
// calls OnGazedLong once; subclasses re-arm by writing gazeStartTime.
#pragma once

#include "core/Util.h"
#include "gaze/GazeWaitTime.h"
#include "platform/engine/Object.h"

namespace mk {

class GazeCatcher2nd : public Behaviour, public IGazeWaitTime {
 public:
  /// This object's wait time in seconds; 0 or less means the default.
  float settingGazeWaitTime = 0;

  void startGazing();
  void stopGazing();
  /// Wires an event trigger on this object to startGazing / stopGazing (what
  /// a level designer sets on the object).
  void WireEventTrigger();

  float GazeWaitSeconds() const override { return gazeWaitTime_; }
  float gazeStartTimeValue() const { return gazeStartTime; }

  void Start() final;
  void Update() final;

 protected:
  static constexpr float GAZE_DEFAULT_TIME = -1.0f;
  float gazeStartTime = -1.0f;
  /// The subclass's own timer (the bases never touch it).
  float actionChangeTime = 0;

  virtual void OnGazedLong() = 0;
  virtual void MyUpdateProcess() = 0;
  virtual void MyStartProcess() = 0;

 private:
  float gazeWaitTime_ = Util::BASE_RETICLE_PROGRESS_TIME;
};

}  // namespace mk
