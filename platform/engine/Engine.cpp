/*
 * Ties the world to clock, device and audio state that lives outside the engine object, so
 * constructing a second engine resets what the first is using.
 */
#include "platform/engine/Engine.h"

#include "platform/engine/Audio.h"
#include "platform/engine/Device.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"
#include "platform/engine/UI.h"

namespace mk {

Engine::Engine() {
  Time::Reset();
  ResetDevice();
  AudioLog::Clear();
  Mixer::Instance().StopAll();
  world_ = std::make_unique<World>();
}

Engine::~Engine() {
  // The world goes first, so a sound started during its teardown is stopped as well.
  world_.reset();
  Mixer::Instance().StopAll();
}

bool Engine::LoadScene(const std::string& name) { return world_->LoadSceneNow(name); }

void Engine::Step(float dt) {
  if (!(dt >= 0.0f)) dt = 0.0f;  // NaN or negative: a frame with no time
  Time::Advance(dt);

  XRSettings::ApplyPending();
  if (XRSettings::enabled()) {
    // Looked up every frame; without a tagged camera the pose is simply not applied.
    if (GameObject* cam = GameObject::FindWithTag("MainCamera"))
      cam->transform()->SetLocalRotation(XRSettings::headRotation());
  }

  Physics::Step(Time::deltaTime());
  UI::ProcessPointer();
  world_->RunStarts();
  world_->RunUpdates();
  world_->RunCoroutines();
  world_->RunLateUpdates();
  world_->EndFrame();
}

}  // namespace mk
