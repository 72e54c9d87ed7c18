// The end panel of the main stages, played in the "goal" scene itself.
#include <gtest/gtest.h>

#include "core/SceneCatalogue.h"
#include "core/StrUtil.h"
#include "ending/EndGame.h"
#include "ending/FadeAlpha.h"
#include "ending/EndingTestSupport.h"
#include "gaze/MyReticle2.h"
#include "platform/engine/Physics.h"
#include "platform/engine/UI.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/services/Paths.h"
#include "support/Capture.h"

using namespace mk;

namespace {

// Holds what a test needs to play the goal scene. Members are destroyed in reverse order, so the
// scene fixture goes before the temporary data directory, and the pointers into the scene are
// valid only after LoadGoal.
class EndGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallSceneCatalogue();
    // The language is global and the panel text test ends on Japanese, so it is set again before
    // each test.
    Application::SetSystemLanguage(SystemLanguage::English);
    GeneralParam::isShunkanIdouMode = true;
  }
  void TearDown() override { SetAnalyticsLogging(false); }

  void LoadGoal() {
    ASSERT_TRUE(f.Load(SceneNames::Goal));
    // One frame lets the start hooks run before a test touches the panel.
    f.Step();
    end = f.FindBehaviour<EndGame>();
    ASSERT_NE(end, nullptr);
    reticle = f.FindBehaviour<MyReticle2>();
  }
  float BlackAlpha() const { return fade::Alpha(end->imgBlackOut->GetMaterial()); }

  ScopedTempDataDir data;
  test::SceneFixture f;
  EndGame* end = nullptr;
  MyReticle2* reticle = nullptr;
};

TEST_F(EndGameTest, StartSetsThePanelTexts) {
  for (auto lang : {SystemLanguage::English, SystemLanguage::Japanese}) {
    // The panel sets its texts when it starts, so each language gets a fresh load, with the
    // language set beforehand.
    test::SceneFixture g;
    Application::SetSystemLanguage(lang);
    ASSERT_TRUE(g.Load(SceneNames::Goal));
    g.Step();
    auto* e = g.FindBehaviour<EndGame>();
    EXPECT_EQ(e->endText->text, StrUtil::GetEndGameStr());
    EXPECT_EQ(e->yesText->text, StrUtil::GetEndYesStr());
    EXPECT_EQ(e->yesText->text, lang == SystemLanguage::Japanese ? "終了" : "Yes");
    EXPECT_TRUE(e->countDownText->text.empty());
  }
}

TEST_F(EndGameTest, LookingAwayAtTwoClearsTheCountAndLookingBackStartsAtFive) {
  LoadGoal();
  f.AimAt("YesButton");
  f.Step();
  EXPECT_EQ(end->countDownText->text, "5");
  EXPECT_FLOAT_EQ(reticle->reticleProgressTimeSpan, 5.0f);
  // The count shows the seconds left, rounded up: 3.95 s left reads "4", and after 2 s more 1.95 s
  // left reads "2". The extra 0.05 s keeps the checks clear of the exact second.
  f.StepSeconds(1.05f);
  EXPECT_EQ(end->countDownText->text, "4");
  f.StepSeconds(2.0f);
  ASSERT_EQ(end->countDownText->text, "2");

  f.LookAway();
  f.Step();
  EXPECT_TRUE(end->countDownText->text.empty());
  // During the count the reticle's progress time was 5 s to match it; looking away must give back
  // the base value, since the reticle is not the panel's own.
  EXPECT_FLOAT_EQ(reticle->reticleProgressTimeSpan, Util::BASE_RETICLE_PROGRESS_TIME);
  // The default value marks that no gaze is being timed, so the next look starts a full count.
  EXPECT_EQ(end->gazeStartTime, GoalCountDownBase::GAZE_DEFAULT_TIME);

  f.AimAt("YesButton");
  f.Step();
  EXPECT_EQ(end->countDownText->text, "5");
  EXPECT_FALSE(end->finished());
}

TEST_F(EndGameTest, WithoutGameStateItCountsThanksFadesAndLoadsStart) {
  SetAnalyticsLogging(true);
  test::LogCapture log;
  LoadGoal();
  // The goal scene was loaded directly, with no start scene to bring a GeneralParam along, so the
  // ending has to cope without one.
  ASSERT_EQ(GameObject::Find(GeneralParam::OBJECT_NAME), nullptr);
  f.AimAt("YesButton");
  ASSERT_TRUE(f.StepUntil([&] { return end->finished(); }, 5.2f));
  EXPECT_GE(f.time(), 5.0f);

  // The thank-you without the goggles line; the panel is done with the gaze.
  EXPECT_EQ(end->countDownText->text, StrUtil::GetThankStr());
  EXPECT_FALSE(end->GetComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(end->yesText->raycastTarget);
  EXPECT_FALSE(reticle->gameObject()->activeSelf());
  EXPECT_TRUE(end->endingGame);
  // The fade started in the same frame.
  EXPECT_GT(BlackAlpha(), 0.0f);

  // Half black after 3 s means a fade of about 6 s at an even rate, so the further 3.2 s allowed
  // below leave a little room.
  f.StepSeconds(3.0f);
  EXPECT_NEAR(BlackAlpha(), 0.5f, 0.02f);
  EXPECT_EQ(end->countDownText->text, StrUtil::GetThankStr());  // leaving the button did not clear it

  ASSERT_TRUE(f.StepUntil([&] { return !end->endingGame; }, 3.2f));
  EXPECT_FLOAT_EQ(BlackAlpha(), 1.0f);
  ASSERT_NE(end->asy, nullptr);
  EXPECT_EQ(end->asy->sceneName, SceneNames::Start);
  EXPECT_TRUE(log.Contains("Analytics event: CLEAR_goal_TELEPORT"));
  f.Step(3);
  // Either result will do, depending on whether the start scene is registered: the scene changes,
  // or the log says it is not built.
  if (SceneRegistry::Has(SceneNames::Start))
    EXPECT_EQ(f.scene(), SceneNames::Start);
  else
    EXPECT_TRUE(log.Contains("The scene \"start\" is not built yet"));

  // The ending ran once: a lingering look never starts it again.
  int clears = 0;
  // Each matching line adds 1. The text stops before the move mode, so a second ending logged
  // under another mode would be counted too.
  for (auto& l : log.lines) clears += l.find("CLEAR_goal") != std::string::npos;
  EXPECT_EQ(clears, 1);
}

TEST_F(EndGameTest, TheGogglesLineFollowsTheDisplayMode) {
  for (bool vr : {false, true}) {
    test::SceneFixture g;
    // The GeneralParam made here has to be carried over into the goal scene, where the panel must
    // hold a reference to it.
    test::BootWithGeneralParam(g, vr);
    ASSERT_TRUE(g.Load(SceneNames::Goal));
    g.Step();
    auto* e = g.FindBehaviour<EndGame>();
    ASSERT_NE(e->generalParam.get(), nullptr);
    g.AimAt("YesButton");
    ASSERT_TRUE(g.StepUntil([&] { return e->finished(); }, 5.2f));
    std::string expected = StrUtil::GetThankStr() + (vr ? StrUtil::GetRemoveVrGoggleStr() : "");
    EXPECT_EQ(e->countDownText->text, expected) << "isVr " << vr;
  }
}

}  // namespace
