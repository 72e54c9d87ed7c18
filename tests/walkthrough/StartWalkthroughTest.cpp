// Plays the start scene the way a player does: from the boot scene to the
// title, through the panels, into a room and back.
#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "core/GyroController.h"
#include "frontend/AdManager.h"
#include "frontend/StartScript.h"
#include "movement/PlayerMoverManagerGeneral.h"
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
  if (room.standIn()) {
    EXPECT_TRUE(room.built());
  }
}

// Nobody has turned the head yet: the room must open on what lies ahead of
// the player, upright, not on the floor a phone lying face up would show.
TEST(StartWalkthrough, ARoomEnteredFromTheMenusOpensLookingStraightAheadInBothModes) {
  for (const char* button : {"BtnWithoutGoggle", "BtnWithGoggle"}) {
    SCOPED_TRACE(button);
    StartSceneTest t;
    t.Open();
    ASSERT_TRUE(t.Press("BtnSelectStage"));
    ASSERT_TRUE(t.Press("Btn_1_1"));
    ASSERT_TRUE(UI::Click(t.Btn(button)));
    ASSERT_TRUE(t.f.StepUntil([&] { return t.f.scene() == "first_room_no_gvr"; }, 2.0f));
    t.f.Step(3);
    GameObject* cam = GameObject::FindWithTag("MainCamera");
    ASSERT_NE(cam, nullptr);
    ASSERT_NE(cam->GetComponent<GyroController>(), nullptr);  // the device turns the head from here on
    Transform* body = cam->transform()->parent();
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(Vector3::Dot(cam->transform()->forward(), body->forward()), 1.0f, 1e-4f);
    EXPECT_NEAR(cam->transform()->up().y, 1.0f, 1e-4f);
  }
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
  if (room.standIn()) {
    EXPECT_FALSE(room.sawTeleport());
  }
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
  AdManager* ads = GeneralParam::Find()->GetComponent<AdManager>();
  ASSERT_TRUE(ads && ads->banner);
  EXPECT_FALSE(ads->banner->IsShown());  // hidden for play
  SceneManager::LoadScene(SceneNames::Start);
  t.f.Step(2);
  t.f.StepSeconds(1.6f);
  ASSERT_EQ(t.f.scene(), "start");
  EXPECT_EQ(World::Current().FindObjectsOfType<GeneralParam>().size(), 1u);
  ASSERT_NE(Script()->generalParamComp(), nullptr);
  EXPECT_TRUE(Script()->generalParamComp()->isVr);
  EXPECT_TRUE(t.Active("CanvasStart"));
  // The surviving advert manager shows its banner on the title again.
  ASSERT_EQ(GeneralParam::Find()->GetComponent<AdManager>(), ads);
  EXPECT_TRUE(ads->banner->IsShown());
}

TEST(StartWalkthrough, TheTrialRoomIsEnteredPlayedInBothModesAndLeft) {
  StartSceneTest t;
  GeneralParam::isShunkanIdouMode = true;
  t.Open();
  ASSERT_TRUE(t.Press("BtnSelectStage"));
  ASSERT_TRUE(t.Press("BtnSelectMoveMode"));
  ASSERT_TRUE(t.Press("BtnTryMoveMode"));
  ASSERT_TRUE(UI::Click(t.Btn("BtnWithoutGoggle")));
  ASSERT_TRUE(t.f.StepUntil([&] { return t.f.scene() == "try_idou_mode"; }, 2.0f));
  EXPECT_FALSE(GeneralParam::Find()->isVr);
  t.f.Step(2);
  Transform* player = GameObject::Find("Player")->transform();

  // Teleport to the far zone: the board comes along.
  t.f.AimAt("Spot Centre-Plus");
  ASSERT_TRUE(t.f.StepUntil([&] { return player->position() == Vector3(0.7f, 0, 6); }, 6.0f));
  t.f.StepSeconds(1.1f);
  ASSERT_TRUE(t.f.StepUntil([&] { return !PlayerMoverManagerGeneral::GetMoverManagerGeneral()->IsMoving(); }, 3.0f));
  EXPECT_EQ(GameObject::Find("TryIdouModeManager")->transform()->position().z, 6.0f);

  // Switch to walking by gaze and walk back.
  t.f.AimAt("TglWalkBlock");
  t.f.StepSeconds(1.7f);
  ASSERT_FALSE(GeneralParam::isShunkanIdouMode);
  t.f.AimAt("Spot Plus-Centre");
  t.f.StepSeconds(1.7f);
  ASSERT_TRUE(PlayerMoverManagerGeneral::GetMoverManagerGeneral()->IsMoving());
  float midway = 0;
  ASSERT_TRUE(t.f.StepUntil([&] {
    float z = player->position().z;
    if (z > 0.5f && z < 5.5f) midway = z;  // a glide passes through, a teleport does not
    return player->position() == Vector3(0.7f, 0, 0);
  }, 10.0f));
  EXPECT_GT(midway, 0.0f);
  t.f.StepSeconds(1.1f);
  EXPECT_EQ(GameObject::Find("TryIdouModeManager")->transform()->position().z, 0.0f);

  // Leave by five seconds on the end button and the fade.
  t.f.AimAt("BtnEndBlock");
  ASSERT_TRUE(t.f.StepUntil([&] { return t.f.scene() == "start"; }, 13.0f));
  t.f.StepSeconds(1.6f);
  EXPECT_TRUE(t.Active("CanvasStart"));
  EXPECT_FALSE(DataManager::IsShunkanIdouMode());
}

}  // namespace
