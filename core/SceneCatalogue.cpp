/*
 * Lists the game's scene names and turns a load of a missing scene into a logged error. The
 * handler set by InstallSceneCatalogue passes the name to MissingSceneMessage, which looks it up
 * in the list to choose the wording.
 */
#include "core/SceneCatalogue.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/World.h"

namespace mk {

const std::vector<std::string>& CatalogueSceneNames() {
  // SceneNames::Boot is not listed, so MissingSceneMessage treats "boot" as an unknown name.
  static const std::vector<std::string> names = {
      SceneNames::Start,           SceneNames::FirstRoom,        SceneNames::FirstRoomNoGvr,
      SceneNames::SecondRoom,      SceneNames::Goal,             SceneNames::Stage2FirstRoom,
      SceneNames::Stage2SecondRoom, SceneNames::GoalStage2,      SceneNames::Stage3FirstRoom,
      SceneNames::Stage3SecondRoom, SceneNames::GoalStage3,      SceneNames::Extra1,
      SceneNames::GoalExtra1,      SceneNames::Extra2,           SceneNames::GoalExtra2,
      SceneNames::Extra3,          SceneNames::PictureExplanation, SceneNames::TryIdouMode,
      SceneNames::TestSceneForSelectVrMode, SceneNames::Game};
  return names;
}

std::string MissingSceneMessage(const std::string& scene, const std::string& current) {
  const auto& names = CatalogueSceneNames();
  bool known = std::find(names.begin(), names.end(), scene) != names.end();
  // An empty current name drops the whole clause, so no empty quotes appear.
  std::string where = current.empty() ? "" : " (staying in \"" + current + "\")";
  if (known) return "The scene \"" + scene + "\" is not built yet" + where + ".";
  return "There is no scene named \"" + scene + "\"" + where + ".";
}

void InstallSceneCatalogue() {
  SceneManager::SetMissingSceneHandler([](const std::string& scene) {
    // The active scene is read when a load fails, not at installation.
    Debug::LogError(MissingSceneMessage(scene, SceneManager::GetActiveSceneName()));
  });
}

}  // namespace mk
