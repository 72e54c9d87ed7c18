// Every scene any behaviour loads, by name, and what happens when a name has
// no room built for it yet.
#pragma once

#include <string>
#include <vector>

namespace mk {

namespace SceneNames {
inline constexpr const char* Boot = "boot";
inline constexpr const char* Start = "start";
inline constexpr const char* FirstRoom = "first_room";
inline constexpr const char* FirstRoomNoGvr = "first_room_no_gvr";
inline constexpr const char* SecondRoom = "second_room";
inline constexpr const char* Goal = "goal";
inline constexpr const char* Stage2FirstRoom = "stage_2_first_room";
inline constexpr const char* Stage2SecondRoom = "stage_2_second_room";
inline constexpr const char* GoalStage2 = "goal_stage_2";
inline constexpr const char* Stage3FirstRoom = "stage_3_first_room";
inline constexpr const char* Stage3SecondRoom = "stage_3_second_room";
/// The name Stage 3's exit object carries in its goalSceneName field.
inline constexpr const char* GoalStage3 = "goal_stage_3";
inline constexpr const char* Extra1 = "extra_1";
inline constexpr const char* GoalExtra1 = "goal_extra_1";
inline constexpr const char* Extra2 = "extra_2";
inline constexpr const char* GoalExtra2 = "goal_extra_2";
inline constexpr const char* Extra3 = "extra_3";
inline constexpr const char* PictureExplanation = "picture_explanation";
inline constexpr const char* TryIdouMode = "try_idou_mode";
inline constexpr const char* TestSceneForSelectVrMode = "test_scene_for_select_vr_mode";
inline constexpr const char* Game = "game";
}  // namespace SceneNames

/// The scenes of the game, in catalogue order.
const std::vector<std::string>& CatalogueSceneNames();
/// The message for a scene of the catalogue whose room is not built yet (or
/// a name outside the catalogue).
std::string MissingSceneMessage(const std::string& scene, const std::string& current);
/// Routes loads of unbuilt scenes to MissingSceneMessage in the log; the
/// current scene stays.
void InstallSceneCatalogue();

}  // namespace mk
