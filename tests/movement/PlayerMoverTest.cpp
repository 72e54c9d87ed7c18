// Spot-to-spot movement of the later rooms: which spots show, the teleport
// fade and jump, the walk's speed profile and arrival, the gaze hider, the hooks.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/Util.h"
#include "gaze/MyRaycaster.h"
#include "gaze/PlayerRig.h"
#include "movement/MoverManagerStage2SecondRoom.h"
#include "movement/MovementSceneParts.h"
#include "movement/PlayerMoverGeneral.h"
#include "movement/PlayerMoverManagerGeneral.h"
#include "movement/MovementTestSupport.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Rendering.h"
#include "sound/SoundManagerGeneral.h"
#include "support/Capture.h"
#include "support/SceneFixture.h"

using namespace mk;

namespace {

// While this is null, Hook records nothing. HooksRunInOrder points it at a local vector and sets
// it back to null before that vector goes out of scope, so no hook is left writing to a dead
// object.
std::vector<std::string>* g_hooks = nullptr;
// Appends the hook name and the current frame, for example "init@1", so that one comparison of
// strings checks both the order of the calls and the frames they fall in.
void Hook(const std::string& s) {
  if (g_hooks) g_hooks->push_back(s + "@" + std::to_string(Time::frameCount()));
}

class HookedManager : public PlayerMoverManagerGeneral {
 public:
  void InitProcess() override { Hook("init"); }
  void OnStartMovingProcess() override { Hook("onStart"); }
  void AfterFinishingMovingProcess() override { Hook("afterFinishing"); }
};

// The spot's name goes into the entry, so the log also tells which spot the manager called, as in
// "before:Go@" plus the frame.
class HookedSpot : public PlayerMoverGeneral {
 public:
  void ProcessBeforeStart() override { Hook("before:" + name()); }
  void ProcessAfterStop() override { Hook("after:" + name()); }
};

// One spot to build. dispFlg false makes a spot that is locked but still managed; active false
// switches its object off during the build, before the manager's first update, so the manager does
// not take it in.
struct SpotDef {
  std::string name;
  Vector3 from, to;
  bool dispFlg = true;
  bool active = true;
};

// Holds plain pointers into the loaded scene, set by Build. They are useful only after Build has
// run and while this fixture lives.
struct MoverScene : test::SceneFixture {
  PlayerRig rig;
  PlayerMoverManagerGeneral* mgr = nullptr;
  SoundManagerGeneral* snd = nullptr;
  Collider* hider = nullptr;
  Renderer* quad = nullptr;
  std::map<std::string, PlayerMoverGeneral*> spots;

  // Mgr and Spot can be replaced by subclasses, which is how the hook and panel tests run the same
  // scene with their own types. The pointers are kept as the base types, so a replacement has to
  // derive from them.
  template <class Mgr = PlayerMoverManagerGeneral, class Spot = PlayerMoverGeneral>
  void Build(Vector3 playerPos, const std::vector<SpotDef>& defs,
             std::function<void(PlayerMoverManagerGeneral&)> cfg = {}) {
    LoadBuilt("movement_test", [&, this] {
      rig = CreatePlayerRig({.position = playerPos});
      quad = CreateBlackQuadForShunkanIdou(rig.camera->transform());
      hider = CreateGazeHider(rig.camera->transform());
      GameObject* s = GameObject::Create("SoundManager");
      s->SetTag("SoundManager");
      s->AddComponent<AudioSource>();
      snd = s->AddComponent<SoundManagerGeneral>([](SoundManagerGeneral& m) {
        m.ashioto_single = test::NamedClip("ashioto_single");
        m.shunkan_idou = test::NamedClip("shunkan_idou");
      });
      GameObject* fm = GameObject::Create(Util::MOVER_MANAGER_NAME);
      fm->SetTag(Util::MOVER_MANAGER_TAG_NAME);
      mgr = fm->AddComponent<Mgr>([&](Mgr& m) {
        // The walk tests rest on these numbers: 2 is the top speed that the long walk has to
        // reach, and 1 is the braking distance that the 0.8 m walk stays below. Changing them
        // means working out the expected durations again.
        m.moveSpeed = 2;
        m.speedBreakDist = 1;
        m.speedBreakVal = 2;
        m.gazeHider = hider;
        m.quadBlackForShunkanIdou = quad;
        // Runs after the defaults above, so a test can override them, and before the first update,
        // so references set here are in place when the manager starts.
        if (cfg) cfg(m);
      });
      for (const SpotDef& d : defs) {
        // The marker stands at the spot's destination, not at its start: the player looks at the
        // place to go to.
        GameObject* go = CreateSpotMarker(d.name, fm->transform(), d.to);
        auto* sp = go->AddComponent<Spot>([&](Spot& p) {
          p.startPosition = d.from;
          p.endPosition = d.to;
          p.dispFlg = d.dispFlg;
        });
        sp->WireEventTrigger();
        // This has to happen inside the build. Switched off after the first Step, the spot would
        // already be among the managed ones, and the count of 4 in the first test would not hold.
        if (!d.active) go->SetActive(false);
        spots[d.name] = sp;
      }
    });
    // The first update chooses the spots to show. The audio log is cleared after it, so FramesOf
    // reports only sounds from the moves that follow.
    Step();
    AudioLog::Clear();
  }

