// Small stand-in scenes for the display-mode and game-state tests: a room
// with the player rig, and a start scene holding only "GeneralParam".
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/CameraVrDefinizer.h"
#include "core/GeneralParam.h"
#include "gaze/PlayerRig.h"
#include "platform/engine/World.h"
#include "platform/services/CredentialStore.h"
#include "platform/services/Paths.h"
#include "platform/services/PreferencesStore.h"

namespace mk::test {

/// Registers `builder` under `name` for the life of the object, then puts
/// back what was registered before (or nothing).
class ScopedScene {
 public:
  ScopedScene(std::string name, SceneBuilder builder) : name_(std::move(name)) {
    if (const SceneBuilder* old = SceneRegistry::Get(name_)) previous_ = *old;
    SceneRegistry::Register(name_, std::move(builder));
  }
  ~ScopedScene() {
    if (previous_) SceneRegistry::Register(name_, *previous_);
    else SceneRegistry::Unregister(name_);
  }
  ScopedScene(const ScopedScene&) = delete;
  ScopedScene& operator=(const ScopedScene&) = delete;

 private:
  std::string name_;
  std::optional<SceneBuilder> previous_;
};

/// Builds `builder` as scene `name` now, registered only for the life of the
/// returned object (builders here capture the test's locals).
template <class Fixture>
[[nodiscard]] std::unique_ptr<ScopedScene> LoadScoped(Fixture& f, const std::string& name, SceneBuilder builder) {
  auto scene = std::make_unique<ScopedScene>(name, std::move(builder));
  f.Load(name);
  return scene;
}

/// An empty save in a private data directory; Restart() stands for
/// launching the game again.
struct FreshSave {
  ScopedTempDataDir dir;
  FreshSave() { Restart(); }
  ~FreshSave() {
    Restart();
    GeneralParam::isShunkanIdouMode = true;
  }
  static void Restart() {
    PreferencesStore::ResetShared();
    CredentialStore::ResetShared();
  }
};

/// The camera pose the test room places, so a test can see it kept.
inline Quaternion PlacedCameraRotation() { return Quaternion::Euler(12, 34, 0); }

/// A room: the player rig with the camera turned as placed, and the object
/// carrying CameraVrDefinizer. `withGeneralParam` puts a GeneralParam in the
/// room itself, as if it had come along from the start scene.
inline void BuildTestRoom(std::optional<bool> withGeneralParamIsVr = std::nullopt) {
  PlayerRig rig = CreatePlayerRig({.position = {1, 0, 2}});
  rig.camera->transform()->SetLocalRotation(PlacedCameraRotation());
  GameObject::Create("CameraVrDefinizer")->AddComponent<CameraVrDefinizer>();
  if (withGeneralParamIsVr) {
    GameObject::Create(GeneralParam::OBJECT_NAME)->AddComponent<GeneralParam>([&](GeneralParam& g) {
      g.isVr = *withGeneralParamIsVr;
    });
  }
}

/// The start scene's part that matters here: the object "GeneralParam",
/// whose isVr is false as set on the object.
inline void BuildStartWithGeneralParam() {
  GameObject::Create(GeneralParam::OBJECT_NAME)->AddComponent<GeneralParam>([](GeneralParam& g) { g.isVr = false; });
}

}  // namespace mk::test
