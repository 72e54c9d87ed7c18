// The stage-specific movement: stage 1's second room (`Mover`), extra stage 1
// (`MoverManager`), extra stage 2's goal (`Extra2MoverManager`) and extra
// stage 3 (`MoverManagerForExtra3` and its goal-area spots).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/Shapes.h"
#include "core/Util.h"
#include "gaze/PlayerRig.h"
#include "movement/Extra2MoverManager.h"
#include "movement/MoverManager.h"
#include "movement/MoverManagerForExtra3.h"
#include "movement/Mover.h"
#include "movement/MyPlayerConrtoller2nd.h"
#include "movement/MovementSceneParts.h"
#include "movement/MovementTestSupport.h"
#include "platform/engine/Physics.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/engine/Rendering.h"
#include "sound/Extra2GoalSoundManager.h"
#include "sound/SoundManager2nd.h"
#include "sound/SoundManagerExtra1.h"
#include "sound/SoundManagerExtra3.h"
#include "support/Capture.h"
#include "support/SceneFixture.h"

using namespace mk;

namespace {

using Set = std::set<std::string>;

// One spot to build, with its start, destination and display flag. Unlike the marker's place,
// which comes from the destination, the start decides where the player must stand to see it.
struct SpotDef {
  std::string name;
  Vector3 from, to;
  bool dispFlg = true;
  float speed = 0;  // Extra2Mover only
};

// One scene shape for the three spot managers: rig, black quad, gaze hider,
// a sound manager of the room's class, "FloorMovers" with the spots.
template <class Mgr, class Spot, class Snd>
struct SpotScene : test::SceneFixture {
  // The rig and the raw pointers below are filled in by Build and refer to objects of the loaded
  // scene, so a test must call Build before it uses them.
  PlayerRig rig;
  Mgr* mgr = nullptr;
  Snd* snd = nullptr;
  Collider* hider = nullptr;
  Renderer* quad = nullptr;
  std::map<std::string, Spot*> spots;