  Vector3 playerPos() const { return rig.player->transform()->position(); }
  // Reads the fade from the quad's material: 0 is a clear view, 1 is fully black.
  float alpha() const { return quad->sharedMaterial()->GetColor("_Color").a; }
  std::set<std::string> Shown() const {
    std::set<std::string> out;
    // Goes through the test's own map rather than the manager's list, so a spot the manager does
    // not manage would be noticed too if it were shown.
    for (auto& [n, s] : spots)
      if (s->gameObject()->activeSelf()) out.insert(n);
    return out;
  }
  // Looks at the spot until its move starts.
  bool Activate(const std::string& name) {
    // at() throws on a misspelt spot name, where operator[] would add a null entry and crash
    // later. On success the scene is left in the very frame in which the move started, which
    // several tests use as their start frame.
    AimAt(spots.at(name)->gameObject());
    return StepUntil([this] { return mgr->IsMoving(); }, 3.0f);
  }
  bool FinishMove() {
    // The limit of 20 s turns a move that does not end into a false result instead of an endless
    // loop.
    return StepUntil([this] { return !mgr->IsMoving(); }, 20.0f);
  }
};

using Set = std::set<std::string>;

TEST(PlayerMoverGeneral, SpotsShowOnlyWherePlayerStandsAndWhenDisplayable) {
  {
    // The inner block destroys this scene before the next one is built, so the two fixtures do not
    // overlap.
    MoverScene s;
    s.Build({1, 0, 1}, {{"A", {0, 0, 0}, {0, 0, 3}}, {"B", {0, 0, 3}, {0, 0, 0}}});
    EXPECT_EQ(s.Shown(), Set{}) << "a player on no spot's start sees no spot";
  }
  MoverScene s;
  // One spot for each reason to be hidden: Locked by its flag, Sleeping by its inactive object,
  // Back by its distant start. NearlyHere starts 0.0001 m from the player, which already counts as
  // another place.
  s.Build({0, 0, 0}, {{"A", {0, 0, 0}, {0, 0, 3}},
                      {"Locked", {0, 0, 0}, {3, 0, 0}, false},
                      {"Sleeping", {0, 0, 0}, {-3, 0, 0}, true, false},
                      {"Back", {0, 0, 3}, {0, 0, 0}},
                      {"NearlyHere", {0, 0, 0.0001f}, {0, 0, 2}}});
  EXPECT_EQ(s.Shown(), Set{"A"});
  // Five spots are built and Sleeping is left out. Locked, Back and NearlyHere are hidden but
  // still managed, so they can show up later.
  EXPECT_EQ(s.mgr->Movers().size(), 4u) << "a spot inactive at start is never managed";

  // The locked spot stays hidden through moves away and back...
  ASSERT_TRUE(GeneralParam::isShunkanIdouMode);
  ASSERT_TRUE(s.Activate("A"));
  ASSERT_TRUE(s.FinishMove());
  EXPECT_EQ(s.Shown(), Set{"Back"});
  ASSERT_TRUE(s.Activate("Back"));
  ASSERT_TRUE(s.FinishMove());
  EXPECT_EQ(s.Shown(), Set{"A"});
  // ...until the room releases it.
  s.spots["Locked"]->dispFlg = true;
  // No move ends here to refresh the spots, so the test runs the pass itself after changing the
  // flag.
  s.mgr->SetActiveMoverByPosition();
  EXPECT_EQ(s.Shown(), (Set{"A", "Locked"}));
  s.mgr->SetActiveFalseMover();
  EXPECT_EQ(s.Shown(), Set{});
  // Sleeping starts at the player's place and has dispFlg true, so only its absence from the
  // managed spots keeps the following pass from showing it.
  s.spots["Sleeping"]->gameObject()->SetActive(false);
  s.mgr->SetActiveMoverByPosition();
  EXPECT_FALSE(s.spots["Sleeping"]->gameObject()->activeSelf());
}

TEST(PlayerMoverGeneral, TeleportJumpsInOneFrameOnceBlackWithTheSound) {
  test::MoveModeGuard mode(true);
  MoverScene s;
  const Vector3 dest{0.3f, 0, 4.1f};
  s.Build({0, 0, 0}, {{"Go", {0, 0, 0}, dest}, {"Back", dest, {0, 0, 0}}});
  EXPECT_EQ(s.alpha(), 0.0f) << "the quad is transparent at rest";
  ASSERT_TRUE(s.Activate("Go"));
  const long startFrame = s.frame();
  EXPECT_EQ(s.Shown(), Set{});
  EXPECT_TRUE(s.hider->enabled());

  // State after one frame. The first record is the start frame and has no hit, which is why the
  // loops over the records begin at 1.
  struct Rec { long frame; Vector3 pos; float alpha; Transform* hit; };
  std::vector<Rec> recs{{startFrame, s.playerPos(), s.alpha(), nullptr}};
  // The 400 frame cap is well above the roughly 120 frames of a teleport. If it is reached, the
  // assertion after the loop fails instead of the test hanging.
  while (s.mgr->IsMoving() && s.frame() < startFrame + 400) {
    s.Step();
    recs.push_back({s.frame(), s.playerPos(), s.alpha(), s.rig.raycaster->preHit()});
  }
  ASSERT_FALSE(s.mgr->IsMoving());

  std::vector<size_t> changed;
  for (size_t i = 1; i < recs.size(); ++i)
    if (!(recs[i].pos == recs[i - 1].pos)) changed.push_back(i);
  ASSERT_EQ(changed.size(), 1u) << "the position changes in exactly one frame";
  // The search for changes began at index 1, so j is at least 1 and recs[j - 1] exists.
  const size_t j = changed[0];
  EXPECT_EQ(recs[j].pos, dest);
  EXPECT_EQ(recs[j - 1].alpha, 1.0f) << "the view was fully black before the jump";
  EXPECT_EQ(recs[j].alpha, 1.0f) << "the jump frame leaves the alpha alone";
  // Full black may appear first in the record just before the jump. With j = 61, records 1 to 59
  // must be below 1, record 60 is black and record 61 has the new position.
  for (size_t i = 1; i + 1 < j; ++i) EXPECT_LT(recs[i].alpha, 1.0f) << "frame " << recs[i].frame;
  // Comparing with a list of one frame checks two things: the sound plays once, and it plays in
  // the jump frame.
  EXPECT_EQ(test::FramesOf("shunkan_idou"), std::vector<long>{recs[j].frame});
  EXPECT_TRUE(test::FramesOf("ashioto_single").empty());

  // One second down, one second back (60 frames each at 1/60 s, give or take one for rounding).
  long down = recs[j - 1].frame - startFrame;
  long back = recs.back().frame - recs[j].frame;
  EXPECT_NEAR(down, 60, 1);
  EXPECT_NEAR(back, 60, 1);
  // The last record is left out as well, because in the frame that ends the move the hider is
  // switched off again.
  for (size_t i = 1; i + 1 < recs.size(); ++i)
    EXPECT_EQ(recs[i].hit, s.hider->transform()) << "the gaze hider catches the gaze, frame " << recs[i].frame;

  EXPECT_EQ(s.alpha(), 0.0f);
  EXPECT_EQ(s.playerPos(), dest);
  EXPECT_FALSE(s.hider->enabled());
  EXPECT_EQ(s.Shown(), Set{"Back"});
  EXPECT_EQ(s.mgr->State(), PlayerMoverManagerGeneral::ST::WAIT);
}

TEST(PlayerMoverGeneral, ShortWalkNeverAccelerates) {
  test::MoveModeGuard mode(false);
  MoverScene s;
  // The whole way lies inside the braking distance, so the walk has no room to speed up and stays
  // at 1 m/s: 0.8 s, or 48 frames at 60 per second.
  const Vector3 dest{0, 0, 0.8f};  // shorter than speedBreakDist (1)
  s.Build({0, 0, 0}, {{"Go", {0, 0, 0}, dest}, {"Back", dest, {0, 0, 0}}});
  ASSERT_TRUE(s.Activate("Go"));
  int frames = 0;
  while (s.mgr->IsMoving() && frames < 600) {
    s.Step();
    ++frames;
    EXPECT_EQ(s.mgr->MoveSpeedChanged(), 1.0f) << "frame " << frames;
    // Checked after each frame, so an overshoot that is corrected on arrival would still fail.
    EXPECT_LE(s.playerPos().z, dest.z);
  }
  EXPECT_NEAR(frames, 48, 1) << "0.8 m at 1 m/s";
  EXPECT_EQ(s.playerPos(), dest);
  EXPECT_EQ(s.Shown(), Set{"Back"});
}

TEST(PlayerMoverGeneral, LongWalkAcceleratesBrakesAndStepsInTime) {
  test::MoveModeGuard mode(false);
  MoverScene s;
  const Vector3 dest{0, 0, 6};
  s.Build({0, 0, 0}, {{"Go", {0, 0, 0}, dest}, {"Back", dest, {0, 0, 0}}});
  ASSERT_TRUE(s.Activate("Go"));
  const long startFrame = s.frame();
  EXPECT_EQ(test::FramesOf("ashioto_single"), std::vector<long>{startFrame}) << "a step at once";
  EXPECT_TRUE(s.hider->enabled());

  float top = 0, prevSpeed = 1;
  bool braking = false;
  while (s.mgr->IsMoving() && s.frame() < startFrame + 600) {
    s.Step();
    float v = s.mgr->MoveSpeedChanged();
    top = std::max(top, v);
    EXPECT_LE(v, 2.0f);
    EXPECT_GE(v, 1.0f);
    // The first drop in speed sets braking for the rest of the walk. From then on a rise fails, so
    // the profile may go up, stay level and come down once.
    if (v < prevSpeed) braking = true;
    if (braking) {
      EXPECT_LE(v, prevSpeed) << "once braking, the speed only falls";
    }
    prevSpeed = v;
  }
  const long endFrame = s.frame();
  // Exact equality, so the speed has to be capped at moveSpeed and not merely come close to it.
  EXPECT_EQ(top, 2.0f);
  EXPECT_TRUE(braking);
  EXPECT_EQ(s.playerPos(), dest);
  EXPECT_FALSE(s.hider->enabled());
  EXPECT_FALSE(s.snd->ashiotoSeRepeat.isRepeating);
  // 1 -> 2 m/s over 0.5 s (0.75 m), 4.25 m at 2 m/s, braking to 1 m/s over the
  // last metre takes 0.5 s (0.75 m), then 0.25 m at 1 m/s: 3.375 s.
  EXPECT_NEAR((endFrame - startFrame) / 60.0, 3.375, 0.05);

  auto steps = test::FramesOf("ashioto_single");
  // A walk of 3.375 s is about 202 frames, so steps fall near frames 0, 36, 72, 108, 144 and 180.
  // Asking for five leaves a margin, and stopping here protects the back() call below from an
  // empty list.
  ASSERT_GE(steps.size(), 5u);
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_NEAR(steps[i] - steps[i - 1], 36, 1) << "every 0.6 s";
  EXPECT_LE(steps.back(), endFrame);
  // Two seconds are longer than three step intervals, so a repeat that was still running would add
  // to the count.
  s.StepSeconds(2);
  EXPECT_EQ(test::FramesOf("ashioto_single").size(), steps.size()) << "no step after arrival";
}

// Moves in every direction and in both modes end exactly on the destination
// with the destination's spots shown; equal |x| and |z| is a z move.
TEST(PlayerMoverGeneral, EveryMoveEndsExactlyOnTheDestinationWithItsSpots) {
  using MT = PlayerMoverManagerGeneral;
  // moveType follows the axis with the larger change and its sign. For (1.1, 0, -3) that is z with
  // a minus; for (0.7, 0.2, 0.3) it is x with a plus, as the height plays no part.
  struct Case { Vector3 dest; int moveType; };
  const Case cases[] = {
      {{3, 0, 1}, MT::MOVE_TYPE_X_PLUS_VALUE},  {{-3, 0, 1.3f}, MT::MOVE_TYPE_X_MINUS_VALUE},
      {{1, 0, 3}, MT::MOVE_TYPE_Z_PLUS_VALUE},  {{1.1f, 0, -3}, MT::MOVE_TYPE_Z_MINUS_VALUE},
      {{2, 0, 2}, MT::MOVE_TYPE_Z_PLUS_VALUE},  {{-2, 0, -2}, MT::MOVE_TYPE_Z_MINUS_VALUE},
      {{2.5f, 0, -2.5f}, MT::MOVE_TYPE_Z_MINUS_VALUE}, {{0.7f, 0.2f, 0.3f}, MT::MOVE_TYPE_X_PLUS_VALUE},
  };
  for (bool teleport : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE((teleport ? "teleport to " : "walk to ") + std::to_string(c.dest.x) + "," +
                   std::to_string(c.dest.z));
      // Declared before the scene, so the mode is set before the spots exist and is restored after
      // the scene is gone, at the end of each pass.
      test::MoveModeGuard mode(teleport);
      MoverScene s;
      // Elsewhere shares the destination of Go and therefore its marker position, but starts at
      // another place and must stay hidden. LockedOnward starts at the destination and is held
      // back by its flag.
      s.Build({0, 0, 0}, {{"Go", {0, 0, 0}, c.dest},
                          {"Back", c.dest, {0, 0, 0}},
                          {"Onward", c.dest, {5, 0, 5}},
                          {"LockedOnward", c.dest, {-5, 0, 5}, false},
                          {"Elsewhere", {9, 0, 9}, c.dest}});
      ASSERT_TRUE(s.Activate("Go"));
      EXPECT_EQ(s.mgr->MoveType(), c.moveType);
      ASSERT_TRUE(s.FinishMove());
      EXPECT_EQ(s.playerPos(), c.dest);
      EXPECT_EQ(s.Shown(), (Set{"Back", "Onward"}));
    }
  }
}

