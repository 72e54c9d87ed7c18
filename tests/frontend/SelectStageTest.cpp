/*
 * Plays through the start scene's stage panel and its move-mode panel by pressing buttons by name,
 * then checks which canvases are active, which are locked and what was stored. A test builds
 * StartSceneTest, writes its clear flags through DataManager, and calls Open after that, so the
 * scene starts from those flags. Picking a room just records startLevelScene and moves on to the
 * goggles choice; StartVrScene is the path that loads directly. The move mode lives both in the
 * static GeneralParam::isShunkanIdouMode and in the save, so tests that depend on it set the
 * static value first.
 */
#include "frontend/SelectStageCanvasManager.h"

#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "frontend/SelectIdouModeManager.h"
#include "frontend/StartScript.h"
#include "frontend/StartTestSupport.h"

using namespace mk;
using mk::test::StartSceneTest;

namespace {

// Searches the current world on every call, so after a scene load it gives the new controller and
// not one from the scene before.
StartScript* Script() { return World::Current().FindObjectOfType<StartScript>(); }

// One row of the lock table: a save state and the buttons it should open. setFlags is run after
// the scene fixture exists and before the scene is opened; expected has the same order as the
// button names in the test.
struct StageGate {
  const char* name;
  std::function<void()> setFlags;
  bool expected[6];  // 1-1, 1-2, 2-1, 2-2, 3-1, 3-2
};

TEST(SelectStageCanvasManager, RoomButtonsAreGatedByClearFlags) {
  // The index ties this list to StageGate::expected, so both must be reordered together.
  const char* buttons[6] = {"Btn_1_1", "Btn_1_2", "Btn_2_1", "Btn_2_2", "Btn_3_1", "Btn_3_2"};
  const std::vector<StageGate> cases = {
      {"fresh install", [] {}, {true, false, false, false, false, false}},
      {"first room cleared", [] { DataManager::SetHasCleared_1_1(); }, {true, true, false, false, false, false}},
      // A player whose first-room flag is missing still reaches the second room once stage 1 is cleared.
      {"stage 1 cleared only", [] { DataManager::SetHasCleared(); }, {true, true, true, false, false, false}},
      {"stage 2 first room cleared",
       [] {
         DataManager::SetHasCleared_1_1();
         DataManager::SetHasCleared();
         DataManager::SetHasCleared_2_1();
       },
       {true, true, true, true, false, false}},
      {"up to stage 3 first room",
       [] {
         // The first-room flag of stage 1 is left out on purpose: the stage 1 flag alone keeps
         // room 1-2 open.
         DataManager::SetHasCleared();
         DataManager::SetHasCleared_2_1();
         DataManager::SetHasCleared_2_2();
         DataManager::SetHasClearedStage(3, 1);
       },
       {true, true, true, true, true, true}},
      // Stage 2-2 is open from the extra list at any time; clearing it there skips 2-1.
      {"stage 2-2 and 3-1 cleared, 2-1 not",
       [] {
         // Traced by room: the stage 1 flag opens 1-2 and 2-1; 2-2 stays grey because 2-1 is not
         // cleared; the 2-2 flag opens 3-1, and the 3-1 flag opens 3-2. A later room can thus be
         // open while an earlier one is locked.
         DataManager::SetHasCleared();
         DataManager::SetHasCleared_2_2();
         DataManager::SetHasClearedStage(3, 1);
       },
       {true, true, true, false, true, true}},
  };
  for (const StageGate& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture per row keeps the rows apart. The last row expects 2-2 to be locked although
    // earlier rows saved the 2-1 flag.
    StartSceneTest t;
    c.setFlags();
    t.Open();
    ASSERT_TRUE(t.Press("BtnSelectStage"));
    EXPECT_TRUE(t.Active("CanvasSelectStage"));
    EXPECT_FALSE(t.Active("CanvasStart"));
    bool anyLocked = false;
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(t.Btn(buttons[i])->interactable, c.expected[i]) << buttons[i];
      // Just one row, "up to stage 3 first room", has no locked button, so it is the row that
      // proves the explanation line can also be hidden.
      anyLocked = anyLocked || !c.expected[i];
    }
    // The line that says why a grey button cannot be pressed shows exactly while one is grey.
    EXPECT_EQ(t.Active("TxtLockedRooms"), anyLocked);
  }
}

