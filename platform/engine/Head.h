// The player's head: the camera tagged "MainCamera" and what turns it.
//
// In a room the camera turns with the device (a GyroController in window
// mode, the XR layer in goggles mode). A scene started on its own may have
// neither; then whoever turns the head (the desktop's virtual gyroscope, an
// automation script) turns the camera itself, relative to its parent, the
// player's body.
#pragma once

#include "platform/engine/Math.h"

namespace mk {

class Transform;

namespace Head {
/// The camera object the player looks through, or null.
Transform* CameraTransform();
/// True when the device turns the camera (XR layer enabled or gyroscope on).
bool Driven();
/// Turns the head to `local` (the camera's rotation relative to its parent):
/// fed to the gyroscope as a phone held sideways reports it, to the XR layer,
/// and set on the camera at once so it holds before the next frame too.
void SetLocal(Quaternion local);
/// Yaw then pitch in degrees (pitch up positive), relative to the body.
void SetYawPitch(float yawDeg, float pitchDeg);
/// The local rotation that makes `eye` (the camera or a child of it) look at
/// `worldPoint`, keeping the head upright. `eye` null means the camera.
Quaternion LocalLookingAt(Vector3 worldPoint, Transform* eye = nullptr);
/// Yaw and pitch (degrees, pitch up positive) of a local head rotation.
Vector2 YawPitchOf(Quaternion local);
}  // namespace Head

}  // namespace mk
