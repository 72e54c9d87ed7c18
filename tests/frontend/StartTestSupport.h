// Shared set-up of the start-scene tests: a throw-away data directory, a
// fresh engine with the built-in settings, and short ways to press buttons.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/GeneralParam.h"
#include "core/SceneCatalogue.h"
#include "platform/engine/Device.h"
#include "platform/engine/UI.h"
#include "platform/engine/World.h"
#include "platform/services/CredentialStore.h"
#include "platform/services/DeploymentSettings.h"
#include "platform/services/Paths.h"
#include "platform/services/PreferencesStore.h"
#include "support/SceneFixture.h"

namespace mk::test {

/// Stores forgotten before and after, so each test reads its own data directory.
struct FreshSaves {
  ScopedTempDataDir dir;
  FreshSaves() { Restart(); }
  ~FreshSaves() { Restart(); }
  static void Restart() {
    PreferencesStore::ResetShared();
    CredentialStore::ResetShared();
  }
};

/// Stands in for a room that is not built (or replaces none that is): a
/// scene that records that it started and what move mode it saw.
class ProbeRoom {
 public:
  explicit ProbeRoom(std::string name) : name_(std::move(name)) {
    if (SceneRegistry::Has(name_)) return;  // the real room is there: use it
    registered_ = true;
    SceneRegistry::Register(name_, [this] {
      built_ = true;
      sawTeleport_ = GeneralParam::isShunkanIdouMode;
      GameObject::Create("ProbeRoom");
    });
  }
  ~ProbeRoom() {
    if (registered_) SceneRegistry::Unregister(name_);
  }
  bool standIn() const { return registered_; }
  bool built() const { return built_; }
  bool sawTeleport() const { return sawTeleport_; }

 private:
  std::string name_;
  bool registered_ = false;
  bool built_ = false;
  bool sawTeleport_ = false;
};

/// The start scene on a fresh engine in the given language.
struct StartSceneTest {
  explicit StartSceneTest(SystemLanguage lang = SystemLanguage::English) {
    ResetDeploymentSettings();
    SetDeploymentSettings(DefaultDeploymentSettings());
    Application::SetSystemLanguage(lang);
    InstallSceneCatalogue();
  }
  ~StartSceneTest() { ResetDeploymentSettings(); }

  /// Loads "start" and lets the start cover go.
  void Open() {
    f.Load(SceneNames::Start);
    f.Step();
    f.StepSeconds(2.1f);
  }

  GameObject* Obj(const std::string& name) const { return GameObject::Find(name); }
  bool Active(const std::string& name) const { return Obj(name) != nullptr; }
  Button* Btn(const std::string& name) const {
    GameObject* go = Obj(name);
    return go ? go->GetComponent<Button>() : nullptr;
  }
  /// Presses an active, pressable button; false when it cannot be pressed.
  bool Press(const std::string& name) {
    bool ok = UI::Click(Btn(name));
    f.Step();
    return ok;
  }
  Text* Label(const std::string& name) const {
    GameObject* go = Obj(name);
    return go ? go->GetComponent<Text>() : nullptr;
  }

  FreshSaves saves;  // before the fixture, so the engine never sees a player's data
  SceneFixture f;
};

}  // namespace mk::test
