// Constants and names every scene agrees on, and the display-mode switches.
#pragma once

#include <string>

#include "platform/engine/Coroutine.h"

namespace mk {

class Behaviour;

struct Util {
  Util() = delete;
  /// Default gaze wait time, seconds; also the reticle's fill time.
  static inline const float BASE_RETICLE_PROGRESS_TIME = 1.5f;
  /// Name of the object that holds a room's movement manager.
  static inline const std::string MOVER_MANAGER_NAME = "FloorMovers";
  /// Tag of that same object (always the same text as its name).
  static inline const std::string MOVER_MANAGER_TAG_NAME = MOVER_MANAGER_NAME;
  static constexpr const char* COLOR_DIF = "_Color";
  static constexpr const char* COLOR_EMI = "_EmissionColor";
  static constexpr const char* TEXTURE_MAIN = "_MainTex";
  static constexpr const char* TEXTURE_EMISSION = "_EmissionMap";

  /// Name of the XR layer's phone-viewer device.
  static constexpr const char* VR_DEVICE_NAME = "cardboard";

  /// True exactly when the device's system language is Japanese
  /// (Application::systemLanguage(), which the app sets at launch from
  /// --lang or the locale: ApplySystemLanguage in SystemLanguage.h).
  static bool IsJapanese();

  /// Turns the XR layer on: loads "cardboard" unless it is already loaded
  /// (ignoring case), waiting one frame for the load, then enables the layer.
  /// Run it on a behaviour: `StartCoroutine(Util::SwitchToVR());`
  static Coroutine SwitchToVR();
  /// Turns the XR layer off and lets the main camera's aspect follow the screen.
  static void SwitchTo2D();
  /// Puts every enabled camera that renders to an eye back at its parent's
  /// origin with no rotation.
  static void ResetCameras();
};

}  // namespace mk