  // SpotT may be a subclass of the scene's Spot, because its pointer is stored in the map as a
  // Spot pointer. The manager, spot and sound types vary, while the objects around them stay the
  // same for the three stages.
  template <class SpotT = Spot>
  void Build(Vector3 playerPos, const std::vector<SpotDef>& defs, std::function<void(Mgr&)> cfg = {},
             std::function<void(SpotT&, const SpotDef&)> spotCfg = {}) {
    LoadBuilt("stage_mover_test", [&, this] {
      rig = CreatePlayerRig({.position = playerPos});
      quad = CreateBlackQuadForShunkanIdou(rig.camera->transform());
      hider = CreateGazeHider(rig.camera->transform());
      GameObject* s = GameObject::Create("SoundManager");
      s->SetTag("SoundManager");
      s->AddComponent<AudioSource>();
      snd = s->AddComponent<Snd>([](Snd& m) {
        // The clips carry the names that the tests look up with FramesOf. Renaming one here makes
        // the checks for silence pass without proving anything.
        m.ashioto_single = test::NamedClip("ashioto_single");
        m.shunkan_idou = test::NamedClip("shunkan_idou");
      });
      GameObject* fm = GameObject::Create(Util::MOVER_MANAGER_NAME);
      fm->SetTag(Util::MOVER_MANAGER_TAG_NAME);
      mgr = fm->AddComponent<Mgr>([&](Mgr& m) {
        m.quadBlackForShunkanIdou = quad;
        // The requires test lets the same template build managers with and without a gazeHider
        // member. The hider object is created in either case, but it is handed over only where
        // there is a field for it.
        if constexpr (requires { m.gazeHider; }) m.gazeHider = hider;
        // Runs while AddComponent is still at work: the player, quad, hider and sound manager
        // exist already, but mgr is not yet assigned and the spots from defs have not been made.
        if (cfg) cfg(m);
      });
      for (const SpotDef& d : defs) {
        GameObject* go = CreateSpotMarker(d.name, fm->transform(), d.to);
        auto* sp = go->AddComponent<SpotT>([&](SpotT& p) {
          p.startPosition = d.from;
          p.endPosition = d.to;
          p.dispFlg = d.dispFlg;
          // Spot types without their own speed skip this line and SpotDef::speed has no effect on
          // them; their manager's moveSpeed is set through cfg instead.
          if constexpr (requires { p.moveSpeed; }) p.moveSpeed = d.speed;
          if (spotCfg) spotCfg(p, d);
        });
        sp->WireEventTrigger();
        spots[d.name] = sp;
      }
    });
    // One update lets the manager choose the spots for the player's starting place. Clearing the
    // log afterwards leaves only the sounds of the moves under test.
    Step();
    AudioLog::Clear();
  }
  Vector3 playerPos() const { return rig.player->transform()->position(); }
  Set Shown() const {
    Set out;
    for (auto& [n, s] : spots)
      if (s->gameObject()->activeSelf()) out.insert(n);
    return out;
  }
  // Returns in the frame in which the move began, or false after 3 s of looking without a start.
  // Tests read the start time and start frame right after it.
  bool Activate(const std::string& name) {
    AimAt(spots.at(name)->gameObject());
    return StepUntil([this] { return mgr->IsMoving(); }, 3.0f);
  }
  bool FinishMove() {
    return StepUntil([this] { return !mgr->IsMoving(); }, 20.0f);
  }
};

// ------------------------------------------------------------------ extra stage 1

using Extra1Scene = SpotScene<MoverManager, MoverSecond, SoundManagerExtra1>;

TEST(MoverManagerExtra1, ThreeMetreWalkAtOneAndAHalfEndsInTheFirstFrameAfterTwoSeconds) {
  test::MoveModeGuard mode(false);
  Extra1Scene s;
  const Vector3 dest{0, 0, 3};
  s.Build({0, 0, 0}, {{"Go", {0, 0, 0}, dest}, {"Back", dest, {0, 0, 0}}},
          [](MoverManager& m) { m.moveSpeed = 1.5f; });
  ASSERT_TRUE(s.Activate("Go"));
  const float t0 = s.time();
  // 3 m at 1.5 m/s gives 2 s. The stop time is fixed when the walk starts, so the end depends on
  // the clock and not on the distance covered.
  EXPECT_FLOAT_EQ(s.spots["Go"]->MoveTime(), 2.0f);
  EXPECT_EQ(s.mgr->MoveStopTime(), t0 + 2.0f);
  EXPECT_EQ(test::FramesOf("ashioto_single"), std::vector<long>{s.frame()}) << "footsteps start with the walk";
  EXPECT_TRUE(s.snd->isMoving);
  EXPECT_TRUE(s.hider->enabled());
  // No frame cap is needed: once the time is past the stop time, the assertion inside leaves the
  // test if the move is still running.
  while (s.mgr->IsMoving()) {
    s.Step();
    // Strictly later than the stop time. A frame that falls exactly on it still belongs to the
    // walk.
    bool past = s.time() > s.mgr->MoveStopTime();
    ASSERT_EQ(s.mgr->IsMoving(), !past) << "at t - t0 = " << s.time() - t0;
    if (!past) {
      // The position is built up frame by frame and may miss by a rounding error, hence the small
      // tolerance. The frame that ends the walk is not covered here; after the loop the player
      // must stand exactly on the destination.
      EXPECT_LE(s.playerPos().z, dest.z + 1e-4f);
    }
  }
  EXPECT_GT(s.time() - t0, 2.0f);
  // The end may come at most one frame, 1/60 s, after the two seconds, plus a little for rounding.
  EXPECT_LE(s.time() - t0, 2.0f + 1.0f / 60.0f + 1e-4f);
  EXPECT_EQ(s.playerPos(), dest);
  EXPECT_FALSE(s.snd->isMoving) << "footsteps stop at the end";
  EXPECT_FALSE(s.hider->enabled());
  EXPECT_EQ(s.Shown(), Set{"Back"});
}

TEST(MoverManagerExtra1, DoorAndDisplayFlagsAndTeleport) {
  test::MoveModeGuard mode(true);
  Extra1Scene s;
  const Vector3 dest{2, 0, 1};
  s.Build({0, 0, 0}, {{"Go", {0, 0, 0}, dest}, {"Locked", {0, 0, 0}, {-2, 0, 2}, false},
                      {"BehindDoor", {0, 0, 0}, {0, 0, 3}}, {"Back", dest, {0, 0, 0}}});
  s.spots["BehindDoor"]->SetDoorFlgTrue();
  // The flags are changed after the first update, so the test runs the position pass itself before
  // it looks at the spots.
  s.mgr->SetActiveMoverSecondsByPosition();
  EXPECT_EQ(s.Shown(), Set{"Go"});
  s.spots["Locked"]->dispFlg = true;
  // Both spots get dispFlg true, but only Locked appears. For BehindDoor the door flag outweighs
  // the display flag.
  s.spots["BehindDoor"]->dispFlg = true;
  s.mgr->SetActiveMoverSecondsByPosition();
  EXPECT_EQ(s.Shown(), (Set{"Go", "Locked"})) << "a closed door keeps its spot hidden for good";

  ASSERT_TRUE(s.Activate("Go"));
  long start = s.frame();
  // Zero stands for no jump seen yet. A second change of position finds a frame number here and
  // fails the check in the loop.
  long jump = 0;
  Vector3 prev = s.playerPos();
  while (s.mgr->IsMoving() && s.frame() < start + 300) {
    s.Step();
    if (!(s.playerPos() == prev)) {
      EXPECT_EQ(jump, 0) << "one jump";
      jump = s.frame();
      EXPECT_EQ(s.playerPos(), dest);
    }
    prev = s.playerPos();
  }
  // About 60 frames of darkening and then the jump one frame later, which gives 61.
  EXPECT_NEAR(jump - start, 61, 1);
  EXPECT_EQ(test::FramesOf("shunkan_idou"), std::vector<long>{jump});
  EXPECT_TRUE(test::FramesOf("ashioto_single").empty());
  EXPECT_EQ(s.Shown(), Set{"Back"});
  s.mgr->SetActiveFalseMoverSeconds();
  EXPECT_EQ(s.Shown(), Set{});
}

// ------------------------------------------------------------------ extra stage 2 goal

using Extra2Scene = SpotScene<Extra2MoverManager, Extra2Mover, Extra2GoalSoundManager>;

TEST(Extra2MoverManager, YesButtonsOnlyAtTheLookout) {
  for (bool teleport : {true, false}) {
    SCOPED_TRACE(teleport ? "teleport" : "walk");
    test::MoveModeGuard mode(teleport);
    Extra2Scene s;
    GameObject *yes = nullptr, *yes2 = nullptr;
    // Compared with where the moves end: the buttons must appear on arrival here and stay hidden
    // on arrival at (15, 0, 4) and (14, 0, 2).
    const Vector3 lookout{18.5f, 0, 2};
    s.Build({14, 0, 2},
            {{"ToLookout", {14, 0, 2}, lookout, true, 2}, {"Away", lookout, {15, 0, 4}, false, 1},
             {"Return", {15, 0, 4}, {14, 0, 2}, true, 3}},
            [&](Extra2MoverManager& m) {
              // The buttons are created while the manager is being set up, so its fields are
              // filled before the first update.
              yes = content::CreateShape("YesBtn", nullptr, {.position = {19, 1.3f, 4}});
              yes2 = content::CreateShape("YesBtn2", nullptr, {.position = {18, 1.3f, 4}});
              m.yesBtn = yes;
              m.yesBtn2 = yes2;
              // Looked up by name because the rig and the sound manager were created earlier in
              // Build. Moving this setup ahead of them would find nothing.
              m.player = GameObject::Find("Player")->transform();
              m.soundManager = GameObject::Find("SoundManager")->GetComponent<Extra2GoalSoundManager>();
            });
    EXPECT_EQ(s.Shown(), Set{"ToLookout"});
    ASSERT_TRUE(s.Activate("ToLookout"));
    // Both buttons go away as soon as a move starts, whether or not it leads to the lookout, and
    // come back on arrival there.
    EXPECT_FALSE(yes->activeSelf());
    EXPECT_FALSE(yes2->activeSelf());
    if (!teleport) {
      // The value follows the spot's speed: 0.7 at speed 2 and 1.4 at speed 1. In both cases speed
      // times value is 1.4, so the length of a step stays the same.
      EXPECT_FLOAT_EQ(s.snd->ashiotoPlayKankaku, 0.7f) << "speed 2 steps fast";
      EXPECT_TRUE(s.snd->isMoving);
      EXPECT_EQ(test::FramesOf("ashioto_single").size(), 1u);
    }
    ASSERT_TRUE(s.FinishMove());
    EXPECT_EQ(s.playerPos(), lookout);
    EXPECT_TRUE(yes->activeSelf());
    EXPECT_TRUE(yes2->activeSelf());
    EXPECT_FALSE(s.snd->isMoving);
    // Away was built with dispFlg false and is shown all the same; for this manager the start
    // position decides.
    EXPECT_EQ(s.Shown(), Set{"Away"}) << "dispFlg is not consulted here";

    // About 4 m at speed 1, so this walk takes some four seconds, well inside the limit of
    // FinishMove.
    ASSERT_TRUE(s.Activate("Away"));
    EXPECT_FALSE(yes->activeSelf());
    if (!teleport) {
      EXPECT_FLOAT_EQ(s.snd->ashiotoPlayKankaku, 1.4f) << "speed 1 steps slowly";
    }
    ASSERT_TRUE(s.FinishMove());
    EXPECT_EQ(s.playerPos(), (Vector3{15, 0, 4}));
    EXPECT_FALSE(yes->activeSelf());
    EXPECT_FALSE(yes2->activeSelf());

    // Earlier walks have left footsteps in the log. Without this clear the check for silence on
    // the way back would fail.
    AudioLog::Clear();
    ASSERT_TRUE(s.Activate("Return"));
    if (!teleport) {
      // The move itself still runs at speed 3 and ends on its destination below; it just makes no
      // step sounds.
      EXPECT_FALSE(s.snd->isMoving) << "speed 3: the spot starts no footsteps";
      EXPECT_TRUE(test::FramesOf("ashioto_single").empty());
    }
    ASSERT_TRUE(s.FinishMove());
    EXPECT_EQ(s.playerPos(), (Vector3{14, 0, 2}));
    EXPECT_FALSE(yes->activeSelf());
  }
}

TEST(Extra2MoverManager, SpeedZeroMeansTwo) {
  test::MoveModeGuard mode(false);
  Extra2Scene s;
  // Speed 0 is the default of SpotDef too, so a spot built without a speed takes this path as
  // well. The buttons are left unset here, and the move has to start without them.
  s.Build({0, 0, 0}, {{"Go", {0, 0, 0}, {0, 0, 3}, true, 0}}, [](Extra2MoverManager& m) {
    m.player = GameObject::Find("Player")->transform();
    m.soundManager = GameObject::Find("SoundManager")->GetComponent<Extra2GoalSoundManager>();
  });
  ASSERT_TRUE(s.Activate("Go"));
  // 3 m at the substituted speed of 2 m/s gives 1.5 s. The field itself is overwritten too, so
  // code that reads moveSpeed later sees 2 and not 0.
  EXPECT_FLOAT_EQ(s.spots["Go"]->MoveTime(), 1.5f);
  EXPECT_FLOAT_EQ(s.spots["Go"]->moveSpeed, 2.0f);
}

// ------------------------------------------------------------------ extra stage 3

class FakeArrow : public Behaviour, public IYajirushiVisibility {
 public:
  // Starts out visible, so a false value later can only come from a call by one of the spots.
  bool visible = true;
  int calls = 0;
  void SetVisibleThisYajirushi(bool v) override {
    visible = v;
    ++calls;
  }
};

class FakeZebra : public Behaviour, public IZebraReadyToJumpOnTenboudai {
 public:
  // Set by the test in the middle of a move, to find out at which moment the spot asks for it.
  bool ready = false;
  bool IsZebraReadyToJumpOnTenboudai() const override { return ready; }
};

using Extra3Scene = SpotScene<MoverManagerForExtra3, MoverForExtra3, SoundManagerExtra3>;

TEST(MoverManagerForExtra3, DoorFlagHidesForGoodAndWalkEndsOnTheDestination) {
  test::MoveModeGuard mode(false);
  Extra3Scene s;
  const Vector3 dest{-4, 0, 1};
  // The destination lies in the negative x direction, so this walk covers the case of a falling
  // coordinate, with x as the axis of the larger change.
  s.Build({0, 0, 0}, {{"Go", {0, 0, 0}, dest}, {"Door", {0, 0, 0}, {0, 0, 3}}, {"Back", dest, {0, 0, 0}}},
          [](MoverManagerForExtra3& m) {
            m.moveSpeed = 3;
            m.speedBreakDist = 1;
            m.speedBreakVal = 3;
          });
  s.spots["Door"]->SetDoorFlgTrue();
  // Run by hand, as the door flag was set after the spots had been chosen in the first update.
  s.mgr->SetActiveMoverByPosition();
  EXPECT_EQ(s.Shown(), Set{"Go"}) << "on its start, displayable, but behind a closed door";

  ASSERT_TRUE(s.Activate("Go"));
  EXPECT_TRUE(s.snd->isMoving);
  // Read in the start frame, before any speeding up. The walk then has to rise from 2 to the
  // configured 3, which the check of top below confirms.
  EXPECT_EQ(s.mgr->MoveSpeedChanged(), 2.0f) << "walks start at 2";
  float top = 0;
  // The time limit ends the loop if the walk does not arrive; the position check after it then
  // reports the failure.
  while (s.mgr->IsMoving() && s.time() < 20) {
    s.Step();
    top = std::max(top, s.mgr->MoveSpeedChanged());
    // The player comes from x = 0 towards x = -4, so a value below the destination would mean an
    // overshoot.
    EXPECT_GE(s.playerPos().x, dest.x);
  }
  EXPECT_EQ(top, 3.0f);
  EXPECT_EQ(s.playerPos(), dest);
  EXPECT_FALSE(s.snd->isMoving);
  EXPECT_FALSE(s.hider->enabled());
  EXPECT_EQ(s.Shown(), Set{"Back"});
}

TEST(MoverManagerForExtra3, GoalSpotsDriveTheRideOnArrow) {
  for (bool teleport : {true, false}) {
    SCOPED_TRACE(teleport ? "teleport" : "walk");
    test::MoveModeGuard mode(teleport);
    Extra3Scene s;
    FakeArrow* arrow = nullptr;
    FakeZebra* zebra = nullptr;
    const Vector3 carrot{0, 0, 3}, stage{3, 0, 3};
    // The list of spots is empty because Build makes a single spot type per call and this test
    // needs two. The setup function creates the spots instead, still before the first update.
    s.Build<MoverForExtra3>({0, 0, 0}, {}, [&](MoverManagerForExtra3&) {
      GameObject* a = GameObject::Create("YajirushiToRideOnZebraInGoal");
      arrow = a->AddComponent<FakeArrow>();
      zebra = GameObject::Create("ZebraInGoal")->AddComponent<FakeZebra>();
      // Found by name because mgr is not assigned until AddComponent returns, and this code runs
      // inside that call.
      Transform* fm = GameObject::Find(Util::MOVER_MANAGER_NAME)->transform();
      auto* toCarrot = CreateSpotMarker("ToCarrot", fm, carrot)->AddComponent<MoverInGoalToCarrotForExtra3>(
          [&](MoverInGoalToCarrotForExtra3& m) {
            m.startPosition = {0, 0, 0};
            m.endPosition = carrot;
            m.yajirushiToRideOnZebraInGoal = arrow;
          });
      toCarrot->WireEventTrigger();
      auto* toStage = CreateSpotMarker("ToStage", fm, stage)->AddComponent<MoverInGoalToStageForExtra3>(
          [&](MoverInGoalToStageForExtra3& m) {
            m.startPosition = carrot;
            m.endPosition = stage;
            m.yajirushiToRideOnZebraInGoal = arrow;
            m.zebraManager = zebra;
          });
      toStage->WireEventTrigger();
      // The way back uses the same class as the way to the stage, so the zebra is asked on this
      // arrival too. Its marker shares the place of ToCarrot, which is hidden then because it
      // starts at the origin.
      auto* back = CreateSpotMarker("BackToCarrot", fm, carrot)->AddComponent<MoverInGoalToStageForExtra3>(
          [&](MoverInGoalToStageForExtra3& m) {
            m.startPosition = stage;
            m.endPosition = carrot;
            m.yajirushiToRideOnZebraInGoal = arrow;
            m.zebraManager = zebra;
          });
      back->WireEventTrigger();
      // Build did not create these spots, so they are entered by hand. Without the entries
      // Activate would throw and Shown would stay empty.
      s.spots["ToCarrot"] = toCarrot;
      s.spots["ToStage"] = toStage;
      s.spots["BackToCarrot"] = back;
    });
    EXPECT_EQ(s.Shown(), Set{"ToCarrot"});
    ASSERT_TRUE(s.Activate("ToCarrot"));
    EXPECT_FALSE(arrow->visible) << "hidden before the move starts";
    ASSERT_TRUE(s.FinishMove());
    ASSERT_TRUE(s.Activate("ToStage"));
    ASSERT_TRUE(s.FinishMove());
    EXPECT_EQ(s.playerPos(), stage);
    // Arrival alone does not bring the arrow back: ready is still false when this move ends.
    EXPECT_FALSE(arrow->visible) << "the zebra is not ready: the arrow stays hidden";
    ASSERT_TRUE(s.Activate("BackToCarrot"));
    // Changed after the move has started, so the arrow can appear only if the spot asks the zebra
    // on arrival and does not keep an answer from the start.
    zebra->ready = true;
    ASSERT_TRUE(s.FinishMove());
    EXPECT_TRUE(arrow->visible) << "shown on arrival once the zebra is ready";
    EXPECT_EQ(s.playerPos(), carrot);
  }
}

// ------------------------------------------------------------------ stage 1, second room

struct SecondRoom : test::SceneFixture {
  PlayerRig rig;
  Mover* mover = nullptr;
  SoundManager2nd* snd = nullptr;
  Renderer* quad = nullptr;
  // Markers and spots by name. Both kinds are in one map, so Active can compare everything that is
  // shown in a single set.
  std::map<std::string, GameObject*> objs;

