// Constants and names every scene agrees on.
#pragma once

#include <string>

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
};

}  // namespace mk
