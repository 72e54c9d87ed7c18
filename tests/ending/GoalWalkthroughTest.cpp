// "goal" played from its load to "start", as a player arriving from Stage 1's
// second room does.
#include <gtest/gtest.h>

#include "core/SceneCatalogue.h"
#include "core/StrUtil.h"
#include "ending/BlackFadeInFadeOutScript.h"
#include "ending/EndGame.h"
#include "ending/EndingTestSupport.h"
#include "ending/FadeAlpha.h"
#include "ending/GoalDecorations.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/UI.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/services/Paths.h"
#include "support/Capture.h"

using namespace mk;

namespace {

bool OnScreen(Vector3 world) {
  Camera* cam = Camera::main();
  Vector3 s = cam->WorldToScreenPoint(world);
  return s.z > 0 && s.x >= 0 && s.x <= Screen::width() && s.y >= 0 && s.y <= Screen::height();
}

TEST(GoalWalkthrough, GazeOnYesFiveSecondsFadeAndBackToStart) {
  ScopedTempDataDir data;
  test::SceneFixture f;
  InstallSceneCatalogue();
  Application::SetSystemLanguage(SystemLanguage::Japanese);
  SetAnalyticsLogging(true);
  test::LogCapture log;
  test::BootWithGeneralParam(f, /*isVr=*/false);
  GeneralParam::isShunkanIdouMode = false;  // walking, as chosen in the start scene
  ASSERT_TRUE(f.Load(SceneNames::Goal));
  f.Step();

  // The room opens from black; what the player looks at is in view.
  auto* opening = f.FindBehaviour<BlackFadeInFadeOutScript>();
  ASSERT_NE(opening, nullptr);
  EXPECT_GT(opening->alpha(), 0.9f);
  EXPECT_TRUE(OnScreen(f.Find("CongratsCanvas")->transform()->position()));
  EXPECT_TRUE(OnScreen(f.Find("YesButton")->transform()->position()));
  EXPECT_EQ(f.Find("CongratsText")->GetComponent<Text>()->text, "脱出成功！");
  ASSERT_TRUE(f.StepUntil([&] { return opening->state == BlackFadeInFadeOutScript::ST::WAIT; }, 2.1f));
  EXPECT_EQ(opening->alpha(), 0.0f);
  EXPECT_FALSE(f.Find("PauseCanvasManager/PauseCanvas"));  // the pause panel waits for the back key

  // Fireworks go up.
  auto* fw = f.FindBehaviour<FireworksManager>();
  ASSERT_NE(fw, nullptr);
  EXPECT_NE(fw->transform()->position(), Vector3::zero());

  // Nothing stands between the player and the yes button.
  auto* end = f.FindBehaviour<EndGame>();
  f.AimAt("YesButton");
  Transform* cam = GameObject::FindWithTag("MainCamera")->transform();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(cam->position(), cam->forward(), hit, 10.0f));
  EXPECT_EQ(hit.gameObject()->name(), "YesButton");

  f.Step();
  EXPECT_EQ(end->countDownText->text, "5");
  f.StepSeconds(4.9f);
  EXPECT_EQ(end->countDownText->text, "1");
  ASSERT_TRUE(f.StepUntil([&] { return end->finished(); }, 0.2f));
  EXPECT_EQ(end->countDownText->text, StrUtil::GetThankStr());
  EXPECT_FALSE(f.Find("GvrReticlePointer"));

  // Six seconds of fade to black, then "start".
  Material* black = end->imgBlackOut->GetMaterial();
  f.StepSeconds(5.8f);
  EXPECT_LT(fade::Alpha(black), 1.0f);
  EXPECT_EQ(end->asy, nullptr);
  ASSERT_TRUE(f.StepUntil([&] { return end->asy != nullptr; }, 0.4f));
  EXPECT_EQ(fade::Alpha(black), 1.0f);
  EXPECT_TRUE(log.Contains("Analytics event: CLEAR_goal_WALK"));
  f.Step(3);
  if (SceneRegistry::Has(SceneNames::Start))
    EXPECT_EQ(f.scene(), SceneNames::Start);
  else
    EXPECT_TRUE(log.Contains("The scene \"start\" is not built yet"));
  SetAnalyticsLogging(false);
  GeneralParam::isShunkanIdouMode = true;
}

}  // namespace
