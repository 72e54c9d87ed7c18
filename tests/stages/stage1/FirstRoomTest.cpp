// The first room's chain, step by step: what each object does, when, and the
// edges the player can run into.
#include <gtest/gtest.h>

#include <cmath>

#include "core/DataManager.h"
#include "core/GeneralParam.h"
#include "core/StrUtil.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Device.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/ToggleSwitch.h"
#include "platform/engine/UI.h"
#include "platform/services/Paths.h"
#include "stages/stage1/DoorOpener.h"
#include "ending/BlackFadeInFadeOutScript.h"
#include "platform/services/AnalyticsLog.h"
#include "stages/stage1/GetKey.h"
#include "stages/stage1/GotoNextRoom.h"
#include "stages/stage1/HintManager_1_1.h"
#include "stages/stage1/MoveBook.h"
#include "stages/stage1/MyPlayerController.h"
#include "stages/stage1/ShatterMovingScript.h"
#include "stages/stage1/SwitchManager.h"
#include "ending/EndingTestSupport.h"
#include "frontend/PauseCanvasManager.h"
#include "support/Capture.h"
#include "stages/stage1/FirstRoomTestSupport.h"

using namespace mk;
using namespace mk::test::first_room_support;
namespace fr = mk::first_room;

namespace {

// Each test gets a freshly loaded room, English texts and a cleared audio log. The helpers follow
// the room's chain and are called in this order: LowerShutter, MoveTheBook, TakeKey. The shutter
// turns on the colliders of book and key, and the book hides the key until it has moved.
class FirstRoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::SetSystemLanguage(SystemLanguage::English);
    ASSERT_TRUE(f.Load(fr::FirstRoom()));
    InstallNamedClips();
    // Looking away before the first step keeps a gaze from starting on an object while the room
    // starts.
    f.LookAway();
    f.Step();
    AudioLog::Clear();
  }
  // The language is set for the whole process and some tests switch it to Japanese, so it is put
  // back here, which also happens when a test ends early on a failed ASSERT.
  void TearDown() override { Application::SetSystemLanguage(SystemLanguage::English); }

  // Looked up afresh on each call, because some tests load the room again and a stored pointer
  // would belong to the old scene.
  MyPlayerController* mpc() { return f.FindBehaviour<MyPlayerController>(); }
  ShatterMovingScript* shutter() { return f.FindBehaviour<ShatterMovingScript>(); }
  MoveBook* book() { return f.FindBehaviour<MoveBook>(); }
  DoorOpener* opener() { return f.FindBehaviour<DoorOpener>(); }
  HintManager_1_1* hint() { return f.FindBehaviour<HintManager_1_1>(); }
  std::string HintText() { return Get<Text>(fr::HINT_TEXT)->text; }

  void TurnSwitchOn() { GazeAt(f, fr::WALL_SWITCH); }
  void LowerShutter() {
    TurnSwitchOn();
    // Both parts are needed: isMoving is also false in the two seconds before the shutter starts,
    // and enableCollidersDoneFlg is set while it is still coming down.
    ASSERT_TRUE(f.StepUntil([&] { return shutter()->enableCollidersDoneFlg && !shutter()->isMoving; }, 10));
  }
  void MoveTheBook() {
    GazeAt(f, fr::BOOK);
    ASSERT_TRUE(f.StepUntil([&] { return !book()->isMoving; }, 3));
  }
  void TakeKey() {
    GazeAt(f, fr::KEY);
    ASSERT_TRUE(f.StepUntil([&] { return mpc()->hasKey; }, 6));
  }

  // Declared before the fixture so that it is made first and destroyed last: the temporary data
  // directory is there for as long as the scene lives.
  ScopedTempDataDir dataDir;
  test::SceneFixture f;
};

}  // namespace