TEST(PlayerMoverGeneral, HooksRunInOrder) {
  for (bool teleport : {true, false}) {
    SCOPED_TRACE(teleport ? "teleport" : "walk");
    test::MoveModeGuard mode(teleport);
    std::vector<std::string> hooks;
    g_hooks = &hooks;
    {
      // The inner block ends the scene while g_hooks still points at a live vector.
      MoverScene s;
      s.Build<HookedManager, HookedSpot>({0, 0, 0}, {{"Go", {0, 0, 0}, {0, 0, 2}}});
      ASSERT_EQ(hooks.size(), 1u);
      EXPECT_EQ(hooks[0], "init@1") << "InitProcess once, in the first update";
      ASSERT_TRUE(s.Activate("Go"));
      long start = s.frame();
      ASSERT_TRUE(s.FinishMove());
      long end = s.frame();
      s.StepSeconds(0.5f);
      // At both ends the spot's hook comes before the manager's, in the same frame. The half
      // second waited above shows that no hook runs a second time.
      std::vector<std::string> want{"init@1", "before:Go@" + std::to_string(start), "onStart@" + std::to_string(start),
                                    "after:Go@" + std::to_string(end), "afterFinishing@" + std::to_string(end)};
      EXPECT_EQ(hooks, want);
    }
    g_hooks = nullptr;
  }
}

