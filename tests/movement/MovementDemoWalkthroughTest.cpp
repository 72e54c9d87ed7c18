// "movement_demo" played through in both modes: every place, the locked
// spot behind the gate, the mode sign, and every shown spot in reach of the gaze.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/sound/SoundBank.h"
#include "core/GeneralParam.h"
#include "movement/MovementTestSupport.h"
#include "movement/PlayerMoverGeneral.h"
#include "movement/PlayerMoverManagerGeneral.h"
#include "movement/demo/MovementDemoProps.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/UI.h"
#include "support/SceneFixture.h"

using namespace mk;

namespace {

using Set = std::set<std::string>;

struct Demo : test::SceneFixture {
  PlayerMoverManagerGeneral* mgr = nullptr;

  void Open() {
    ASSERT_TRUE(Load("movement_demo"));
    Step();
    mgr = PlayerMoverManagerGeneral::GetMoverManagerGeneral();
    ASSERT_NE(mgr, nullptr);
  }
  Vector3 pos() const { return GameObject::Find("Player")->transform()->position(); }
  Set Shown() const {
    Set out;
    for (auto& m : mgr->Movers())
      if (m && m->gameObject()->activeSelf()) out.insert(m->name());
    return out;
  }
  // Every shown spot is hit first by a gaze ray from the eye.
  void ExpectShownSpotsInReach() {
    Vector3 eye = GameObject::FindWithTag("MainCamera")->transform()->position();
    for (auto& m : mgr->Movers()) {
      if (!m || !m->gameObject()->activeSelf()) continue;
      Vector3 c = m->GetComponent<Collider>()->bounds().center;
      RaycastHit hit;
      ASSERT_TRUE(Physics::Raycast(eye, (c - eye).normalized(), hit, 10.0f)) << m->name();
      EXPECT_EQ(hit.transform()->gameObject(), m->gameObject()) << m->name() << " is hidden behind something";
    }
  }
  void Go(const std::string& spot, Vector3 dest) {
    SCOPED_TRACE(spot);
    GameObject* go = GameObject::Find(spot);
    ASSERT_NE(go, nullptr) << "not shown";
    AimAt(go);
    ASSERT_TRUE(StepUntil([this] { return mgr->IsMoving(); }, 2.5f));
    ASSERT_TRUE(StepUntil([this] { return !mgr->IsMoving(); }, 10.0f));
    EXPECT_EQ(pos(), dest);
    ExpectShownSpotsInReach();
  }
};

TEST(MovementDemo, WalkthroughInBothModes) {
  for (bool teleport : {true, false}) {
    SCOPED_TRACE(teleport ? "teleport" : "walk");
    test::MoveModeGuard mode(teleport);
    Demo d;
    d.Open();
    GeneralParam::isShunkanIdouMode = teleport;  // the builder took the saved mode; the test picks its own
    d.Step();
    EXPECT_EQ(d.pos(), (Vector3{0, 0, 0}));
    EXPECT_EQ(d.Shown(), Set{"Spot P0-P1"});
    d.ExpectShownSpotsInReach();
    AudioLog::Clear();

    const Vector3 P0{0, 0, 0}, P1{0, 0, 4}, P2{3.5f, 0, 4.8f}, P3{-3.2f, 0, 5.2f}, P4{1.0f, 0, 7.5f};
    d.Go("Spot P0-P1", P1);
    EXPECT_EQ(d.Shown(), (Set{"Spot P1-P0", "Spot P1-P2", "Spot P1-P3"})) << "the gate keeps P4 locked";
    d.Go("Spot P1-P2", P2);
    EXPECT_EQ(d.Shown(), (Set{"Spot P2-P1", "Spot P2-P0"}));
    d.Go("Spot P2-P1", P1);

    // The gate switch releases the spot behind the gate.
    GameObject* sw = d.Find("GateSwitch");
    d.AimAt(sw);
    d.StepSeconds(1.6f);
    EXPECT_TRUE(sw->GetComponent<MovementDemoGateSwitch>()->IsOpened());
    EXPECT_FALSE(d.Find("GateBar"));
    EXPECT_EQ(d.Shown(), (Set{"Spot P1-P0", "Spot P1-P2", "Spot P1-P3", "Spot P1-P4"}));
    d.Go("Spot P1-P4", P4);
    EXPECT_EQ(d.Shown(), Set{"Spot P4-P1"});
    d.Go("Spot P4-P1", P1);
    d.Go("Spot P1-P3", P3);
    d.Go("Spot P3-P0", P0);
    EXPECT_EQ(d.Shown(), Set{"Spot P0-P1"});

    // The sounds of the mode, when the bank has them.
    if (SoundBank::Has("shunkan_idou") && SoundBank::Has("ashioto_single")) {
      EXPECT_EQ(test::FramesOf("shunkan_idou").size(), teleport ? 7u : 0u);
      EXPECT_EQ(test::FramesOf("ashioto_single").empty(), teleport);
    }
  }
}

TEST(MovementDemo, ModeSignSwapsTheMoveMode) {
  test::MoveModeGuard mode(true);
  Demo d;
  d.Open();
  GeneralParam::isShunkanIdouMode = true;
  d.Step();
  Text* label = d.Find("ModeSignText")->GetComponent<Text>();
  EXPECT_EQ(label->text, MovementDemoModeSign::ModeText(true));
  d.AimAt("ModeSign");
  d.StepSeconds(1.6f);
  EXPECT_FALSE(GeneralParam::isShunkanIdouMode);
  EXPECT_EQ(label->text, MovementDemoModeSign::ModeText(false));
  d.StepSeconds(2.0f);
  EXPECT_FALSE(GeneralParam::isShunkanIdouMode) << "holding the gaze swaps once";
  d.LookAway();
  d.Step();
  d.AimAt("ModeSign");
  d.StepSeconds(1.6f);
  EXPECT_TRUE(GeneralParam::isShunkanIdouMode);
  // The next move uses the chosen mode: a teleport keeps the player still for a second.
  d.AimAt("Spot P0-P1");
  ASSERT_TRUE(d.StepUntil([&] { return d.mgr->IsMoving(); }, 2.5f));
  d.StepSeconds(0.5f);
  EXPECT_EQ(d.pos(), (Vector3{0, 0, 0}));
}

// A player who keeps the head still after a move is not carried on: the
// head then looks past the new place, never at one of its spots.
TEST(MovementDemo, HeadHeldStillAfterAMoveStartsNoOtherMove) {
  test::MoveModeGuard mode(true);
  Demo d;
  d.Open();
  GeneralParam::isShunkanIdouMode = true;
  Transform* player = d.Find("Player")->transform();
  std::vector<PlayerMoverGeneral*> all;
  for (auto& m : d.mgr->Movers()) all.push_back(m.get());
  for (PlayerMoverGeneral* spot : all) {
    SCOPED_TRACE(spot->name());
    spot->dispFlg = true;
    player->SetPosition(spot->startPosition);
    d.mgr->SetActiveMoverByPosition();
    d.Step();
    ASSERT_TRUE(spot->gameObject()->activeSelf());
    d.ExpectShownSpotsInReach();
    d.AimAt(spot->gameObject());
    ASSERT_TRUE(d.StepUntil([&] { return d.mgr->IsMoving(); }, 2.5f));
    ASSERT_TRUE(d.StepUntil([&] { return !d.mgr->IsMoving(); }, 10.0f));
    d.StepSeconds(2.5f);
    EXPECT_FALSE(d.mgr->IsMoving());
    EXPECT_EQ(d.pos(), spot->endPosition);
  }
}

}  // namespace
