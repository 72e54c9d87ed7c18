// A small fixture for tests: build a scene, step frames or seconds, aim the
// gaze at an object or a direction, read what happened.
//
//   mk::test::SceneFixture f;
//   f.Load("gaze_demo");
//   f.AimAt("CubeLeft");
//   f.StepSeconds(1.6f);
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "platform/headless/HeadlessBackend.h"

namespace mk::test {

class SceneFixture {
 public:
  /// A fresh engine at a fixed 1/60 s frame (or `dt`), random seed `seed`.
  explicit SceneFixture(float dt = 1.0f / 60.0f, uint64_t seed = 1234);
  ~SceneFixture();

  /// Builds a registered scene now; false when it has no builder.
  bool Load(const std::string& scene);
  /// Builds objects with `build` as a scene named `name` (registered on the fly).
  void LoadBuilt(const std::string& name, std::function<void()> build);

  void Step(int frames = 1);
  /// Steps whole frames until at least `seconds` of game time have passed.
  void StepSeconds(float seconds);
  /// Steps until pred() holds (true) or maxSeconds pass (false).
  bool StepUntil(const std::function<bool()>& pred, float maxSeconds);

  /// Turns the head so the gaze ray from the main camera goes to `worldPoint`.
  void AimAtPoint(Vector3 worldPoint);
  /// Aims at the centre of the object's collider (or its position).
  void AimAt(GameObject* go);
  void AimAt(const std::string& objectName);
  /// Looks along a world direction.
  void AimDirection(Vector3 worldDir);
  /// Looks at empty sky far above.
  void LookAway();

  GameObject* Find(const std::string& name) const { return GameObject::Find(name); }
  template <class T>
  T* FindBehaviour() const {
    return World::Current().FindObjectOfType<T>();
  }
  const std::string& scene() const { return SceneManager::GetActiveSceneName(); }
  float time() const;
  long frame() const;

  Engine& engine() { return engine_; }
  HeadlessBackend& backend() { return backend_; }
  /// Record what would be drawn after each step (off by default: faster).
  bool recordFrames = false;

 private:
  Engine engine_;
  HeadlessBackend backend_;
};

}  // namespace mk::test