TEST_F(FirstRoomTest, StartsWithOnlyTheSwitchAndTheHintBoardLookable) {
  EXPECT_TRUE(ColliderOn(fr::WALL_SWITCH));
  EXPECT_TRUE(ColliderOn(fr::HINT_BUTTON));
  EXPECT_FALSE(ColliderOn(fr::BOOK));
  EXPECT_FALSE(ColliderOn(fr::KEY));
  EXPECT_FALSE(ColliderOn(fr::KEYHOLE));
  EXPECT_FALSE(ColliderOn(fr::DOORWAY));
  EXPECT_FALSE(GameObject::Find(fr::INSERTED_KEY)) << "the insertion key is inactive at start";
  EXPECT_FALSE(mpc()->hasKey);
  // The board's texts and the loading notice are written at start.
  EXPECT_EQ(Get<Text>("TxtHintTitle")->text, "Hint");
  EXPECT_EQ(Get<Text>("TxtBtnHintDisp")->text, "Display Hint");
  EXPECT_EQ(HintText(), "Put\nthe center white dot\non the SWITCH.");
  ASSERT_EQ(mpc()->txtsNowLoading.size(), 6u);
  for (auto& t : mpc()->txtsNowLoading) EXPECT_EQ(t->text, StrUtil::GetNowLoadingMainStageStr());
  // The switch and the hint button are what the player's first look can reach.
  EXPECT_EQ(GazeHitName(f, fr::WALL_SWITCH), fr::WALL_SWITCH);
  EXPECT_EQ(GazeHitName(f, fr::HINT_BUTTON), fr::HINT_BUTTON);
}

TEST_F(FirstRoomTest, TheFirstViewShowsTheBoardTheSwitchTheShelfAndTheDoor) {
  // Head straight ahead, as the room opens: each object of the chain is on screen.
  f.AimDirection(Quaternion::Euler(0, fr::PLAYER_YAW, 0) * Vector3::forward());
  f.Step();
  Camera* cam = Camera::main();
  ASSERT_TRUE(cam);
  for (const char* name : {fr::HINT_BUTTON, fr::HINT_TEXT, fr::WALL_SWITCH, fr::SWITCH_LAMP, fr::SHUTTER, fr::KEYHOLE}) {
    GameObject* go = GameObject::Find(name);
    ASSERT_TRUE(go) << name;
    Vector3 s = cam->WorldToScreenPoint(go->transform()->position());
    // A point behind the camera can also project inside the screen bounds, so the depth has to be
    // positive before x and y mean anything.
    EXPECT_GT(s.z, 0) << name;
    EXPECT_GT(s.x, 0) << name;
    EXPECT_LT(s.x, Screen::width()) << name;
    EXPECT_GT(s.y, 0) << name;
    EXPECT_LT(s.y, Screen::height()) << name;
  }
}

TEST_F(FirstRoomTest, AnalyticsEventsOfTheStartTheSwitchAndTheBook) {
  bool saved = GeneralParam::isShunkanIdouMode;
  SetAnalyticsLogging(true);
  for (bool teleport : {true, false}) {
    // Set before the load, because the START_1_1 event is logged as the room starts and already
    // carries the mode in its name.
    GeneralParam::isShunkanIdouMode = teleport;
    std::string mode = teleport ? "_TELEPORT" : "_WALK";
    test::LogCapture log;
    ASSERT_TRUE(f.Load(fr::FirstRoom()));
    f.Step();
    EXPECT_TRUE(log.Contains("Analytics event: START_1_1" + mode)) << log.Joined();
    LowerShutter();
    EXPECT_TRUE(log.Contains("Analytics event: EV_1_1_SWITCH_ON" + mode)) << log.Joined();
    MoveTheBook();
    EXPECT_TRUE(log.Contains("Analytics event: EV_1_1_MOVE_BOOK" + mode)) << log.Joined();
  }
  SetAnalyticsLogging(false);
  GeneralParam::isShunkanIdouMode = saved;
}

TEST_F(FirstRoomTest, BackKeyOpensThePauseMenuWhileTheRoomRunsOn) {
  GameObject* panel = f.FindBehaviour<PauseCanvasManager>()->pauseCanvas;
  ASSERT_TRUE(panel);
  EXPECT_FALSE(panel->activeSelf());
  // The aim is set before the Back key is pressed and not touched again, so the switch has to turn
  // on from this aim with the panel open.
  f.AimAt(fr::WALL_SWITCH);
  f.Step();
  test::PressBack(f);
  EXPECT_TRUE(panel->activeSelf());
  // The clock keeps running behind the panel: the gaze still turns the switch on.
  ASSERT_TRUE(f.StepUntil([&] { return f.FindBehaviour<SwitchManager>()->shatterSeTime != 0; }, 2));
}

