// Plays the start scene the way a player does: from the boot scene to the
// title, through the panels, into a room and back.
#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "frontend/StartScript.h"
#include "frontend/StartTestSupport.h"
#include "platform/engine/World.h"
#include "support/Capture.h"

using namespace mk;
using mk::test::ProbeRoom;
using mk::test::StartSceneTest;

namespace {

StartScript* Script() { return World::Current().FindObjectOfType<StartScript>(); }

TEST(StartWalkthrough, BootLeadsToTheTitleAndStartLoadsTheFirstRoomInGogglesMode) {
  StartSceneTest t;
  mk::test::LogCapture log;
  ASSERT_TRUE(t.f.Load(SceneNames::Boot));
  ASSERT_TRUE(t.f.StepUntil([&] { return t.f.scene() == "start"; }, 2.0f));
  t.f.StepSeconds(2.1f);
  ASSERT_TRUE(t.Active("CanvasStart"));
  ASSERT_EQ(GameObject::FindGameObjectsWithTag("MainCamera").size(), 1u);

  bool roomBuilt = SceneRegistry::Has(SceneNames::FirstRoom);
  ASSERT_TRUE(UI::Click(t.Btn("BtnStart")));
  StartScript* ss = Script();
  ASSERT_NE(ss->loadOperation(), nullptr);
  EXPECT_EQ(ss->loadOperation()->sceneName, "first_room");
  EXPECT_TRUE(ss->generalParamComp()->isVr);
  // The choice stays on screen while the room loads with goggles at once.
  EXPECT_TRUE(t.Active("CanvasSelectVr"));
  EXPECT_FALSE(t.Active("CanvasStart"));
  if (roomBuilt) {
    ASSERT_TRUE(t.f.StepUntil([&] { return t.f.scene() == "first_room"; }, 2.0f));
    EXPECT_TRUE(GeneralParam::Find()->isVr);
  } else {
    t.f.Step(3);
    EXPECT_TRUE(log.Contains("The scene \"first_room\" is not built yet")) << log.Joined();
    EXPECT_EQ(t.f.scene(), "start");
    EXPECT_TRUE(t.Active("CanvasStart"));  // the menu is given back
  }
}

TEST(StartWalkthrough, StageSelectionToARoomThroughTheGogglesChoiceAndBack) {
  StartSceneTest t;
  ProbeRoom room(SceneNames::FirstRoomNoGvr);
  t.Open();
  ASSERT_TRUE(t.Press("BtnSelectStage"));
  ASSERT_TRUE(t.Active("CanvasSelectStage"));
  ASSERT_TRUE(t.Press("Btn_1_1"));
  // The choice, not the loading panel.
  ASSERT_TRUE(t.Active("CanvasSelectVr"));
  EXPECT_FALSE(t.Active("CanvasNowLoading"));
  EXPECT_EQ(t.f.scene(), "start");
  ASSERT_TRUE(t.Press("BtnBackToStart"));
  ASSERT_TRUE(t.Active("CanvasSelectStage"));

  ASSERT_TRUE(t.Press("Btn_1_1"));
  ASSERT_TRUE(UI::Click(t.Btn("BtnWithoutGoggle")));
  EXPECT_TRUE(t.Active("CanvasNowLoading"));
  ASSERT_TRUE(t.f.StepUntil([&] { return t.f.scene() == "first_room_no_gvr"; }, 2.0f));
  EXPECT_FALSE(GeneralParam::Find()->isVr);
  if (room.standIn()) EXPECT_TRUE(room.built());
}

TEST(StartWalkthrough, TheMoveModeChosenIsSavedAndUsedByTheNextRoom) {
  StartSceneTest t;
  GeneralParam::isShunkanIdouMode = true;
  ProbeRoom room(SceneNames::Stage2FirstRoom);
  DataManager::SetHasCleared_1_1();
  DataManager::SetHasCleared();
  t.Open();
  ASSERT_TRUE(t.Press("BtnSelectStage"));
  ASSERT_TRUE(t.Press("BtnSelectMoveMode"));
  ASSERT_TRUE(UI::Click(t.Obj("TglWalk")->GetComponent<Toggle>()));
  ASSERT_TRUE(t.Press("BtnCloseSelectMoveMode"));
  EXPECT_EQ(t.Label("TxtDispMoveMode")->text, "Move Mode : Walk");
  ASSERT_TRUE(t.Press("Btn_2_1"));
  ASSERT_TRUE(UI::Click(t.Btn("BtnWithGoggle")));
  ASSERT_TRUE(t.f.StepUntil([&] { return t.f.scene() == "stage_2_first_room"; }, 2.0f));
  EXPECT_FALSE(GeneralParam::isShunkanIdouMode);
  if (room.standIn()) EXPECT_FALSE(room.sawTeleport());
  mk::test::FreshSaves::Restart();  // as after a restart of the game
  EXPECT_FALSE(DataManager::IsShunkanIdouMode());
}

TEST(StartWalkthrough, ReturningToStartKeepsOneGameStateObjectAndItsDisplayMode) {
  StartSceneTest t;
  ProbeRoom room(SceneNames::Stage2SecondRoom);
  t.Open();
  ASSERT_TRUE(t.Press("BtnExtra"));
  ASSERT_TRUE(t.Press("BtnStartExtra1_2_2"));
  ASSERT_TRUE(UI::Click(t.Btn("BtnWithGoggle")));
  ASSERT_TRUE(t.f.StepUntil([&] { return t.f.scene() == "stage_2_second_room"; }, 2.0f));
  SceneManager::LoadScene(SceneNames::Start);
  t.f.Step(2);
  t.f.StepSeconds(1.6f);
  ASSERT_EQ(t.f.scene(), "start");
  EXPECT_EQ(World::Current().FindObjectsOfType<GeneralParam>().size(), 1u);
  ASSERT_NE(Script()->generalParamComp(), nullptr);
  EXPECT_TRUE(Script()->generalParamComp()->isVr);
  EXPECT_TRUE(t.Active("CanvasStart"));
}

}  // namespace