TEST(SelectStageCanvasManager, EachRoomButtonPicksItsSceneAndBackReturnsToTheStagePanel) {
  const std::pair<const char*, const char*> rooms[] = {
      {"Btn_1_1", "first_room_no_gvr"},    {"Btn_1_2", "second_room"},        {"Btn_2_1", "stage_2_first_room"},
      {"Btn_2_2", "stage_2_second_room"}, {"Btn_3_1", "stage_3_first_room"}, {"Btn_3_2", "stage_3_second_room"}};
  StartSceneTest t;
  // These five flags together open all six rooms; a grey button could not be pressed in the loop
  // below.
  DataManager::SetHasCleared_1_1();
  DataManager::SetHasCleared();
  DataManager::SetHasCleared_2_1();
  DataManager::SetHasCleared_2_2();
  DataManager::SetHasClearedStage(3, 1);
  t.Open();
  ASSERT_TRUE(t.Press("BtnSelectStage"));
  for (auto [button, scene] : rooms) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(t.Press(button));
    EXPECT_EQ(Script()->startLevelScene, scene);
    EXPECT_TRUE(t.Active("CanvasSelectVr"));
    EXPECT_FALSE(t.Active("CanvasSelectStage"));
    // The goggles choice is shared by several lists, and its back button returns to the panel that
    // opened it. Here that is the stage panel, not the title.
    ASSERT_TRUE(t.Press("BtnBackToStart"));
    EXPECT_TRUE(t.Active("CanvasSelectStage"));
    EXPECT_FALSE(t.Active("CanvasSelectVr"));
  }
  ASSERT_TRUE(t.Press("BtnBackToStartOnSelectStage"));
  EXPECT_TRUE(t.Active("CanvasStart"));
  EXPECT_FALSE(t.Active("CanvasSelectStage"));
}

TEST(SelectStageCanvasManager, FirstOpeningNamesTheMoveModeAndTheGogglesLoadingText) {
  StartSceneTest t;
  // Static, so it still has whatever value an earlier test left; it is set before Open to make the
  // label predictable.
  GeneralParam::isShunkanIdouMode = true;
  t.Open();
  ASSERT_TRUE(t.Press("BtnSelectStage"));
  EXPECT_EQ(t.Label("TxtDispMoveMode")->text, "Move Mode : Teleport");
  // The loading text is already the goggles version at this point, before the player has chosen to
  // play with or without them.
  EXPECT_EQ(Script()->textNowLoading->text, "Set VR Goggles.\nNow loading...");
}

TEST(SelectStageCanvasManager, StartVrSceneLoadsInGogglesModeWithoutChangingPanels) {
  StartSceneTest t;
  // Gives the load a scene of this name to arrive at, and has to exist until the end of the test.
  mk::test::ProbeRoom room("stage_3_first_room");
  t.Open();
  // The argument includes inactive objects in the search. The stage panel has not been opened, so
  // a plain search could miss its manager.
  auto* sel = World::Current().FindObjectOfType<SelectStageCanvasManager>(true);
  ASSERT_NE(sel, nullptr);
  // Starts from the opposite value, so the true found below must have been written by
  // StartVrScene.
  Script()->generalParamComp()->isVr = false;
  sel->StartVrScene("stage_3_first_room");
  EXPECT_TRUE(t.Active("CanvasStart"));
  EXPECT_TRUE(Script()->generalParamComp()->isVr);
  // The load needs some frames, so the test steps until the scene name changes and gives up after
  // one second.
  ASSERT_TRUE(t.f.StepUntil([&] { return t.f.scene() == "stage_3_first_room"; }, 1.0f));
}

