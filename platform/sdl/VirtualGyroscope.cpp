/*
 * Gathers head-turn input between frames and applies it in one step. Mouse, drag and gyroscope
 * samples are added at once to a shared yaw and pitch in degrees, while keys are only remembered
 * as held, since their share depends on the frame time that Turn receives.
 */
#include "platform/sdl/VirtualGyroscope.h"

#include <cmath>

namespace mk {

void VirtualGyroscope::AddMouse(float dx, float dy) {
  yaw_ += dx * mouseDegreesPerPixel;
  pitch_ -= dy * mouseDegreesPerPixel;  // mouse forward (up the screen) looks up
}

void VirtualGyroscope::AddTouchDrag(float dxFraction, float dyFraction) {
  // Dragging the scene: moving the finger right turns the view left.
  yaw_ -= dxFraction * touchDegreesPerScreen;
  pitch_ -= dyFraction * touchDegreesPerScreen;
}

void VirtualGyroscope::SetKeys(bool left, bool right, bool up, bool down) {
  left_ = left;
  right_ = right;
  up_ = up;
  down_ = down;
}

// A single NaN would spoil the running sums and then the head pose, so such samples are dropped
// whole.
void VirtualGyroscope::AddGyroRate(Vector3 w, float seconds) {
  if (!std::isfinite(w.x) || !std::isfinite(w.y) || !std::isfinite(seconds)) return;
  pitch_ += w.x * seconds * Mathf::Rad2Deg;
  yaw_ -= w.y * seconds * Mathf::Rad2Deg;
}

bool VirtualGyroscope::HasInput() const { return yaw_ != 0 || pitch_ != 0 || left_ || right_ || up_ || down_; }

// An unusable dt skips only the keys; gathered motion still counts. Yaw is brought back to
// -180..180, so 170 plus 30 becomes 200 and then -160, while pitch stops at maxPitch.
Vector2 VirtualGyroscope::Turn(Vector2 yp, float dt) {
  float yaw = yaw_, pitch = pitch_;
  if (dt > 0 && std::isfinite(dt)) {
    float k = keyDegreesPerSecond * dt;
    yaw += (right_ ? k : 0) - (left_ ? k : 0);
    pitch += (up_ ? k : 0) - (down_ ? k : 0);
  }
  yaw_ = pitch_ = 0;
  float outYaw = std::fmod(yp.x + yaw, 360.0f);
  if (outYaw > 180) outYaw -= 360;
  if (outYaw < -180) outYaw += 360;
  float outPitch = Mathf::Clamp(yp.y + pitch, -maxPitch, maxPitch);
  return {outYaw, outPitch};
}

void VirtualGyroscope::Clear() {
  yaw_ = pitch_ = 0;
  left_ = right_ = up_ = down_ = false;
}

}  // namespace mk
