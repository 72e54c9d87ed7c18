// Base of gaze-activated objects that take pointer-enter and pointer-exit
// themselves; it adds an empty event trigger at start, which marks the
// object as interactive for the raycaster.
#pragma once

#include "core/Util.h"
#include "gaze/GazeWaitTime.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Object.h"

namespace mk {

class GazeCatcherGeneral : public Behaviour, public IPointerEnterHandler, public IPointerExitHandler, public IGazeWaitTime {
 public:
  /// This object's wait time in seconds; 0 or less means the default.
  float settingGazeWaitTime = 0;

  void OnPointerEnter(PointerEventData* eventData) override;
  void OnPointerExit(PointerEventData* eventData) override;

  float GazeWaitSeconds() const override { return gazeWaitTime_; }
  float gazeStartTimeValue() const { return gazeStartTime; }

  void Start() final;
  void Update() final;

 protected:
  static constexpr float GAZE_DEFAULT_TIME = -1.0f;
  float gazeStartTime = -1.0f;
  float actionChangeTime = 0;

  virtual void MyStartProcess() = 0;
  virtual void MyUpdateProcess() = 0;
  virtual void OnGazedLong() = 0;

 private:
  float gazeWaitTime_ = Util::BASE_RETICLE_PROGRESS_TIME;
};

}  // namespace mk
