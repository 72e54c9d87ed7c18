// The pause menu, on the "goal" scene (which carries it like every stage).
#include <gtest/gtest.h>

#include "core/GyroController.h"
#include "core/SceneCatalogue.h"
#include "core/Util.h"
#include "ending/EndingTestSupport.h"
#include "frontend/PauseCanvasManager.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/UI.h"
#include "platform/services/Paths.h"
#include "support/Capture.h"

using namespace mk;

namespace {

// Holds what the pause menu tests share. A test calls Enter first, because gp, pause and cam stay
// null until then; the three are borrowed pointers that the fixture never deletes. Members are
// destroyed in reverse order, so the scene fixture f goes before the temporary data directory it
// was created after.
class PauseTest : public ::testing::Test {
 protected:
  /// The goal scene entered in `isVr` mode (or on its own when `noGameState`).
  void Enter(bool isVr, bool noGameState = false, bool withAds = false) {
    InstallSceneCatalogue();
    // Skipping the boot leaves gp null, so a test that passes noGameState must not read it.
    if (!noGameState) gp = test::BootWithGeneralParam(f, isVr, withAds);
    // A failed ASSERT here returns from Enter but not from the calling test, whose body runs on
    // with pause and cam possibly still null.
    ASSERT_TRUE(f.Load(SceneNames::Goal));
    f.Step(2);
    pause = f.FindBehaviour<PauseCanvasManager>();
    ASSERT_NE(pause, nullptr);
    cam = GameObject::FindWithTag("MainCamera");
  }
  // Counts the components instead of asking for one, since a duplicate controller would be
  // invisible to GetComponent.
  int GyroCount() const { return static_cast<int>(cam->GetComponents<GyroController>().size()); }
  // Goes through the camera's transform and also reaches the eye while it is inactive, which the
  // checks for a switched-off eye depend on.
  GameObject* Eye() const { return cam->transform()->Find("LeftEye")->gameObject(); }