// Scene data the arrival test cannot handle (no x or z change) must not leave
// the player drifting with every spot hidden.
TEST(PlayerMoverGeneral, WalkWithoutXOrZChangeStillEnds) {
  test::MoveModeGuard mode(false);
  // The first destination changes the height alone, the second changes nothing. Both give the
  // arrival test no direction to work with.
  for (Vector3 dest : {Vector3{0, 1.5f, 0}, Vector3{0, 0, 0}}) {
    SCOPED_TRACE(std::to_string(dest.y));
    test::LogCapture log;
    MoverScene s;
    s.Build({0, 0, 0}, {{"Go", {0, 0, 0}, dest}, {"Onward", dest, {0, 0, 2}}});
    ASSERT_TRUE(s.Activate("Go"));
    EXPECT_TRUE(log.Contains("no x or z change"));
    ASSERT_TRUE(s.StepUntil([&] { return !s.mgr->IsMoving(); }, 3.0f));
    EXPECT_EQ(s.playerPos(), dest);
    EXPECT_FALSE(s.hider->enabled());
    // Checks this one spot instead of the whole set: with the destination at the origin the player
    // also stands on the start of Go, so the two cases need not show the same spots.
    EXPECT_TRUE(s.spots["Onward"]->gameObject()->activeSelf());
  }
}

