// The extra stages' count-downs and the extra stage 2 goal lift, on small
// stand-in scenes built the way those goals are.
#include <gtest/gtest.h>

#include "content/Shapes.h"
#include "core/SceneCatalogue.h"
#include "core/StrUtil.h"
#include "ending/EndingTestSupport.h"
#include "ending/Extra2GoalElevator.h"
#include "ending/FadeAlpha.h"
#include "ending/GoalCountDowns.h"
#include "gaze/MyReticle2.h"
#include "gaze/PlayerRig.h"
#include "movement/Extra2MoverManager.h"
#include "platform/engine/Physics.h"
#include "platform/engine/UI.h"
#include "platform/services/Paths.h"
#include "sound/Extra2GoalSoundManager.h"

using namespace mk;
using namespace mk::content;

namespace {

// Plays the extra stages' gaze count-downs and the extra stage 2 lift in small scenes, from the
// first look at a button to the scene load or the end of a ride. BuildPanel and BuildLift create a
// scene, run its start and return plain pointers into it, which hold only while that scene is
// loaded. A test then places the player, aims at a button and steps time. The player's position
// decides whether a gaze counts, so several tests repeat the same gaze from a wrong and a right
// place.
struct Panel {
  PlayerRig rig;
  GoalCountDownExtraBase* countDown = nullptr;
  GameObject* black = nullptr;
  GameObject* lastSpot = nullptr;
};

// Selects the component BuildPanel puts on the button, and with it the extra reference that
// component needs.
enum class Kind { Extra1, Extra2, Extra3 };

// A yes button 3 m in front of the player at `playerPos`, with its panel texts.
Panel BuildPanel(test::SceneFixture& f, Kind kind, Vector3 playerPos) {
  Panel p;
  InstallSceneCatalogue();
  f.LoadBuilt("test_goal_count_down", [&] {
    p.rig = CreatePlayerRig({.position = playerPos});
    GameObject* canvas = CreateWorldCanvas("Canvas", nullptr, playerPos + Vector3{0, 1.8f, 3}, {}, 1.5f, 0.9f);
    Text* endText = CreateLabel("EndText", canvas->transform(), "", {0, 300}, {1400, 150});
    // The leftover text lets a test see that start replaces it.
    Text* count = CreateLabel("CountDownText", canvas->transform(), "old", {0, 0}, {1400, 300});
    Text* yes = CreateLabel("YesText", canvas->transform(), "", {0, -300}, {600, 150});
    // Hangs on the camera just in front of the eye, so it covers the view wherever the player
    // looks. It starts clear and inactive; the count-down has to switch it on.
    p.black = CreateShape("Black", p.rig.camera->transform(),
                          {.shape = Shape::Quad, .position = {0, 0, 0.1f}, .color = Color(0, 0, 0, 0)});
    p.black->SetActive(false);
    // Two metres to the side, so the player starts off the spot and a test has to move them there.
    p.lastSpot = CreateEmpty("LastSpot", nullptr, playerPos + Vector3{2, 0, 0});
    GameObject* btn = CreateShape("YesButton", nullptr, {.position = playerPos + Vector3{0, 1.3f, 3},
                                                         .scale = {0.6f, 0.2f, 0.1f},
                                                         .collider = ColliderKind::Box});
    // Fills the references all three kinds share. It takes the base class so that one lambda
    // serves each of them, and it reads p.black, which must be created first.
    auto wire = [&](GoalCountDownExtraBase& c) {
      c.countDownText = count;
      c.endText = endText;
      c.yesText = yes;
      c.imgBlackOut = p.black;
    };
    switch (kind) {
      case Kind::Extra1: p.countDown = btn->AddComponent<GoalCountDownExtra1>(wire); break;
      case Kind::Extra2:
        p.countDown = btn->AddComponent<Extra2GoalCountDown>([&](Extra2GoalCountDown& c) {
          wire(c);
          c.player = p.rig.player->transform();
        });
        break;
      case Kind::Extra3:
        p.countDown = btn->AddComponent<GoalCountDownExtra3>([&](GoalCountDownExtra3& c) {
          wire(c);
          c.trPlayerLastPos = p.lastSpot->transform();
        });
        break;
    }
    // Done once for whichever kind was built, after its references are set.
    p.countDown->WireEventTrigger();
  });
  // Runs start, so callers find the texts already filled in.
  f.Step();
  return p;
}

class GoalCountDownsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The language is global and one test switches it to Japanese, so it is set again before each
    // test.
    Application::SetSystemLanguage(SystemLanguage::English);
  }
  ScopedTempDataDir data;
};

