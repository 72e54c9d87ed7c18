#include "core/GyroController.h"

#include "platform/engine/Device.h"
#include "platform/engine/TypeRegistry.h"

namespace mk {

MK_REGISTER_TYPE(GyroController);

Quaternion GyroController::ViewFromAttitude(Quaternion attitude) {
  // The device's frame (right-handed, screen up) turned into the camera's.
  return Quaternion::Euler(90, 0, 0) * attitude * Quaternion::Euler(0, 0, 180);
}

void GyroController::Start() { Gyroscope::SetEnabled(true); }

void GyroController::Update() {
  // The XR layer turns the camera itself while it is on.
  if (XRSettings::enabled()) return;
  transform()->SetLocalRotation(ViewFromAttitude(Gyroscope::attitude()));
}

}  // namespace mk
