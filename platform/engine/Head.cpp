#include "platform/engine/Head.h"

#include <cmath>

#include "platform/engine/Device.h"
#include "platform/engine/Object.h"

namespace mk {

Transform* Head::CameraTransform() {
  GameObject* go = GameObject::FindWithTag("MainCamera");
  return go ? go->transform() : nullptr;
}

bool Head::Driven() { return XRSettings::enabled() || Gyroscope::enabled(); }

void Head::SetLocal(Quaternion local) {
  local = local.normalized();
  Gyroscope::SetAttitudeForView(local);
  XRSettings::SetHeadRotation(local);
  if (Transform* cam = CameraTransform()) cam->SetLocalRotation(local);
}

void Head::SetYawPitch(float yaw, float pitch) { SetLocal(Quaternion::Euler(-pitch, yaw, 0)); }

Vector2 Head::YawPitchOf(Quaternion local) {
  Vector3 f = local * Vector3::forward();
  float yaw = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
  float pitch = std::asin(Mathf::Clamp(f.y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  return {yaw, pitch};
}

Quaternion Head::LocalLookingAt(Vector3 target, Transform* eye) {
  Transform* cam = CameraTransform();
  if (!cam) return Quaternion::identity();
  if (!eye) eye = cam;
  Quaternion parentRot = cam->parent() ? cam->parent()->rotation() : Quaternion::identity();
  // The eye's pose relative to the camera stays fixed while the head turns.
  Quaternion eyeRel = Quaternion::Inverse(cam->rotation()) * eye->rotation();
  Vector3 eyeOffset = Quaternion::Inverse(cam->rotation()) * (eye->position() - cam->position());
  Quaternion camWorld = cam->rotation();
  // The eye's position moves a little as the head turns; a few rounds settle it.
  for (int i = 0; i < 4; ++i) {
    Vector3 eyePos = cam->position() + camWorld * eyeOffset;
    Vector3 dir = target - eyePos;
    if (dir.sqrMagnitude() < 1e-10f) break;
    // Upright: no roll of the eye about its own forward.
    Quaternion eyeWorld = Quaternion::LookRotation(dir.normalized(), Vector3::up());
    camWorld = eyeWorld * Quaternion::Inverse(eyeRel);
  }
  return (Quaternion::Inverse(parentRot) * camWorld).normalized();
}

}  // namespace mk
