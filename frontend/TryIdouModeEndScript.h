// The trial room's way out: five seconds of gaze on the end button count
// down, then the view fades to black over six seconds and "start" loads.
#pragma once

#include "platform/engine/Object.h"

namespace mk {

class GeneralParam;
class MyReticle2;
class Renderer;
class StrUtil;
class Text;

namespace TryIdouMode {

class TryIdouModeEndScript : public Behaviour {
 public:
  static constexpr float GAZE_DEFAULT_TIME = -1.0f;
  /// Seconds of gaze that end the trial.
  static constexpr int GAZE_SECONDS_TO_END = 5;
  /// Seconds of the fade to black.
  static constexpr float BLACK_OUT_SECONDS = 6.0f;

  Ref<MyReticle2> myReticle;
  Ref<Text> txtEndInfo;
  Ref<Renderer> imgBlackOut;

  void Start() override;
  void Update() override;
  void startGazing();
  void stopGazing();

  bool endingGameValue() const { return endingGame; }
  float gazeStartTimeValue() const { return gazeStartTime; }

 private:
  float gazeStartTime = GAZE_DEFAULT_TIME;
  bool endingGame = false;
  Ref<GeneralParam> generalParam;
  Ref<StrUtil> strUtil;
};

}  // namespace TryIdouMode
}  // namespace mk
