// The desktop's stand-in for a phone's gyroscope: mouse motion while the
// window holds the pointer, arrow keys, a gamepad's gyroscope and touch drags
// add up to a head turn (yaw, pitch; no roll). No SDL in here, so the
// browser build can feed it device orientation deltas the same way.
#pragma once

#include "platform/engine/Math.h"

namespace mk {

class VirtualGyroscope {
 public:
  float mouseDegreesPerPixel = 0.12f;  ///< captured mouse motion
  float keyDegreesPerSecond = 90.0f;   ///< arrow keys held
  float touchDegreesPerScreen = 120.0f;  ///< a drag across the whole window width
  float maxPitch = 89.0f;              ///< degrees up or down

  /// Relative mouse motion in pixels (x right, y down).
  void AddMouse(float dx, float dy);
  /// A touch drag as a fraction of the window (x right, y down); the view
  /// follows the finger like dragging the scene.
  void AddTouchDrag(float dxFraction, float dyFraction);
  /// Which arrow keys are held (applied by Turn over its dt).
  void SetKeys(bool left, bool right, bool up, bool down);
  /// A gamepad gyroscope sample in radians per second about the pad's x
  /// (pitch up), y (yaw left) and z axes, held for `seconds`.
  void AddGyroRate(Vector3 radiansPerSecond, float seconds);
  /// True when input arrived since the last Turn (or keys are held).
  bool HasInput() const;
  /// Applies the gathered input to a head pose given as yaw/pitch degrees
  /// (pitch up positive) over `dt` seconds, and clears it.
  Vector2 Turn(Vector2 yawPitch, float dt);
  /// Forgets gathered motion (pointer released, focus lost).
  void Clear();

 private:
  float yaw_ = 0, pitch_ = 0;  // degrees gathered since the last Turn
  bool left_ = false, right_ = false, up_ = false, down_ = false;
};

}  // namespace mk