TEST_F(FirstRoomTest, BothSceneNamesBuildTheSameRoom) {
  // Replaces the room that SetUp loaded. InstallNamedClips is not called again, so the clips
  // checked below are the ones the room itself has wired.
  ASSERT_TRUE(f.Load(fr::FirstRoomNoGvr()));
  EXPECT_TRUE(GameObject::Find(fr::WALL_SWITCH));
  EXPECT_TRUE(f.FindBehaviour<GotoNextRoom>());
  EXPECT_TRUE(f.FindBehaviour<HintManager_1_1>());
  // The room's effects come from the sound bank, so none of them is silent.
  auto* sm = Get<SoundManagerFirstRoom>(fr::SOUND_MANAGER);
  ASSERT_TRUE(sm);
  for (const ClipPtr* clip : {&sm->switch_on, &sm->shatter, &sm->shatter_stop, &sm->move_book, &sm->get_key,
                              &sm->gachagacha, &sm->unlock, &sm->open_door, &sm->ashioto, &sm->disp_hint}) {
    ASSERT_TRUE(*clip);
    EXPECT_GT((*clip)->length(), 0.0f) << (*clip)->name;
  }
}

TEST_F(FirstRoomTest, SwitchStartsTheShutterSoundAfterOneSecondAndTheShutterAfterTwo) {
  test::LogCapture log;
  auto* sw = f.FindBehaviour<SwitchManager>();
  f.AimAt(fr::WALL_SWITCH);
  f.Step();
  EXPECT_TRUE(log.Contains("startGazing"));
  float gazeStart = sw->gazeStartTime;
  // -1 stands for no gaze under way. The switch goes back to it once it has fired, which is
  // checked below.
  ASSERT_NE(gazeStart, -1.0f);
  ASSERT_TRUE(f.StepUntil([&] { return sw->shatterSeTime != 0; }, 2));
  EXPECT_GT(f.time() - gazeStart, 1.5f);
  float switchedAt = f.time();
  EXPECT_EQ(sw->gazeStartTime, -1.0f);
  EXPECT_EQ(Played("switch_on"), 1);
  EXPECT_FALSE(ColliderOn(fr::WALL_SWITCH)) << "the switch works once";
  EXPECT_TRUE(sw->shatterOnOffSwitchControl()->isOn());
  EXPECT_TRUE(Get<ToggleSwitchFollower>(fr::SWITCH_LAMP)->isOn()) << "the lamp follows the switch at once";
  // shatterSeTime holds the moment the shutter sound is due, and 0 until the switch has fired; the
  // wait above uses the change from 0 as the sign of that.
  EXPECT_FLOAT_EQ(sw->shatterSeTime, switchedAt + 1.0f);

  ASSERT_TRUE(f.StepUntil([&] { return Played("shatter") == 1; }, 2));
  EXPECT_GT(f.time(), switchedAt + 1.0f);
  // 0.02 s is one frame of 1/60 s (0.0167) and a little more, so the sound must come on the first
  // frame past its due time.
  EXPECT_LT(f.time(), switchedAt + 1.0f + 0.02f);
  EXPECT_FALSE(shutter()->isMoving);
  float soundAt = f.time();
  ASSERT_TRUE(f.StepUntil([&] { return shutter()->isMoving; }, 2));
  EXPECT_GT(f.time(), soundAt + 1.0f);
  EXPECT_LT(f.time(), soundAt + 1.0f + 0.02f);
  EXPECT_EQ(Played("switch_on"), 1);
}