  ScopedTempDataDir data;
  test::SceneFixture f;
  GeneralParam* gp = nullptr;
  PauseCanvasManager* pause = nullptr;
  GameObject* cam = nullptr;
};

TEST_F(PauseTest, LabelsInBothLanguages) {
  struct Case {
    SystemLanguage lang;
    const char *with, *without, *back;
  };
  // Korean has no texts of its own here: it expects the same three strings as English, which makes
  // English the fallback.
  for (Case c : {Case{SystemLanguage::English, "Resume WITH VR Goggle", "Resume WITHOUT VR Goggle",
                      "Stop game and resutn to Start Screen"},
                 Case{SystemLanguage::Japanese, "VRゴーグルを使って再開", "VRゴーグルを使わずに再開",
                      "ゲームを中断してスタート画面に戻る"},
                 Case{SystemLanguage::Korean, "Resume WITH VR Goggle", "Resume WITHOUT VR Goggle",
                      "Stop game and resutn to Start Screen"}}) {
    // A new scene per language, apart from the fixture's own f. The language is set before the
    // load, so one step is enough for the labels to be in it.
    test::SceneFixture g;
    Application::SetSystemLanguage(c.lang);
    ASSERT_TRUE(g.Load(SceneNames::Goal));
    g.Step();
    auto* p = g.FindBehaviour<PauseCanvasManager>();
    EXPECT_EQ(p->btnTxtWithVrGoggle->text, c.with);
    EXPECT_EQ(p->btnTxtWithoutVrGoggle->text, c.without);
    EXPECT_EQ(p->btnTxtReturnToStartScreen->text, c.back);
    EXPECT_FALSE(p->pauseCanvas->activeSelf());
  }
}

TEST_F(PauseTest, BackInWindowModeOpensThePanelAndLeavesTheDisplayAlone) {
  Enter(false);
  ASSERT_EQ(GyroCount(), 1);
  test::PressBack(f);
  EXPECT_TRUE(pause->pauseCanvas->activeSelf());
  // In window mode there is no goggles display to leave, so the counter must stay at 0 and the
  // gyro must keep steering the camera.
  EXPECT_EQ(pause->switchesTo2D(), 0);
  EXPECT_TRUE(cam->GetComponent<GyroController>()->enabled());
  EXPECT_TRUE(cam->GetComponent<Camera>()->enabled());
  // The scene runs on behind the panel.
  float t = f.time();
  f.Step(10);
  EXPECT_GT(f.time(), t);
}

TEST_F(PauseTest, BackInGogglesModeSwitchesTo2DEachTime) {
  Enter(true);
  // Goggles on, as the start scene's choice leaves them.
  pause->StartCoroutine(Util::SwitchToVR());
  // SwitchToVR is a coroutine, so its result is read after some frames. The two asserts below make
  // sure goggles mode is really on; otherwise the checks after the press could pass without any
  // switch.
  f.Step(2);
  ASSERT_TRUE(XRSettings::enabled());
  ASSERT_TRUE(Eye()->activeSelf());

  test::PressBack(f);
  EXPECT_TRUE(pause->pauseCanvas->activeSelf());
  EXPECT_EQ(pause->switchesTo2D(), 1);
  EXPECT_FALSE(XRSettings::enabled());
  EXPECT_EQ(XRSettings::loadedDeviceName(), "");
  EXPECT_FALSE(cam->GetComponent<GyroController>()->enabled());
  // One view for the panel.
  EXPECT_FALSE(Eye()->activeSelf());
  EXPECT_TRUE(cam->GetComponent<Camera>()->enabled());

  // Pressed again while open: the panel stays and the switch is repeated.
  XRSettings::LoadDeviceByName(Util::VR_DEVICE_NAME);
  // Just the device comes back here; XRSettings is not enabled again. The repeated switch
  // therefore shows in the count going from 1 to 2 and in the device name being cleared once more.
  f.Step();
  test::PressBack(f);
  EXPECT_TRUE(pause->pauseCanvas->activeSelf());
  EXPECT_EQ(pause->switchesTo2D(), 2);
  EXPECT_EQ(XRSettings::loadedDeviceName(), "");
}

TEST_F(PauseTest, ResumeWithoutGogglesTwiceAddsOneGyroController) {
  Enter(false, /*noGameState=*/true);
  ASSERT_EQ(GyroCount(), 0);  // a room on its own keeps its camera as placed
  test::PressBack(f);
  // With no game state and no controller, the first resume has to add one (0 to 1). The second
  // resume must find that one and reuse it (1 to 1), or two controllers would turn the same
  // camera.
  pause->ResumeWithoutVrGoggle();
  f.Step();
  EXPECT_EQ(GyroCount(), 1);
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
  test::PressBack(f);
  pause->ResumeWithoutVrGoggle();
  f.Step();
  EXPECT_EQ(GyroCount(), 1);
  EXPECT_FALSE(pause->pauseCanvas->activeSelf());
}

TEST_F(PauseTest, ResumingSwitchesTheDisplayModeBothWays) {
  Enter(true);
  test::PressBack(f);
  // The stored mode and the display must change together: isVr in the game state, the gyro, the
  // left eye and XRSettings. The second half of the test asks for the exact reverse of each.
  pause->ResumeWithoutVrGoggle();
  f.Step();
  EXPECT_FALSE(gp->isVr);
  EXPECT_TRUE(cam->GetComponent<GyroController>()->enabled());
  EXPECT_FALSE(Eye()->activeSelf());
  EXPECT_FALSE(XRSettings::enabled());
  EXPECT_FALSE(pause->pauseCanvas->activeSelf());

  test::PressBack(f);
  pause->ResumeWithVrGoggle();
  // Two steps, against one for the way back to window mode: as in the goggles test above, turning
  // the headset display on is given an extra frame.
  f.Step(2);
  EXPECT_TRUE(gp->isVr);
  EXPECT_TRUE(XRSettings::enabled());
  EXPECT_EQ(XRSettings::loadedDeviceName(), Util::VR_DEVICE_NAME);
  EXPECT_FALSE(cam->GetComponent<GyroController>()->enabled());
  EXPECT_TRUE(Eye()->activeSelf());
  EXPECT_FALSE(pause->pauseCanvas->activeSelf());
}

TEST_F(PauseTest, ButtonsOfThePanelDoWhatTheySay) {
  Enter(false);
  test::PressBack(f);
  auto* btn = GameObject::Find("PauseCanvasManager/PauseCanvas/BtnWithoutVrGoggle");
  ASSERT_NE(btn, nullptr);
  // Clicks the scene's own button instead of calling ResumeWithoutVrGoggle, so a button that lost
  // its handler would leave the panel open and fail here.
  EXPECT_TRUE(UI::Click(btn->GetComponent<Button>()));
  EXPECT_FALSE(pause->pauseCanvas->activeSelf());
}

TEST_F(PauseTest, ReturnToStartLoadsAtOnceAndThenShowsTheFullScreenAdvert) {
  Enter(false, false, /*withAds=*/true);
  // This pointer is used again after the scene change, which is valid because the object that
  // carries it survives the load.
  auto* ads = gp->GetComponent<AdManager>();
  f.StepSeconds(3.2f);  // the first full-screen advert has loaded by now
  ASSERT_TRUE(ads->_interstitial && ads->_interstitial->IsLoaded());
  // Capturing starts before the return is asked for, so a message logged during the call itself is
  // caught too.
  test::LogCapture log;
  test::PressBack(f);
  pause->ReturnToStartScreen();
  // Read before the next step: the call itself brings up the advert, without waiting for the scene
  // change.
  EXPECT_TRUE(ads->_interstitial->IsShowing());
  f.Step();
  // Both outcomes are accepted: with a registered start scene the load must arrive there,
  // otherwise the log must name the scene that is not built.
  if (SceneRegistry::Has(SceneNames::Start))
    EXPECT_EQ(f.scene(), SceneNames::Start);
  else
    EXPECT_TRUE(log.Contains("The scene \"start\" is not built yet"));
  // The advert and the game state live on across the load.
  EXPECT_TRUE(ads->_interstitial->IsShowing());
  EXPECT_NE(GameObject::Find(GeneralParam::OBJECT_NAME), nullptr);
}

}  // namespace
