// Sets a room's camera up for the display mode recorded in GeneralParam,
// once, at the room's start. Without a GeneralParam (a room started on its
// own) the camera stays exactly as the scene placed it.
#pragma once

#include "platform/engine/Object.h"

namespace mk {

class GeneralParam;

class CameraVrDefinizer : public Behaviour {
 public:
  /// Children of the main camera that goggles mode turns on.
  static constexpr const char* LEFT_EYE = "LeftEye";
  static constexpr const char* RIGHT_EYE = "RightEye";
  static constexpr const char* CENTER_LINE = "CanvasCenterLine";

  void Start() override;
  void Update() override {}

 private:
  Ref<GeneralParam> generalParam;
  Ref<GameObject> mainCamera;
};

}  // namespace mk
