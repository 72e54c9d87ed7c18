// The engine and its frame order.
//
// Engine::Step(dt) is the whole frame contract, in this order:
//   1. the clock advances by dt (Time);
//   2. the XR layer applies a device load requested last frame, and while it
//      is enabled turns the camera tagged "MainCamera" to the head pose;
//   3. rigid bodies move (Physics::Step);
//   4. UI pointer handling (hover, press, click, text focus);
//   5. Start() of every behaviour that has not started and is active;
//   6. Update() of every started, active behaviour, in creation order;
//   7. timed sequences resume (Coroutine);
//   8. LateUpdate();
//   9. end of frame: deferred destruction, then a pending scene switch.
// A backend feeds input before Step and draws the world after it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/World.h"

namespace mk {

class Engine {
 public:
  /// A fresh engine: clock at zero, default device, empty world.
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// One frame of `dt` seconds.
  void Step(float dt);
  /// Builds a scene now (boot, tests); false when the name has no builder.
  bool LoadScene(const std::string& name);
  World& world() { return *world_; }

 private:
  std::unique_ptr<World> world_;
};

/// A backend: the same few verbs for the window and the headless runner.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool Init() = 0;
  virtual void Shutdown() = 0;
  /// Pumps input; returns false when the player closed the game. Sets the
  /// frame time to use for this frame.
  virtual bool NewFrame(float& dt) = 0;
  /// Draws (or records) what the world holds.
  virtual void Render() = 0;
  /// Writes the last drawn frame as a PNG; false when not supported.
  virtual bool Screenshot(const std::string& /*path*/) { return false; }
  virtual const char* name() const = 0;
};

}  // namespace mk
