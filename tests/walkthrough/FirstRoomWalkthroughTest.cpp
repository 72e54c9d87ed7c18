// Plays the first room the way a player does, from its load to the start of
// the second room's load, in both move modes and both display modes.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "core/DataManager.h"
#include "core/GeneralParam.h"
#include "core/SceneCatalogue.h"
#include "core/GyroController.h"
#include "platform/engine/Device.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/UI.h"
#include "platform/services/Paths.h"
#include "stages/stage1/DoorOpener.h"
#include "stages/stage1/GotoNextRoom.h"
#include "stages/stage1/MoveBook.h"
#include "stages/stage1/MyPlayerController.h"
#include "stages/stage1/ShatterMovingScript.h"
#include "stages/stage1/FirstRoomTestSupport.h"
#include "support/Capture.h"

using namespace mk;
using namespace mk::test::first_room_support;
namespace fr = mk::first_room;

namespace {

// (teleport move mode, goggles display mode, scene name)
using Mode = std::tuple<bool, bool, const char*>;

class FirstRoomWalkthrough : public ::testing::TestWithParam<Mode> {
 protected:
  void SetUp() override {
    Application::SetSystemLanguage(SystemLanguage::English);
    savedMode_ = GeneralParam::isShunkanIdouMode;
    GeneralParam::isShunkanIdouMode = std::get<0>(GetParam());
    InstallSceneCatalogue();
  }
  void TearDown() override { GeneralParam::isShunkanIdouMode = savedMode_; }

  std::string HintAfterAsking() {
    GazeAt(f, fr::HINT_BUTTON);
    return Get<Text>(fr::HINT_TEXT)->text;
  }

  ScopedTempDataDir dataDir;
  test::SceneFixture f;
  bool savedMode_ = true;
};

}  // namespace

TEST_P(FirstRoomWalkthrough, FromTheSwitchToTheDoorway) {
  const bool goggles = std::get<1>(GetParam());
  const char* scene = std::get<2>(GetParam());
  // The game-state object comes from the start scene with the display mode chosen there.
  f.LoadBuilt("walkthrough_start", [&] {
    GameObject::Create(GeneralParam::OBJECT_NAME)->AddComponent<GeneralParam>([&](GeneralParam& g) { g.isVr = goggles; });
  });
  f.Step();
  ASSERT_TRUE(f.Load(scene));
  InstallNamedClips();
  f.Step();
  ASSERT_FALSE(DataManager::GetHasCleared_1_1());
  // The room opens in the chosen display mode, the head turning the view.
  GameObject* cam = GameObject::FindWithTag("MainCamera");
  ASSERT_TRUE(cam);
  EXPECT_TRUE(cam->GetComponent<GyroController>());
  EXPECT_EQ(cam->GetComponent<Camera>()->enabled(), !goggles);
  ASSERT_TRUE(cam->transform()->Find("LeftEye"));
  EXPECT_EQ(cam->transform()->Find("LeftEye")->gameObject()->activeSelf(), goggles);
  EXPECT_EQ(cam->transform()->Find("RightEye")->gameObject()->activeSelf(), goggles);
  f.recordFrames = true;
  f.Step();
  EXPECT_TRUE(f.backend().lastFrame().reticleDrawn);
  EXPECT_EQ(f.backend().lastFrame().stereo, goggles);
  f.recordFrames = false;

  // The board answers the first question: the switch.
  EXPECT_EQ(HintAfterAsking(), "Put\nthe center white dot\non the SWITCH.");
  GazeAt(f, fr::WALL_SWITCH);
  auto* shutter = f.FindBehaviour<ShatterMovingScript>();
  EXPECT_EQ(HintAfterAsking(), "Put\nthe center white dot\non the BOOK.");
  ASSERT_TRUE(f.StepUntil([&] { return shutter->enableCollidersDoneFlg && !shutter->isMoving; }, 10));

  GazeAt(f, fr::BOOK);
  auto* book = f.FindBehaviour<MoveBook>();
  ASSERT_TRUE(f.StepUntil([&] { return !book->isMoving; }, 3));
  EXPECT_EQ(HintAfterAsking(), "Put\nthe center white dot\non the KEY.");

  GazeAt(f, fr::KEY);
  auto* mpc = f.FindBehaviour<MyPlayerController>();
  ASSERT_TRUE(f.StepUntil([&] { return mpc->hasKey; }, 6));
  EXPECT_EQ(HintAfterAsking(), "Put\nthe center white dot\non the KEYHOLE.");

  // The player looks at the keyhole and keeps looking while the door opens:
  // once the doorway answers, the same gaze takes the player out.
  auto* exit = f.FindBehaviour<GotoNextRoom>();
  f.AimAt(fr::KEYHOLE);
  ASSERT_TRUE(f.StepUntil([&] { return f.FindBehaviour<DoorOpener>()->isKeyMoving; }, 2));
  EXPECT_EQ(Played("gachagacha"), 0);
  ASSERT_TRUE(f.StepUntil([&] { return ColliderOn(fr::DOORWAY); }, 10));
  f.AimAt(fr::DOORWAY);
  test::LogCapture log;
  ASSERT_TRUE(f.StepUntil([&] { return exit->isMoving; }, 6));
  // The clear is saved in the very frame the load starts, not before.
  while (!exit->asy) {
    ASSERT_FALSE(DataManager::GetHasCleared_1_1());
    f.Step();
    ASSERT_LT(f.time(), 60);
  }
  EXPECT_TRUE(DataManager::GetHasCleared_1_1());
  EXPECT_EQ(exit->asy->sceneName, SceneNames::SecondRoom);
  EXPECT_EQ(mpc->transform()->position(), Vector3(0, 2000, 0));
  f.Step(2);
  EXPECT_TRUE(log.Contains("The scene \"second_room\" is not built yet")) << log.Joined();
  // The sounds of the chain, each once.
  for (const char* clip : {"switch_on", "shatter", "shatter_stop", "move_book", "get_key", "unlock", "open_door",
                           "ashioto"})
    EXPECT_EQ(Played(clip), 1) << clip;
}

INSTANTIATE_TEST_SUITE_P(
    MoveAndDisplayModes, FirstRoomWalkthrough,
    ::testing::Values(Mode{true, false, "first_room_no_gvr"}, Mode{false, false, "first_room_no_gvr"},
                      Mode{true, true, "first_room"}, Mode{false, true, "first_room"}),
    [](const ::testing::TestParamInfo<Mode>& i) {
      return std::string(std::get<0>(i.param) ? "Teleport" : "Walk") + (std::get<1>(i.param) ? "Goggles" : "Window");
    });
