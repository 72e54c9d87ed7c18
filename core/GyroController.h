// Turns its object (the main camera) with the device gyroscope, unless the XR
// layer is enabled and turns the camera itself.
#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace mk {

class GyroController : public Behaviour {
 public:
  void Start() override;
  void Update() override;
  /// The camera rotation for a gyroscope attitude of a phone held sideways:
  /// Euler(90, 0, 0) * attitude * Euler(0, 0, 180).
  static Quaternion ViewFromAttitude(Quaternion attitude);
};

}  // namespace mk