TEST(SelectIdouModeManager, ChoosingWalkStoresZeroAndTheNextLaunchStartsWithWalk) {
  StartSceneTest t;
  // Begins with teleport, so choosing walk is a real change for both toggles.
  GeneralParam::isShunkanIdouMode = true;
  t.Open();
  ASSERT_TRUE(t.Press("BtnSelectStage"));
  ASSERT_TRUE(t.Press("BtnSelectMoveMode"));
  ASSERT_TRUE(t.Active("PanelSelectIdouMode"));
  EXPECT_EQ(t.Label("TxtSelectMoveMode")->text, "Select Move Mode");
  EXPECT_EQ(t.Label("TglTeleport/Label")->text, "Teleport");
  EXPECT_EQ(t.Label("TglWalk/Label")->text, "Walk");
  EXPECT_EQ(t.Label("BtnTryMoveMode/Text")->text, "Try Move Mode");
  auto* tglTeleport = t.Obj("TglTeleport")->GetComponent<Toggle>();
  auto* tglWalk = t.Obj("TglWalk")->GetComponent<Toggle>();
  EXPECT_TRUE(tglTeleport->isOn());
  EXPECT_FALSE(tglWalk->isOn());

  auto tgl = std::make_shared<AudioClip>();
  tgl->name = "test_toggle";
  Script()->tglSe = tgl;
  // Drops the sounds of the earlier button presses. One click flips two toggles, teleport off and
  // walk on, yet the log below must hold exactly one clip.
  AudioLog::Clear();
  ASSERT_TRUE(UI::Click(tglWalk));
  EXPECT_FALSE(tglTeleport->isOn());
  EXPECT_TRUE(tglWalk->isOn());
  EXPECT_FALSE(GeneralParam::isShunkanIdouMode);
  // The running game reads the static value while the next launch reads the save, so both have to
  // follow the toggle.
  EXPECT_FALSE(DataManager::IsShunkanIdouMode());
  EXPECT_EQ(t.Label("TxtDispMoveMode")->text, "Move Mode : Walk");
  EXPECT_EQ(AudioLog::PlayedClips(), std::vector<std::string>{"test_toggle"});
  // Pressing the chosen mode again keeps it chosen.
  ASSERT_TRUE(UI::Click(tglWalk));
  EXPECT_TRUE(tglWalk->isOn());
  EXPECT_FALSE(tglTeleport->isOn());
  ASSERT_TRUE(t.Press("BtnCloseSelectMoveMode"));
  EXPECT_FALSE(t.Active("PanelSelectIdouMode"));

  // A new launch: the stored mode comes back, and with it the walk toggle.
  mk::test::FreshSaves::Restart();
  // A static survives within the test process, unlike in a real restart. Setting it back to
  // teleport means the walk mode found below can only have come from the save.
  GeneralParam::isShunkanIdouMode = true;
  mk::test::SceneFixture again;
  again.Load(SceneNames::Start);
  // Waits past the cover of the start scene, which stays for up to two seconds.
  again.StepSeconds(2.1f);
  EXPECT_FALSE(GeneralParam::isShunkanIdouMode);
  // From here the objects are looked up in the newly loaded scene, so the helpers of t are not
  // used.
  ASSERT_TRUE(UI::Click(GameObject::Find("BtnSelectStage")->GetComponent<Button>()));
  again.Step();
  ASSERT_TRUE(UI::Click(GameObject::Find("BtnSelectMoveMode")->GetComponent<Button>()));
  again.Step();
  EXPECT_TRUE(GameObject::Find("TglWalk")->GetComponent<Toggle>()->isOn());
  EXPECT_FALSE(GameObject::Find("TglTeleport")->GetComponent<Toggle>()->isOn());
  EXPECT_EQ(GameObject::Find("TxtDispMoveMode")->GetComponent<Text>()->text, "Move Mode : Walk");
}

TEST(SelectIdouModeManager, TryButtonPicksTheTrialRoomAndBackReturnsToTheStagePanel) {
  StartSceneTest t(SystemLanguage::Japanese);
  t.Open();
  ASSERT_TRUE(t.Press("BtnSelectStage"));
  ASSERT_TRUE(t.Press("BtnSelectMoveMode"));
  EXPECT_EQ(t.Label("TxtExplanationWalk")->text, "歩くモードは臨場感がありますが、\nVR酔いしやすいモードです。");
  ASSERT_TRUE(t.Press("BtnTryMoveMode"));
  // The trial room goes through the same steps as a stage: its name is recorded and the goggles
  // choice opens. Back then leads to the stage panel and not to the move-mode panel the button was
  // on.
  EXPECT_EQ(Script()->startLevelScene, "try_idou_mode");
  EXPECT_TRUE(t.Active("CanvasSelectVr"));
  ASSERT_TRUE(t.Press("BtnBackToStart"));
  EXPECT_TRUE(t.Active("CanvasSelectStage"));
}

}  // namespace
