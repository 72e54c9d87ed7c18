/*
 * Runs the engine on a headless backend: each step takes its dt from the backend, and the timed
 * waits watch the resulting game clock. The aiming methods all end in AimDirection, which does
 * nothing without a main camera. An aim is computed once, so a target that moves must be aimed at
 * again.
 */
#include "support/SceneFixture.h"

#include <cmath>

#include "platform/engine/Device.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Random.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/Time.h"

namespace mk::test {

SceneFixture::SceneFixture(float dt, uint64_t seed) : backend_(dt) {
  backend_.Init();
  Random::InitState(seed);
}

SceneFixture::~SceneFixture() = default;

bool SceneFixture::Load(const std::string& scene) { return engine_.LoadScene(scene); }

void SceneFixture::LoadBuilt(const std::string& name, std::function<void()> build) {
  SceneRegistry::Register(name, std::move(build));
  engine_.LoadScene(name);
}

void SceneFixture::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    float dt;
    backend_.NewFrame(dt);
    engine_.Step(dt);
    if (recordFrames) backend_.Render();
  }
}

void SceneFixture::StepSeconds(float seconds) {
  // A clock that rounding leaves just short of `end` counts as there, sparing an extra frame.
  float end = Time::time() + seconds;
  while (Time::time() < end - 1e-6f) Step();
}

bool SceneFixture::StepUntil(const std::function<bool()>& pred, float maxSeconds) {
  float end = Time::time() + maxSeconds;
  // Tested before any step, so a condition that already holds costs no frame.
  while (!pred()) {
    if (Time::time() >= end) return false;
    Step();
  }
  return true;
}

float SceneFixture::time() const { return Time::time(); }
long SceneFixture::frame() const { return Time::frameCount(); }

void SceneFixture::AimDirection(Vector3 worldDir) {
  GameObject* cam = GameObject::FindWithTag("MainCamera");
  if (!cam) return;
  Transform* t = cam->transform();
  Quaternion world = Quaternion::LookRotation(worldDir);
  Quaternion parent = t->parent() ? t->parent()->rotation() : Quaternion::identity();
  // The head turns relative to its parent: under a body yawed 90 degrees, a world yaw of 90
  // becomes no local turn.
  Quaternion local = Quaternion::Inverse(parent) * world;
  // Whatever drives the camera (gyroscope, XR layer, nothing) ends up here.
  backend_.SetHeadRotation(local);
  t->SetLocalRotation(local);
}

void SceneFixture::AimAtPoint(Vector3 p) {
  GameObject* cam = GameObject::FindWithTag("MainCamera");
  if (!cam) return;
  AimDirection(p - cam->transform()->position());
}

void SceneFixture::AimAt(GameObject* go) {
  if (!go) return;
  if (auto* c = go->GetComponent<Collider>())
    AimAtPoint(c->bounds().center);
  else
    AimAtPoint(go->transform()->position());
}

void SceneFixture::AimAt(const std::string& name) { AimAt(GameObject::Find(name)); }

// The tiny z keeps the direction off the exact up axis, where LookRotation has no defined heading.
void SceneFixture::LookAway() { AimDirection({0.0f, 1.0f, 0.001f}); }

}  // namespace mk::test