// The move mode switched while a move runs (a menu, a script): the move
// finishes the way it started, on the destination, with the view clear.
TEST(PlayerMoverGeneral, ModeSwitchedMidMoveFinishesTheMoveAsStarted) {
  for (bool startTeleport : {true, false}) {
    SCOPED_TRACE(startTeleport ? "teleport, then walk mode" : "walk, then teleport mode");
    test::MoveModeGuard mode(startTeleport);
    MoverScene s;
    const Vector3 dest{0, 0, 3};
    s.Build({0, 0, 0}, {{"Go", {0, 0, 0}, dest}, {"Back", dest, {0, 0, 0}}});
    ASSERT_TRUE(s.Activate("Go"));
    // Half a second is inside both kinds of move: the fade to black takes one second, and 3 m at
    // no more than 2 m/s takes at least 1.5 s.
    s.StepSeconds(0.5f);
    GeneralParam::isShunkanIdouMode = !startTeleport;
    ASSERT_TRUE(s.StepUntil([&] { return !s.mgr->IsMoving(); }, 5.0f));
    EXPECT_EQ(s.playerPos(), dest);
    // A teleport that turned into a walk halfway would leave the view partly black. The sound
    // count below tells which kind of move was really finished.
    EXPECT_EQ(s.alpha(), 0.0f);
    EXPECT_EQ(s.Shown(), Set{"Back"});
    EXPECT_EQ(test::FramesOf("shunkan_idou").size(), startTeleport ? 1u : 0u);
  }
}

