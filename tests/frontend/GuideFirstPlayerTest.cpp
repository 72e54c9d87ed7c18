/*
 * Checks which room button the start scene highlights for a new player and how that highlight
 * pulses. A test sets cleared flags through DataManager, opens the scene, and reads the state,
 * button and colours that GuideFirstPlayer has chosen from those flags. The flags have to be in
 * place before the scene opens. The expected colours and sizes are worked out again here from the
 * game time, so a comparison holds only for the frame in which the guide computed its pulse.
 */
#include "frontend/GuideFirstPlayer.h"

#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "frontend/StartTestSupport.h"

using namespace mk;
using mk::test::StartSceneTest;
using ST = GuideFirstPlayer::ST;

namespace {

// A null button means that no room is highlighted, so the button check is skipped.
struct GuideCase {
  const char* name;
  std::function<void()> setFlags;
  ST expected;
  const char* button;
};

// Sets the flags of the first so many rooms in playing order. The conditions are not exclusive: 3
// also sets the flags for 1 and 2, as a player who got that far would have them.
void ClearUpTo(int rooms) {
  if (rooms >= 1) DataManager::SetHasCleared_1_1();
  if (rooms >= 2) DataManager::SetHasCleared();
  if (rooms >= 3) DataManager::SetHasCleared_2_1();
  if (rooms >= 4) DataManager::SetHasCleared_2_2();
  if (rooms >= 5) DataManager::SetHasClearedStage(3, 1);
  if (rooms >= 6) DataManager::SetHasClearedStage(3, 2);
}

TEST(GuideFirstPlayer, ThePulsingRoomIsTheFirstUnclearedOne) {
  const std::vector<GuideCase> cases = {
      {"fresh install", [] {}, ST::STAGE_1_1, "Btn_1_1"},
      {"first room", [] { ClearUpTo(1); }, ST::STAGE_1_2, "Btn_1_2"},
      {"stage 1", [] { ClearUpTo(2); }, ST::STAGE_2_1, "Btn_2_1"},
      {"stage 2 first room", [] { ClearUpTo(3); }, ST::STAGE_2_2, "Btn_2_2"},
      {"stage 2", [] { ClearUpTo(4); }, ST::STAGE_3_1, "Btn_3_1"},
      {"stage 3 first room", [] { ClearUpTo(5); }, ST::STAGE_3_2, "Btn_3_2"},
      {"all six rooms", [] { ClearUpTo(6); }, ST::ALL_CLEARED, nullptr},
      // Stage 1 cleared but the first-room flag missing: back to the first room.
      {"stage 1 without its first-room flag",
       [] {
         DataManager::SetHasCleared();
         DataManager::SetHasCleared_2_1();
       },
       ST::STAGE_1_1, "Btn_1_1"},
  };
  for (const GuideCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case, made before its flags are set. The last case relies on this: it
    // needs the first-room flag unset, although earlier cases have set it.
    StartSceneTest t;
    c.setFlags();
    t.Open();
    auto* guide = World::Current().FindObjectOfType<GuideFirstPlayer>();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->stateValue(), c.expected);
    if (c.button) {
      ASSERT_NE(guide->stageButtonImage(), nullptr);
      EXPECT_EQ(guide->stageButtonImage()->gameObject()->name(), c.button);
    }
  }
}

// The mix the guide must show at game time `now` for the given colours.
Color ImgAt(const GuideFirstPlayer::ColorInfo& ci, float now) {
  // The squared cosine runs between 0 and 1, so the mix stays between the two colours. It repeats
  // every pi / 3, about 1.05 seconds, and gives the pure first colour at time 0.
  float a = std::cos(now * 3) * std::cos(now * 3);
  return ci.imgColor1 * a + ci.imgColor2 * (1 - a);
}
Color TxtAt(const GuideFirstPlayer::ColorInfo& ci, float now) {
  // The labels use a faster rate than the images, repeating about every 0.87 seconds, so the two
  // drift against each other and need separate formulas.
  float b = std::cos(now * 3.6f) * std::cos(now * 3.6f);
  return ci.txtColor1 * b + ci.txtColor2 * (1 - b);
}
void ExpectNear(Color got, Color want) {
  EXPECT_NEAR(got.r, want.r, 1e-4f);
  EXPECT_NEAR(got.g, want.g, 1e-4f);
  EXPECT_NEAR(got.b, want.b, 1e-4f);
  EXPECT_NEAR(got.a, want.a, 1e-4f);
}