TEST_F(FirstRoomTest, ShutterEnablesTheCollidersExactlyOnceInTheFirstFrameBelowZero) {
  TurnSwitchOn();
  Transform* sh = GameObject::Find(fr::SHUTTER)->transform();
  float startY = sh->position().y;
  ASSERT_TRUE(f.StepUntil([&] { return shutter()->isMoving; }, 3));
  // Step frame by frame: the colliders come on in the frame the height first drops below 0.
  float prevY = sh->position().y;
  // The height is tested before each step, so the loop ends on the first frame below 0. Inside it
  // the book's collider must still be off; right after it, on.
  while (sh->position().y >= 0) {
    EXPECT_FALSE(ColliderOn(fr::BOOK));
    prevY = sh->position().y;
    f.Step();
    // Ends a loop that would never finish if the shutter got stuck.
    ASSERT_LT(f.time(), 20.0f);
  }
  EXPECT_GE(prevY, 0.0f);
  EXPECT_TRUE(ColliderOn(fr::BOOK));
  EXPECT_TRUE(ColliderOn(fr::KEY));
  EXPECT_TRUE(ColliderOn(fr::KEYHOLE));
  EXPECT_FALSE(ColliderOn(fr::DOORWAY));
  EXPECT_TRUE(shutter()->enableCollidersDoneFlg);
  EXPECT_EQ(GazeHitName(f, fr::BOOK), fr::BOOK);
  EXPECT_EQ(GazeHitName(f, fr::KEYHOLE), fr::KEYHOLE);
  f.LookAway();
  // Turned off again by hand, they stay off: the shutter does it only once.
  mpc()->bcBook->SetEnabled(false);
  ASSERT_TRUE(f.StepUntil([&] { return !shutter()->isMoving; }, 6));
  EXPECT_FALSE(ColliderOn(fr::BOOK));
  // It stops in the first frame below -1.4, within one step, with one stop sound.
  float y = sh->position().y;
  EXPECT_LT(y, -1.4f);
  // The shutter falls 0.5 a second, so one frame is 0.5 / 60 = 0.0083. It may overshoot -1.4 by no
  // more than that: y lies between about -1.4084 and -1.4.
  EXPECT_GT(y, -1.4f - 0.5f / 60.0f - 1e-4f);
  EXPECT_EQ(Played("shatter_stop"), 1);
  f.StepSeconds(0.5f);
  EXPECT_EQ(sh->position().y, y);
  EXPECT_GT(startY, 0.0f);
}

TEST_F(FirstRoomTest, BookStopsInTheFirstFrameWhoseZExceedsPointSix) {
  LowerShutter();
  Transform* b = GameObject::Find(fr::BOOK)->transform();
  float startZ = b->position().z;
  EXPECT_LT(startZ, 0.5f);
  f.AimAt(fr::BOOK);
  ASSERT_TRUE(f.StepUntil([&] { return book()->isMoving; }, 2));
  EXPECT_EQ(Played("move_book"), 1);
  EXPECT_FALSE(ColliderOn(fr::BOOK));
  // Kept as double so that the comparison with 0.6 is exact: 0.6f is about 0.60000002, a little
  // above 0.6, and would count as past it.
  double prevZ = b->position().z;
  while (book()->isMoving) {
    prevZ = b->position().z;
    f.Step();
    ASSERT_LT(f.time(), 20.0f);
  }
  double z = b->position().z;
  EXPECT_LE(prevZ, 0.6);
  EXPECT_GT(z, 0.6);
  // The book slides 0.5 a second, 0.0083 a frame, so a stop on the first frame past 0.6 leaves z
  // at about 0.6083 at most.
  EXPECT_LT(z, 0.6 + 0.5 / 60.0 + 1e-6);
  f.StepSeconds(0.3f);
  EXPECT_EQ(b->position().z, static_cast<float>(z));
  // Now the key behind it can be seen and gazed at.
  EXPECT_EQ(GazeHitName(f, fr::KEY), fr::KEY);
}

TEST_F(FirstRoomTest, KeyIsHiddenBehindTheBookUntilTheBookMoves) {
  LowerShutter();
  // Both colliders are on by now; the ray meets the book because it stands in front of the key.
  EXPECT_EQ(GazeHitName(f, fr::KEY), fr::BOOK);
}

TEST_F(FirstRoomTest, KeyFliesToThePlayerAndIsHeldWithinPointThree) {
  LowerShutter();
  MoveTheBook();
  GameObject* key = GameObject::Find(fr::KEY);
  auto* gk = key->GetComponent<GetKey>();
  f.AimAt(fr::KEY);
  ASSERT_TRUE(f.StepUntil([&] { return gk->isMoving; }, 2));
  EXPECT_FALSE(ColliderOn(fr::KEY));
  Vector3 player = mpc()->transform()->position();
  float prevD = Vector3::Distance(key->transform()->position(), player);
  while (gk->isMoving) {
    f.Step();
    float d = Vector3::Distance(key->transform()->position(), player);
    if (gk->isMoving) {
      // The key flies 1 unit a second straight at the player, so the distance shrinks by 1/60 a
      // frame. The frame that ends the flight is left out.
      EXPECT_NEAR(prevD - d, 1.0f / 60.0f, 1e-3f);
    }
    prevD = d;
    ASSERT_LT(f.time(), 30.0f);
  }
  EXPECT_LT(prevD, 0.3f);
  // Adding one step back gives the distance a frame earlier. That it was not yet under 0.3 shows
  // that the key was taken on the first frame it could be.
  EXPECT_GE(prevD + 1.0f / 60.0f, 0.3f - 1e-4f);
  EXPECT_TRUE(mpc()->hasKey);
  EXPECT_FALSE(key->activeSelf());
  EXPECT_EQ(Played("get_key"), 1);
  // Once held, the key ignores a gaze even if it were shown again.
  key->SetActive(true);
  gk->startGazing();
  f.StepSeconds(2);
  EXPECT_FALSE(gk->isMoving);
  EXPECT_EQ(Played("get_key"), 1);
}