  void Build() {
    LoadBuilt("second_room_mover_test", [this] {
      // Area 1 with x and height off zero on purpose: a move that wrote zeros instead of keeping x
      // and y would be caught by the position checks.
      rig = CreatePlayerRig({.position = {0.5f, 0.2f, 0}});
      quad = CreateBlackQuadForShunkanIdou(rig.camera->transform());
      GameObject* s = GameObject::Create("SoundManager");
      s->SetTag("SoundManager");
      s->AddComponent<AudioSource>();
      snd = s->AddComponent<SoundManager2nd>([](SoundManager2nd& m) {
        m.ashioto = test::NamedClip("ashioto");
        m.shunkan_idou = test::NamedClip("shunkan_idou");
      });
      GameObject* mv = GameObject::Create("Mover");
      mover = mv->AddComponent<Mover>([this](Mover& m) {
        // Despite the name of the field, it gets the transform of the whole player, whose position
        // the tests then read.
        m.cam = rig.player->transform();
        m.quadBlackForShunkanIdou = quad;
      });
      // type is a member function of Mover, such as SetMoveType12, which is tied to the marker and
      // chooses the route. The markers differ in nothing else but name, place and whether they are
      // shown at the start.
      auto marker = [&](const char* name, Vector3 pos, void (Mover::*type)(), bool active) {
        GameObject* go = content::CreateShape(name, nullptr, {.shape = content::Shape::Disc, .position = pos,
                                                              .collider = content::ColliderKind::Box});
        mover->WireMarker(go, type);
        go->SetActive(active);
        objs[name] = go;
      };
      // The room lies along z: area 2 at 7, area 1 at 0 and area 3 at -5. Mover1to3 and Mover3to1
      // share one place between areas 1 and 3, so just one of the two may be active or the gaze
      // could hit the wrong one.
      marker("Mover1to2", {0.5f, 0, 3}, &Mover::SetMoveType12, true);
      marker("Mover2to1", {0.5f, 0, 4}, &Mover::SetMoveType21, false);
      marker("Mover1to3", {0.5f, 0, -2}, &Mover::SetMoveType13, false);
      marker("Mover3to1", {0.5f, 0, -2}, &Mover::SetMoveType31, false);
      for (auto [name, pos, active] : {std::tuple{"Spot12", Vector3{2, 0, 3}, true},
                                       std::tuple{"Spot13", Vector3{2, 0, -2}, false}}) {
        GameObject* go = content::CreateEmpty(name, nullptr, pos);
        go->SetActive(active);
        objs[name] = go;
      }
      // The mover gets the same objects that the map holds, so what it shows and hides is what
      // Active reports. The map has to be filled first, since operator[] would otherwise hand over
      // null.
      mover->mover1to2 = objs["Mover1to2"];
      mover->mover2to1 = objs["Mover2to1"];
      mover->mover1to3 = objs["Mover1to3"];
      mover->mover3to1 = objs["Mover3to1"];
      mover->spot12 = objs["Spot12"];
      mover->spot13 = objs["Spot13"];
    });
    Step();
    AudioLog::Clear();
  }
  Set Active() const {
    Set out;
    for (auto& [n, g] : objs)
      if (g->activeSelf()) out.insert(n);
    return out;
  }
  Vector3 pos() const { return rig.player->transform()->position(); }
  // Gazes at the marker until the move starts, then waits for its end; the
  // time from start to arrival in seconds.
  float Go(const std::string& marker) {
    AimAt(objs.at(marker));
    // EXPECT instead of ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. After a failure the method carries on and returns a time that means little.
    EXPECT_TRUE(StepUntil([this] { return mover->IsMoving(); }, 3.0f)) << marker;
    float t0 = time();
    EXPECT_TRUE(StepUntil([this] { return !mover->IsMoving(); }, 10.0f)) << marker;
    return time() - t0;
  }
};

TEST(MoverSecondRoom, WalkFromAreaOneToTwoTakesThreeAndAHalfSeconds) {
  test::MoveModeGuard mode(false);
  SecondRoom r;
  r.Build();
  float t = r.Go("Mover1to2");
  // 7 m in 3.5 s is 2 m/s. One and a half frames of tolerance allow for the end falling on a frame
  // boundary.
  EXPECT_NEAR(t, 3.5f, 1.5f / 60.0f);
  EXPECT_EQ(r.pos(), (Vector3{0.5f, 0.2f, 7})) << "only z changes";
  EXPECT_EQ(test::FramesOf("ashioto").size(), 1u) << "one footstep sound at the start";
  EXPECT_EQ(r.Active(), (Set{"Spot12", "Mover2to1"}));
  EXPECT_NEAR(r.Go("Mover2to1"), 3.5f, 1.5f / 60.0f);
  EXPECT_EQ(r.pos(), (Vector3{0.5f, 0.2f, 0}));
}

TEST(MoverSecondRoom, RouteToAreaThreeOnlyAfterTheShutterOpens) {
  for (bool teleport : {false, true}) {
    SCOPED_TRACE(teleport ? "teleport" : "walk");
    test::MoveModeGuard mode(teleport);
    SecondRoom r;
    r.Build();
    // A full round trip while the shutter is closed shows that arriving in area 1 does not reveal
    // the route to area 3 by itself.
    r.Go("Mover1to2");
    r.Go("Mover2to1");
    EXPECT_EQ(r.Active(), (Set{"Spot12", "Mover1to2"})) << "the shutter is still closed";
    // Sets the flag without touching the markers. The test then makes another round trip and looks
    // at the markers after the next arrival in area 1.
    r.mover->SetShatterOpenFlgTrue();
    r.Go("Mover1to2");
    EXPECT_EQ(r.pos().z, 7.0f);
    r.Go("Mover2to1");
    EXPECT_EQ(r.Active(), (Set{"Spot12", "Mover1to2", "Spot13", "Mover1to3"}));
    float t = r.Go("Mover1to3");
    EXPECT_EQ(r.pos(), (Vector3{0.5f, 0.2f, -5}));
    EXPECT_EQ(r.Active(), (Set{"Spot13", "Mover3to1"}));
    if (!teleport) {
      // 5 m in 2.5 s, the same 2 m/s as on the way to area 2. A teleport does not depend on the
      // distance, so its time is not checked.
      EXPECT_NEAR(t, 2.5f, 1.5f / 60.0f);
    }
    r.Go("Mover3to1");
    EXPECT_EQ(r.pos(), (Vector3{0.5f, 0.2f, 0}));
    // Back in area 1, both routes are on offer, since the shutter stays open.
    EXPECT_EQ(r.Active(), (Set{"Spot12", "Mover1to2", "Spot13", "Mover1to3"}));
  }
}

// The shutter shows the 1-3 marker whenever it has finished, also while a
// move runs: gazing at it then carries the player to area 3 like any move,
// and every marker but those of area 3 is hidden on arrival.
TEST(MoverSecondRoom, MarkerGazedDuringAMoveTakesOverTheMove) {
  for (bool teleport : {false, true}) {
    SCOPED_TRACE(teleport ? "teleport" : "walk");
    test::MoveModeGuard mode(teleport);
    SecondRoom r;
    r.Build();
    r.AimAt(r.objs["Mover1to2"]);
    ASSERT_TRUE(r.StepUntil([&] { return r.mover->IsMoving(); }, 3.0f));
    // At 2 m/s the walk has covered about 0.6 m of its 7 m, so the first move is still far from
    // its end.
    r.StepSeconds(0.3f);
    // Stands in for the shutter: the flag for later arrivals, and the marker and spot switched on
    // at once, although the running move has hidden the others.
    r.mover->SetShatterOpenFlgTrue();
    r.objs["Mover1to3"]->SetActive(true);
    r.objs["Spot13"]->SetActive(true);
    // The player keeps the marker in view while carried along.
    for (int i = 0; i < 96; ++i) {
      // Aimed again in each frame because the player is being carried and the direction to the
      // marker changes. 96 frames are 1.6 s, enough to set off the marker; a walk is then 1.9 s
      // into its 3.5 s.
      r.AimAt(r.objs["Mover1to3"]);
      r.Step();
    }
    EXPECT_FALSE(r.objs["Mover1to3"]->activeSelf()) << "the new move hides the markers";
    ASSERT_TRUE(r.StepUntil([&] { return !r.mover->IsMoving(); }, 10.0f));
    // The end of the first route, z = 7, must not win over the new one. The player arrives in area
    // 3 with x and height unchanged.
    EXPECT_EQ(r.pos(), (Vector3{0.5f, 0.2f, -5}));
    EXPECT_EQ(r.Active(), (Set{"Spot13", "Mover3to1"}));
  }
}

TEST(MoverSecondRoom, TeleportChangesOnlyZInOneFrameWithTheSound) {
  test::MoveModeGuard mode(true);
  SecondRoom r;
  r.Build();
  r.AimAt(r.objs["Mover1to2"]);
  ASSERT_TRUE(r.StepUntil([&] { return r.mover->IsMoving(); }, 3.0f));
  EXPECT_EQ(r.Active(), Set{}) << "markers and spots hide during the move";
  long start = r.frame(), jump = 0;
  Vector3 prev = r.pos();
  // Holds the alpha of the frame before, as it is updated at the end of the loop. At the jump it
  // must be 1, so the view was black before the position changed.
  float prevAlpha = 0;
  while (r.mover->IsMoving() && r.frame() < start + 300) {
    r.Step();
    if (!(r.pos() == prev)) {
      EXPECT_EQ(jump, 0);
      jump = r.frame();
      EXPECT_EQ(prevAlpha, 1.0f);
    }
    prev = r.pos();
    prevAlpha = r.quad->sharedMaterial()->GetColor("_Color").a;
  }
  EXPECT_EQ(r.pos(), (Vector3{0.5f, 0.2f, 7}));
  EXPECT_EQ(test::FramesOf("shunkan_idou"), std::vector<long>{jump});
  EXPECT_TRUE(test::FramesOf("ashioto").empty());
  EXPECT_EQ(r.Active(), (Set{"Spot12", "Mover2to1"}));
  // After the loop this is the alpha of the frame that ended the move, so the view must be clear
  // again by then.
  EXPECT_EQ(prevAlpha, 0.0f);
}

TEST(MyPlayerConrtoller2nd, CarriesNothingAtStartAndNamesTheStageStart) {
  for (bool teleport : {true, false}) {
    test::MoveModeGuard mode(teleport);
    // Switched on before the scene is built, so that the start entry reaches the log, and switched
    // off after the first update because the setting outlasts this scene.
    SetAnalyticsLogging(true);
    test::LogCapture log;
    test::SceneFixture f;
    MyPlayerConrtoller2nd* pc = nullptr;
    f.LoadBuilt("player_2nd_test", [&] {
      pc = CreatePlayerRig({}).player->AddComponent<MyPlayerConrtoller2nd>();
    });
    f.Step();
    SetAnalyticsLogging(false);
    EXPECT_FALSE(pc->hasKey || pc->hasPaper || pc->hasDriver || pc->isUsingDriver);
    // The entry carries the move mode at the start of the stage, so the guard has to set the mode
    // before the first update.
    EXPECT_TRUE(log.Contains(teleport ? "START_1_2_TELEPORT" : "START_1_2_WALK")) << log.Joined();
  }
}

}  // namespace