TEST(GuideFirstPlayer, FreshInstallPulsesStartFirstRoomAndBothGogglesButtonsInWhiteGreyBlackYellow) {
  StartSceneTest t;
  t.Open();
  auto* guide = World::Current().FindObjectOfType<GuideFirstPlayer>();
  const auto& ci = guide->colorInfoValue();
  ExpectNear(ci.imgColor1, Color(1, 1, 1, 1));
  ExpectNear(ci.imgColor2, Color(0.5f, 0.5f, 0.5f, 1));
  ExpectNear(ci.txtColor1, Color(0, 0, 0, 1));
  ExpectNear(ci.txtColor2, Color(1, 235 / 255.0f, 4 / 255.0f, 1));

  // Step to a frame where the pulse was just computed (every third frame).
  Image* start = t.Obj("BtnStart")->GetComponent<Image>();
  // The colour before the pulse is remembered so that the first change can be caught and its exact
  // time kept. Comparing in a later frame would use a time for which the guide has not computed a
  // colour.
  Color last = start->color;
  float when = 0;
  ASSERT_TRUE(t.f.StepUntil([&] {
    if (start->color == last) return false;
    when = t.f.time();
    return true;
  }, 1.0f));
  ExpectNear(start->color, ImgAt(ci, when));
  ExpectNear(t.Label("BtnStart/Text")->color, TxtAt(ci, when));
  // The size has a third rate of its own and moves between 1 and 1.2.
  float c = std::cos(when * 4.2f) * std::cos(when * 4.2f);
  EXPECT_NEAR(start->transform()->localScale().x, 1 + 0.2f * c, 1e-4f);
  // The stage panel is hidden: its button is read through the guide.
  ExpectNear(guide->stageButtonImage()->color, ImgAt(ci, when));
  // The goggles buttons get the colours but keep their size.
  GameObject* selectVr = nullptr;
  for (auto& go : World::Current().objects())
    if (go->name() == "BtnWithGoggle") selectVr = go.get();
  // If several objects carry the name, the loop has kept the last one.
  ASSERT_NE(selectVr, nullptr);
  ExpectNear(selectVr->GetComponent<Image>()->color, ImgAt(ci, when));
  EXPECT_EQ(selectVr->transform()->localScale(), Vector3(1, 1, 1));
}

TEST(GuideFirstPlayer, StageTwoIsPaleGreenAndBrownWithGreenLabelsAndGogglesButtonsStayPlain) {
  StartSceneTest t;
  // Two rooms cleared means that all of stage 1 is done, so the guide takes the colours of stage
  // 2.
  ClearUpTo(2);
  t.Open();
  auto* guide = World::Current().FindObjectOfType<GuideFirstPlayer>();
  const auto& ci = guide->colorInfoValue();
  ExpectNear(ci.imgColor1, Color(200 / 255.0f, 1, 200 / 255.0f, 1));
  ExpectNear(ci.imgColor2, Color(180 / 255.0f, 170 / 255.0f, 160 / 255.0f, 1));
  ExpectNear(ci.txtColor2, Color(0, 1, 0, 1));
  t.f.StepSeconds(1.0f);
  for (auto& go : World::Current().objects())
    if (go->name() == "BtnWithGoggle") {
      EXPECT_EQ(go->GetComponent<Image>()->color, Color::white());
    }
}

TEST(GuideFirstPlayer, AllClearedLeavesButtonsAsTheSceneMadeThem) {
  StartSceneTest t;
  ClearUpTo(6);
  t.Open();
  // Two seconds is well past the delay before the pulse, so a guide that was still active would
  // have changed the button by now.
  t.f.StepSeconds(2.0f);
  Image* start = t.Obj("BtnStart")->GetComponent<Image>();
  EXPECT_EQ(start->color, Color::white());
  EXPECT_EQ(start->transform()->localScale(), Vector3(1, 1, 1));
}

TEST(GuideFirstPlayer, PulseWaitsOneSecondAfterStart) {
  StartSceneTest t;
  t.f.Load(SceneNames::Start);
  // Just short of the one-second delay; the further 0.3 s takes the time to about 1.2 s, after
  // which the button must have changed its size.
  t.f.StepSeconds(0.9f);
  Image* start = t.Obj("BtnStart")->GetComponent<Image>();
  EXPECT_EQ(start->color, Color::white());
  t.f.StepSeconds(0.3f);
  EXPECT_NE(start->transform()->localScale(), Vector3(1, 1, 1));
}

}  // namespace