TEST_F(FirstRoomTest, KeyholeRattlesOnEveryGazeBeforeTheKeyIsHeld) {
  LowerShutter();
  for (int i = 1; i <= 3; ++i) {
    GazeAt(f, fr::KEYHOLE);
    EXPECT_EQ(Played("gachagacha"), i);
    EXPECT_TRUE(ColliderOn(fr::KEYHOLE)) << "still there to try again";
    EXPECT_FALSE(opener()->isKeyMoving);
  }
  // A gaze that leaves before the wait rattles nothing.
  GazeAt(f, fr::KEYHOLE, 1.0f);
  EXPECT_EQ(Played("gachagacha"), 3);
  MoveTheBook();
  TakeKey();
  f.AimAt(fr::KEYHOLE);
  ASSERT_TRUE(f.StepUntil([&] { return opener()->isKeyMoving; }, 2));
  // With the key in hand the same gaze starts the key moving in place of the rattle, so the count
  // stays at 3.
  EXPECT_EQ(Played("gachagacha"), 3);
  EXPECT_FALSE(ColliderOn(fr::KEYHOLE));
  GameObject* k = GameObject::Find(fr::INSERTED_KEY);
  ASSERT_TRUE(k);
  // Compared by angle, since a quaternion and its negative are the same rotation and differ in
  // sign throughout.
  EXPECT_LT(Quaternion::Angle(k->transform()->rotation(), Quaternion::Euler(-2, 106, 113)), 0.01f);
}

TEST_F(FirstRoomTest, KeyInsertionStopsTheFrameAfterPassingItsDepthThenTheDoorOpens) {
  LowerShutter();
  MoveTheBook();
  TakeKey();
  DoorOpener* d = opener();
  f.AimAt(fr::KEYHOLE);
  ASSERT_TRUE(f.StepUntil([&] { return d->isKeyMoving; }, 2));
  // Looking on through the opening door would walk the player out.
  f.LookAway();
  Transform* k = d->key->transform();
  ASSERT_TRUE(f.StepUntil([&] { return d->isKeyInserting; }, 10));
  // It arrives exactly at the point in front of the keyhole.
  EXPECT_EQ(k->position(), Vector3(0.914f, 1.3f, -2.26f));
  float prevZ = k->position().z;
  while (d->isKeyInserting) {
    prevZ = k->position().z;
    f.Step();
    if (d->isKeyInserting) {
      // The key goes in at 1/8 unit a second, about 0.0021 a frame. From -2.26 to -2.371 is 0.111,
      // which takes about 0.9 s.
      EXPECT_NEAR(prevZ - k->position().z, 1.0f / 60.0f / 8.0f, 1e-5f);
    }
    ASSERT_LT(f.time(), 30.0f);
  }
  EXPECT_LT(prevZ, -2.371f) << "it stops the frame after having passed the depth";
  // An exact match: the key has gone past the depth, and the stopping frame sets it back to
  // -2.371.
  EXPECT_EQ(k->position().z, -2.371f);
  EXPECT_NEAR(k->position().x, 0.914f, 1e-5f);
  // As a child of the door leaf the key is carried along when the door swings, which the last
  // position check depends on.
  EXPECT_EQ(k->parent(), GameObject::Find(fr::DOOR_LEAF)->transform());
  EXPECT_TRUE(d->doorAnimator->GetBool("open"));
  EXPECT_TRUE(ColliderOn(fr::DOORWAY));
  EXPECT_EQ(Played("unlock"), 1);
  float unlockedAt = f.time();
  ASSERT_TRUE(f.StepUntil([&] { return Played("open_door") == 1; }, 3));
  EXPECT_GT(f.time(), unlockedAt + 1.7f);
  EXPECT_LT(f.time(), unlockedAt + 1.7f + 0.05f);
  EXPECT_EQ(d->doorOpenSeTime, 0.0f);
  // The leaf swings away from the room, taking the key with it.
  f.StepSeconds(2);
  Transform* leaf = GameObject::Find(fr::DOOR_LEAF)->transform();
  EXPECT_NEAR(leaf->localEulerAngles().y, 95.0f, 0.5f);
  EXPECT_LT(k->position().z, -2.6f);
  EXPECT_EQ(GazeHitName(f, fr::DOORWAY), fr::DOORWAY);
}

