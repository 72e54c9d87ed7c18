/*
 * Switches between the XR layer and the flat screen and puts cameras back in place. SwitchToVR()
 * is a coroutine since a device load takes until the next frame; the other operations finish
 * within the call.
 */
#include "core/Util.h"

#include <cctype>

#include "platform/engine/Device.h"
#include "platform/engine/Rendering.h"

namespace mk {

namespace {
// Compares byte by byte; the cast matters because std::tolower is undefined for negative char
// values.
bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}
}  // namespace

bool Util::IsJapanese() { return Application::systemLanguage() == SystemLanguage::Japanese; }

Coroutine Util::SwitchToVR() {
  if (!EqualsIgnoreCase(XRSettings::loadedDeviceName(), VR_DEVICE_NAME)) {
    XRSettings::LoadDeviceByName(VR_DEVICE_NAME);
    // The layer applies a device load at the start of the next frame.
    co_await NextFrame();
  }
  XRSettings::SetEnabled(true);
}

void Util::SwitchTo2D() {
  XRSettings::SetEnabled(false);
  if (Camera* cam = Camera::main()) cam->ResetAspect();
}

void Util::ResetCameras() {
  for (Camera* cam : Camera::allCameras()) {
    // Cameras that render to no eye keep their pose.
    if (!cam->enabled() || cam->stereoTargetEye == StereoTargetEye::None) continue;
    cam->transform()->SetLocalPosition(Vector3::zero());
    cam->transform()->SetLocalRotation(Quaternion::identity());
  }
}

}  // namespace mk