TEST_F(GoalCountDownsTest, StartClearsTheCountAndSetsJapaneseSizes) {
  struct Case {
    Kind kind;
    int countSize;
  };
  for (Case c : {Case{Kind::Extra1, 20}, Case{Kind::Extra2, 21}, Case{Kind::Extra3, 21}}) {
    // A new fixture for each kind keeps the scenes apart. The language is set before the panel is
    // built because the texts are filled in at start.
    test::SceneFixture f;
    Application::SetSystemLanguage(SystemLanguage::Japanese);
    Panel p = BuildPanel(f, c.kind, {});
    // Cleared at start (extra stage 1 may already count: the button is straight ahead).
    EXPECT_NE(p.countDown->countDownText->text, "old");
    EXPECT_EQ(p.countDown->endText->text, StrUtil::GetEndGameStr());
    EXPECT_EQ(p.countDown->yesText->text, StrUtil::GetEndYesStr());
    EXPECT_EQ(p.countDown->endText->fontSize, 50);
    EXPECT_EQ(p.countDown->countDownText->fontSize, c.countSize);
    // The checks against StrUtil would pass in any language, since both sides ask the same
    // function; the literal proves that Japanese was really used.
    EXPECT_EQ(p.countDown->endText->text, "終了しますか？");
  }
}

TEST_F(GoalCountDownsTest, Extra1CountsThenOnlyTheEightSecondFadeRuns) {
  test::SceneFixture f;
  // Loaded first, with isVr true, so that the game-state object survives into the panel's scene.
  // The closing text expected below includes the line about removing the goggles.
  test::BootWithGeneralParam(f, true);
  Panel p = BuildPanel(f, Kind::Extra1, {});
  f.AimAt("YesButton");
  ASSERT_TRUE(f.StepUntil([&] { return p.countDown->finished(); }, 5.2f));
  EXPECT_EQ(p.countDown->countDownText->text, StrUtil::GetThankStr2() + StrUtil::GetRemoveVrGoggleStr2());
  EXPECT_TRUE(p.black->activeSelf());
  // Extra stages keep their collider; the count-down ignores the gaze anyway.
  EXPECT_TRUE(p.countDown->GetComponent<BoxCollider>()->enabled());
  Material* m = p.black->GetComponent<Renderer>()->GetMaterial();
  EXPECT_EQ(fade::Alpha(m), 0.0f);  // the fade begins on the next frame
  f.StepSeconds(4.0f);
  EXPECT_NEAR(fade::Alpha(m), 0.5f, 0.02f);
  // Four seconds of the eight are over, so the load must be requested within about four more.
  // Alpha is checked at that moment: the screen has to be fully black before the scene changes.
  ASSERT_TRUE(f.StepUntil([&] { return p.countDown->asy != nullptr; }, 4.2f));
  EXPECT_EQ(fade::Alpha(m), 1.0f);
  EXPECT_EQ(p.countDown->asy->sceneName, SceneNames::Start);
}

TEST_F(GoalCountDownsTest, Extra2IgnoresTheGazeAwayFromTheLookout) {
  test::SceneFixture f;
  // This x is away from GAZE_PLACE_X, so the gaze reaches the button but must not start a count.
  Panel p = BuildPanel(f, Kind::Extra2, {17.0f, 0, 0});
  auto* reticle = p.rig.reticle;
  f.AimAt("YesButton");
  f.StepSeconds(2.0f);
  EXPECT_TRUE(p.countDown->countDownText->text.empty());
  // The default value means that no gaze is being timed, so time spent looking from here cannot
  // count later.
  EXPECT_EQ(p.countDown->gazeStartTime, GoalCountDownBase::GAZE_DEFAULT_TIME);
  EXPECT_FLOAT_EQ(reticle->reticleProgressTimeSpan, 1.0f);
  // The ring is full after one second, not five.
  EXPECT_FLOAT_EQ(reticle->progressReticle(), -Mathf::PI);
  // Leaving the button must restore the usual ring time, or the one-second ring would carry over
  // to the next target. The step lets the exit take effect.
  f.LookAway();
  f.Step();
  EXPECT_FLOAT_EQ(reticle->reticleProgressTimeSpan, Util::BASE_RETICLE_PROGRESS_TIME);

  // On the lookout the same gaze counts.
  p.rig.player->transform()->SetPosition({Extra2GoalCountDown::GAZE_PLACE_X, 0, 0});
  // The panel stayed where it was built, so the view has to be turned to it again from the new
  // place.
  f.AimAt("YesButton");
  f.Step();
  EXPECT_EQ(p.countDown->countDownText->text, "5");
  EXPECT_FLOAT_EQ(reticle->reticleProgressTimeSpan, 5.0f);
}