TEST_F(FirstRoomTest, TheClosedDoorKeepsTheDoorwayOutOfReachWhileItUnlocks) {
  LowerShutter();
  MoveTheBook();
  TakeKey();
  f.AimAt(fr::KEYHOLE);
  // The doorway's collider comes on together with the unlocking, before the leaf has swung aside,
  // so the collider alone must not be enough to reach it.
  ASSERT_TRUE(f.StepUntil([&] { return ColliderOn(fr::DOORWAY); }, 10));
  EXPECT_NE(GazeHitName(f, fr::DOORWAY), fr::DOORWAY);
}

// The hint table, row by row, in both languages, at the moments the player asks.
TEST_F(FirstRoomTest, HintFollowsTheRoomRowByRow) {
  struct Row {
    const char* when;
    const char* en;
    const char* ja;
  };
  // CurrentHint works the text out from the state of the room at the moment of the call, so no
  // frame is stepped between the languages. English is left set for the steps that follow.
  auto check = [&](const Row& r) {
    Application::SetSystemLanguage(SystemLanguage::Japanese);
    EXPECT_EQ(hint()->CurrentHint(), r.ja) << r.when;
    Application::SetSystemLanguage(SystemLanguage::English);
    EXPECT_EQ(hint()->CurrentHint(), r.en) << r.when;
  };
  const Row kSwitch{"switch off", "Put\nthe center white dot\non the SWITCH.", "中央の白い点を\nスイッチに合わせて"};
  const Row kBook{"switch on, book not moved", "Put\nthe center white dot\non the BOOK.", "中央の白い点を\n本に合わせて"};
  const Row kKey{"book moved", "Put\nthe center white dot\non the KEY.", "中央の白い点を\n鍵に合わせて"};
  const Row kKeyhole{"key held", "Put\nthe center white dot\non the KEYHOLE.", "中央の白い点を\n鍵穴に合わせて"};
  const Row kNext{"keyhole took the key", "Go to\nthe next room.", "次の部屋へ"};

  check(kSwitch);
  TurnSwitchOn();
  check(kBook);
  // Still the book while the shutter is coming down.
  ASSERT_TRUE(f.StepUntil([&] { return shutter()->isMoving; }, 3));
  f.StepSeconds(0.5f);
  ASSERT_TRUE(shutter()->isMoving);
  check(kBook);
  ASSERT_TRUE(f.StepUntil([&] { return !shutter()->isMoving; }, 10));
  check(kBook);
  // While the book slides it stays BOOK until its z reaches 0.5.
  f.AimAt(fr::BOOK);
  ASSERT_TRUE(f.StepUntil([&] { return book()->isMoving; }, 2));
  check(kBook);
  // The hint turns over at 0.5, before the book stops past 0.6, so for about 0.1 / 0.5 = 0.2 s it
  // says KEY while the book still slides.
  ASSERT_TRUE(f.StepUntil([&] { return book()->transform()->position().z >= 0.5f; }, 2));
  check(kKey);
  ASSERT_TRUE(f.StepUntil([&] { return !book()->isMoving; }, 2));
  check(kKey);
  TakeKey();
  check(kKeyhole);
  // From the frame the keyhole takes the key, long before the door is open.
  f.AimAt(fr::KEYHOLE);
  ASSERT_TRUE(f.StepUntil([&] { return opener()->isKeyMoving; }, 2));
  check(kNext);
  EXPECT_FALSE(opener()->doorAnimator->GetBool("open"));
  ASSERT_TRUE(f.StepUntil([&] { return ColliderOn(fr::DOORWAY); }, 10));
  check(kNext);
}