// The room's input panels as the manager sees them: each takes gaze input
// only while the player stands at its place.
class PlacedPanel : public Behaviour, public IRaycastTargetByPosition {
 public:
  Vector3 place;
  bool takesGaze = true;
  // Counts the calls, since takesGaze alone cannot tell one switch-off from several.
  int offCalls = 0;
  void SetRaycastTargetFalse() override {
    takesGaze = false;
    ++offCalls;
  }
  // Switches on when the place matches but does not switch off when it differs. The manager
  // therefore has to call SetRaycastTargetFalse first, or the panel of the old place would stay
  // on.
  void SetRaycastTargetTrueByPosition(Vector3 p) override {
    if (p == place) takesGaze = true;
  }
};

TEST(PlayerMoverGeneral, Stage2SecondRoomPanelsTakeGazeOnlyWhereThePlayerStands) {
  for (bool teleport : {true, false}) {
    SCOPED_TRACE(teleport ? "teleport" : "walk");
    test::MoveModeGuard mode(teleport);
    const Vector3 fruitPlace{0, 0, 0}, letterPlace{0, 0, 3};
    PlacedPanel *fruit = nullptr, *letter = nullptr;
    MoverScene s;
    s.Build<MoverManagerStage2SecondRoom>(
        fruitPlace, {{"Go", fruitPlace, letterPlace}, {"Back", letterPlace, fruitPlace}},
        [&](PlayerMoverManagerGeneral& m) {
          // The cast holds because Build was called with this manager type just above.
          auto& room = static_cast<MoverManagerStage2SecondRoom&>(m);
          GameObject* panels = GameObject::Create("Panels");
          fruit = panels->AddComponent<PlacedPanel>([&](PlacedPanel& p) { p.place = fruitPlace; });
          letter = panels->AddComponent<PlacedPanel>([&](PlacedPanel& p) { p.place = letterPlace; });
          room.fruitInputManager = fruit;
          room.partOfLetterInputManager = letter;
        });
    // First update: both off, then the one where the player stands back on.
    EXPECT_TRUE(fruit->takesGaze);
    // The panel was built with takesGaze true, so false here proves that the first update switched
    // it off.
    EXPECT_FALSE(letter->takesGaze);
    EXPECT_EQ(letter->offCalls, 1);

    ASSERT_TRUE(s.Activate("Go"));
    EXPECT_FALSE(fruit->takesGaze) << "no panel takes gaze while a move runs";
    EXPECT_FALSE(letter->takesGaze);
    ASSERT_TRUE(s.FinishMove());
    EXPECT_FALSE(fruit->takesGaze);
    EXPECT_TRUE(letter->takesGaze) << "the panel of the new place takes gaze on arrival";
  }
}

}  // namespace
