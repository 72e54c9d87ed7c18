// Covers the start scene for a moment after it starts, with a progress bar
// that fills over the time, so the panels never flash half set up.
#pragma once

#include "platform/engine/Object.h"

namespace mk {

class Slider;

class StartSceneHideAllPanelEraser : public Behaviour {
 public:
  /// How long the cover stays (s): 2 on the first start scene of a run, 1.5 after.
  static inline float eraseTimeSpan = 2.0f;
  /// The time span every later start scene uses.
  static constexpr float LATER_ERASE_TIME_SPAN = 1.5f;

  Ref<GameObject> startSceneHideAllPanel;  ///< the cover
  Ref<Slider> sliderLikeLoad;              ///< the fake progress bar

  void Start() override;
  void Update() override;

  float eraseTimeValue() const { return eraseTime; }

 private:
  /// Game-clock time at which the cover goes.
  float eraseTime = 0;
};

}  // namespace mk