TEST_F(FirstRoomTest, HintButtonWritesTheHintAndFlashesItWhite) {
  // With the switch on, the hint due is BOOK while the board still shows the SWITCH text from the
  // start, so the text check proves that the button wrote it.
  TurnSwitchOn();
  Text* t = Get<Text>(fr::HINT_TEXT);
  Color original = t->color;
  f.AimAt(fr::HINT_BUTTON);
  ASSERT_TRUE(f.StepUntil([&] { return hint()->state == HintManager_1_1::ST::BRIGHT_UP; }, 2));
  EXPECT_EQ(t->text, "Put\nthe center white dot\non the BOOK.");
  EXPECT_EQ(Played("disp_hint"), 1);
  // Looking away keeps the gaze from working the button again during the flash.
  f.LookAway();
  ASSERT_TRUE(f.StepUntil([&] { return hint()->state == HintManager_1_1::ST::BRIGHT_DOWN; }, 0.3f));
  EXPECT_GT(t->color.b, 0.95f) << "white at the peak";
  ASSERT_TRUE(f.StepUntil([&] { return hint()->state == HintManager_1_1::ST::WAIT; }, 0.3f));
  EXPECT_EQ(t->color, original);
  // Japanese texts on a Japanese system.
  Application::SetSystemLanguage(SystemLanguage::Japanese);
  // The board's texts are written as the room starts, so the new language needs a fresh load.
  ASSERT_TRUE(f.Load(fr::FirstRoom()));
  f.Step();
  EXPECT_EQ(Get<Text>("TxtHintTitle")->text, "ヒント");
  EXPECT_EQ(Get<Text>("TxtBtnHintDisp")->text, "ヒントを表示");
  EXPECT_EQ(Get<Text>(fr::HINT_TEXT)->text, "中央の白い点を\nスイッチに合わせて");
}

TEST_F(FirstRoomTest, DoorwayWalksOutBehindTheFadeAndRecordsTheClearAsTheLoadStarts) {
  LowerShutter();
  MoveTheBook();
  TakeKey();
  GazeAt(f, fr::KEYHOLE);
  ASSERT_TRUE(f.StepUntil([&] { return ColliderOn(fr::DOORWAY); }, 10));
  // Time for the leaf to swing aside; until then it stands between the player and the doorway.
  f.StepSeconds(2.5f);
  auto* exit = f.FindBehaviour<GotoNextRoom>();
  auto* fade = f.FindBehaviour<BlackFadeInFadeOutScript>();
  Transform* player = mpc()->transform();
  Vector3 start = player->position();
  EXPECT_FALSE(DataManager::GetHasCleared_1_1());
  test::LogCapture log;
  f.AimAt(fr::DOORWAY);
  ASSERT_TRUE(f.StepUntil([&] { return exit->isMoving; }, 2));
  float walkStart = f.time();
  EXPECT_EQ(Played("ashioto"), 1);
  EXPECT_FALSE(ColliderOn(fr::DOORWAY));
  EXPECT_FALSE(GameObject::Find("GvrReticlePointer")) << "the reticle hides while walking out";
  EXPECT_EQ(fade->state, BlackFadeInFadeOutScript::ST::FADE_OUT);
  // asy is empty until the load starts, so each pass checks, on a frame before that one, that the
  // clear has not been saved too early.
  while (!exit->asy) {
    EXPECT_FALSE(DataManager::GetHasCleared_1_1());
    Vector3 before = player->position();
    f.Step();
    // When the walk ends the player is put at (0, 2000, 0). That jump must not be measured as a
    // step, so the checks apply just while isMoving holds.
    if (exit->isMoving) {
      EXPECT_EQ(player->position().y, start.y) << "the walk is level";
      EXPECT_NEAR(Vector3::Distance(before, player->position()), 1.0f / 60.0f, 0.005f);
    }
    ASSERT_LT(f.time(), walkStart + 3);
  }
  // The load starts and the clear is saved in the same frame.
  EXPECT_TRUE(DataManager::GetHasCleared_1_1());
  EXPECT_NEAR(f.time() - walkStart, 2.0f, 0.05f);
  EXPECT_EQ(player->position(), Vector3(0, 2000, 0));
  EXPECT_FALSE(fade->gameObject()->activeSelf());
  EXPECT_EQ(exit->asy->sceneName, "second_room");
  f.Step(3);
  // Until the second room is built its load says so and the player waits here.
  EXPECT_TRUE(log.Contains("second_room")) << log.Joined();
  EXPECT_EQ(f.scene(), fr::FirstRoom());
}
