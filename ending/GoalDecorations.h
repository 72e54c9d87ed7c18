// Things that move about the goal scenes: fireworks, and flyers, birds,
// planes and ships circling a point.
#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace mk {

class ParticleSystem;

/// Moves its firework (the particle system of its first child) to a new
/// random spot of the sky every 0.4 seconds, sized by its distance.
class FireworksManager : public Behaviour {
 public:
  static constexpr float INTERVAL = 0.4f;
  /// Particles burst at each new spot; our emitter has no burst module of
  /// its own, so the manager fires it (0 leaves emission to the emitter).
  int burstCount = 0;
  float nextTime = 0;
  void Start() override;
  void Update() override;
  ParticleSystem* particles() const { return ps_; }

 private:
  ParticleSystem* ps_ = nullptr;
};

/// Circles `rotCenterTr` (at the flyer's own height) at `rotSpeed`.
class FlyerRotate : public Behaviour {
 public:
  float rotSpeed = 1.0f;
  Transform* rotCenterTr = nullptr;
  void Start() override;
  void Update() override;
  /// Degrees per second, from rotSpeed and the distance at start.
  float angularSpeed() const { return angularSpeed_; }
  Vector3 center() const { return center_; }

 private:
  Vector3 center_;
  float angularSpeed_ = 0;
};

/// Turns about the vertical axis through `rotCenter` at `flySpeed` degrees per second.
class Extra2GoalBirdMover : public Behaviour {
 public:
  Transform* rotCenter = nullptr;
  float flySpeed = 10.0f;
  void Update() override;
};

/// Circles the world origin at -1.2 degrees per second.
class PlaneMover : public Behaviour {
 public:
  static constexpr float SPEED = -1.2f;
  void Update() override;
};

/// Circles the world origin at 1 degree per second.
class ShipMover : public Behaviour {
 public:
  static constexpr float SPEED = 1.0f;
  void Update() override;
};

}  // namespace mk