TEST_F(GoalCountDownsTest, Extra3CountsOnlyFromTheLastSpot) {
  test::SceneFixture f;
  Panel p = BuildPanel(f, Kind::Extra3, {});
  f.AimAt("YesButton");
  f.StepSeconds(1.5f);
  EXPECT_TRUE(p.countDown->countDownText->text.empty());
  EXPECT_FLOAT_EQ(p.rig.reticle->reticleProgressTimeSpan, 1.0f);
  // The gaze has to leave and come back, so that the count starts from a new look made on the spot
  // and owes nothing to the 1.5 s before.
  f.LookAway();
  f.Step();
  p.rig.player->transform()->SetPosition(p.lastSpot->transform()->position());
  f.AimAt("YesButton");
  // The count shows 5 at once and drops by one each second, so 1.1 s is just enough to read 4.
  f.StepSeconds(1.1f);
  EXPECT_EQ(p.countDown->countDownText->text, "4");
}

// ------------------------------------------------------------------- lift

struct Lift {
  PlayerRig rig;
  Extra2GoalElevator* lift = nullptr;
  Extra2GoalElevatorBtn* btn = nullptr;
  Extra2GoalElevatorBtn* btn2 = nullptr;
  GameObject* arrowGround = nullptr;
  GameObject* arrowUpper = nullptr;
  GameObject* spot = nullptr;
};

// Builds the lift at its upper stop with the player level with it. Only playerX differs between
// tests: at RIDE_POS_X the buttons are obeyed, elsewhere they are not. Lift and buttons refer to
// each other, so the buttons are made first, the lift is given them, and their elevator field is
// filled in last.
Lift BuildLift(test::SceneFixture& f, float playerX) {
  Lift l;
  f.LoadBuilt("test_extra2_goal_lift", [&] {
    l.rig = CreatePlayerRig({.position = {playerX, 46, 0}});
    GameObject* sm = CreateEmpty("SoundManager", nullptr);
    sm->SetTag("SoundManager");
    sm->AddComponent<AudioSource>();
    auto* sound = sm->AddComponent<Extra2GoalSoundManager>();
    sound->SetClipsFromBank();
    GameObject* lift = CreateShape("Elevator", nullptr, {.position = {37.4f, 46, 0}, .scale = {2, 0.2f, 2}});
    // The walk spot that starts where the player stands on the lift.
    GameObject* movers = CreateEmpty("FloorMovers", nullptr);
    movers->SetTag("FloorMovers");
    auto* mgr = movers->AddComponent<Extra2MoverManager>([&](Extra2MoverManager& m) {
      m.player = l.rig.player->transform();
      m.soundManager = sound;
    });
    // Gives the lift a spot to hide while it moves; without one, nothing here would show that
    // walking is blocked during a ride.
    l.spot = CreateShape("Spot", movers->transform(), {.position = {playerX, 46.1f, 3}, .scale = {0.5f, 0.1f, 0.5f},
                                                       .collider = ColliderKind::Box});
    l.spot->AddComponent<Extra2Mover>([&](Extra2Mover& m) {
      m.startPosition = {playerX, 46, 0};
      m.endPosition = {playerX, 46, 6};
    })->WireEventTrigger();
    l.arrowGround = CreateEmpty("YajirushiGround", nullptr);
    // Both arrows start hidden, so that finding one active proves the lift showed it on arrival.
    l.arrowGround->SetActive(false);
    l.arrowUpper = CreateEmpty("YajirushiUpperWalk", nullptr);
    l.arrowUpper->SetActive(false);
    auto button = [&](const char* name, float x) {
      // The position is scaled by the platform: y 6.5 times 0.2 puts the button 1.3 above the
      // floor, and z 1.5 times 2 puts it 3 in front of the player.
      GameObject* b = CreateShape(name, lift->transform(),
                                  {.position = {x, 6.5f, 1.5f}, .scale = {0.2f, 2.0f, 0.05f},
                                   .collider = ColliderKind::Box});
      GameObject* quad = CreateShape("Quad", b->transform(), {.shape = Shape::Quad, .position = {0, 0, -0.6f}});
      auto* btn = b->AddComponent<Extra2GoalElevatorBtn>([](Extra2GoalElevatorBtn& e) { e.elevatorSpeed = 10; });
      btn->WireEventTrigger();
      return std::pair{btn, quad};
    };
    auto [b1, q1] = button("ElevatorBtn", 0.3f);
    auto [b2, q2] = button("ElevatorBtn2", -0.3f);
    l.btn = b1;
    l.btn2 = b2;
    l.lift = lift->AddComponent<Extra2GoalElevator>([&](Extra2GoalElevator& e) {
      e.eBtn = b1;
      e.eBtn2 = b2;
      e.btnQuad = q1;
      e.btnQuad2 = q2;
      e.bcBtn = b1->GetComponent<BoxCollider>();
      e.bcBtn2 = b2->GetComponent<BoxCollider>();
      e.yajirushiGround = l.arrowGround;
      e.yajirushiUpperWalk = l.arrowUpper;
      e.player = l.rig.player->transform();
      e.soundManager = sound;
      e.moverManager = mgr;
    });
    b1->elevator = l.lift;
    b2->elevator = l.lift;
  });
  f.Step();
  return l;
}

TEST_F(GoalCountDownsTest, LiftIgnoresCallsAwayFromItsSpot) {
  test::SceneFixture f;
  Lift l = BuildLift(f, 36.0f);
  f.AimAt("ElevatorBtn");
  // As long as the ride test allows for a departure, so a lift that obeyed would have left by now.
  f.StepSeconds(2.0f);
  EXPECT_EQ(l.lift->state, Extra2GoalElevator::ST::WAIT);
  EXPECT_EQ(l.rig.player->transform()->parent(), nullptr);
  // A refused call must leave the button usable, or the player could not call again from the right
  // place.
  EXPECT_TRUE(l.lift->bcBtn->enabled());
  EXPECT_FLOAT_EQ(l.lift->transform()->localPosition().y, 46.0f);
  EXPECT_TRUE(l.spot->activeSelf());
}

TEST_F(GoalCountDownsTest, LiftCarriesThePlayerDownAndBackUp) {
  test::SceneFixture f;
  Lift l = BuildLift(f, Extra2GoalElevator::RIDE_POS_X);
  f.AimAt("ElevatorBtn");
  ASSERT_TRUE(f.StepUntil([&] { return l.lift->state == Extra2GoalElevator::ST::GO_DOWN; }, 2.0f));
  // The player is made a child of the lift so that they move with it, and is released on arrival.
  EXPECT_EQ(l.rig.player->transform()->parent(), l.lift->transform());
  // Both buttons stop catching the gaze, so a second call cannot arrive during the ride.
  EXPECT_FALSE(l.lift->bcBtn->enabled());
  EXPECT_FALSE(l.lift->bcBtn2->enabled());
  EXPECT_FALSE(l.lift->btnQuad->activeSelf());
  EXPECT_FALSE(l.spot->activeSelf());  // no walking off a moving lift

  ASSERT_TRUE(f.StepUntil([&] { return l.lift->state == Extra2GoalElevator::ST::WAIT; }, 6.0f));
  EXPECT_FLOAT_EQ(l.lift->transform()->localPosition().y, Extra2GoalElevator::BOTTOM_Y);
  EXPECT_TRUE(l.arrowGround->activeSelf());
  // Both buttons must agree on the next direction: false at the bottom means up, and true again at
  // the top means down.
  EXPECT_FALSE(l.btn->downFlg);
  EXPECT_FALSE(l.btn2->downFlg);
  // Turns of 180 and -180 degrees about y are the same rotation and either may be read back, so
  // both are accepted.
  EXPECT_TRUE((l.lift->btnQuad->transform()->localRotation().eulerAngles() - Vector3{0, 180, 90}).magnitude() < 0.1f ||
              (l.lift->btnQuad->transform()->localRotation().eulerAngles() - Vector3{0, -180, 90}).magnitude() < 0.1f);
  EXPECT_EQ(l.rig.player->transform()->parent(), nullptr);
  EXPECT_TRUE(l.lift->bcBtn->enabled());
  EXPECT_TRUE(l.lift->btnQuad->activeSelf());
  // The player rode along: still on the lift's x, now at the bottom.
  EXPECT_NEAR(l.rig.player->transform()->position().y, Extra2GoalElevator::BOTTOM_Y, 1e-3f);

  // Called directly, without a gaze, at twice the speed the buttons were given, hence the shorter
  // limit.
  l.lift->StartGoUp(20.0f);
  ASSERT_TRUE(f.StepUntil([&] { return l.lift->state == Extra2GoalElevator::ST::WAIT; }, 4.0f));
  EXPECT_FLOAT_EQ(l.lift->transform()->localPosition().y, Extra2GoalElevator::TOP_Y);
  EXPECT_TRUE(l.arrowUpper->activeSelf());
  EXPECT_TRUE(l.btn->downFlg);
}

}  // namespace
