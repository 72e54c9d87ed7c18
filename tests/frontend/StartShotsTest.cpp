// The start scene in the real window: a pixel check of the title, and (not a
// test, run for eyes) screenshots of every panel in both languages:
//   ./build/mirekko_tests --gtest_filter='StartShots*' --gtest_also_run_disabled_tests
// writes PNGs to $MIREKKO_SHOT_DIR (default /tmp/start_shots).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "core/DataManager.h"
#include "core/GeneralParam.h"
#include "core/SceneCatalogue.h"
#include "core/StrUtil.h"
#include "frontend/SelectIdouModeManager.h"
#include "frontend/SelectStageCanvasManager.h"
#include "frontend/StartScript.h"
#include "frontend/StartTestSupport.h"
#include "platform/engine/Device.h"
#include "platform/engine/UI.h"
#include "sdl/SdlTestSupport.h"

namespace mk::test {
namespace {

StartScript* Script() { return World::Current().FindObjectOfType<StartScript>(); }

// Adds up the absolute differences of red, green and blue and ignores alpha, so the three channels
// share one tolerance: 0.03 off in each gives 0.09, which still passes the 0.1 check below.
float Dist(Color a, Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

TEST(StartRender, TitleDrawsItsBackgroundBannerAndStartButton) {
  std::string why;
  if (!EnsureDisplay(why)) GTEST_SKIP() << why;
  // Declared before the scene, so it is destroyed after it: the stores are reset and the temporary
  // directory goes once the scene has shut down.
  FreshSaves saves;
  Application::SetSystemLanguage(SystemLanguage::English);
  SdlOptions o = SdlScene::Defaults();
  // The sample points below are pixel positions for exactly this size, with (640, 360) as the
  // middle of the window. Another size would move the banner and button away from them.
  o.width = 1280;
  o.height = 720;
  SdlScene s(o);
  ASSERT_TRUE(s.ok()) << s.error();
  ASSERT_TRUE(s.Load(SceneNames::Start));
  // Long enough for the start cover to clear. Sampled earlier, the pixels could belong to the
  // cover instead of the title.
  s.StepSeconds(2.3f);
  Frame f = s.Grab();
  // Background well away from everything.
  EXPECT_LT(Dist(f.Mean(30, 700, 4), Color::Hex(0x1E2A38)), 0.1f);
  // The banner's gold frame, just inside its top edge (banner centre 148 units above the middle).
  EXPECT_LT(Dist(f.Mean(640, 360 - 148 - 77, 1), Color::Hex(0xE8C872)), 0.15f);
  // The Start button is a light block, not background.
  EXPECT_GT(Dist(f.Mean(520, 352, 3), Color::Hex(0x1E2A38)), 0.6f);
}

// One picture: `file` is the name without language or extension, and `setUp` drives a start scene
// that has already been loaded and stepped once to the wanted state.
struct Shot {
  const char* file;
  std::function<void(SdlScene&)> setUp;
};

// Clicks a button by object name and steps two frames so the new panel is in place. The ASSERTs
// return from this helper alone: a missing button is recorded as a failure, but the caller carries
// on with its next press and the screenshot is still taken.
void Press(SdlScene& s, const char* name) {
  GameObject* go = GameObject::Find(name);
  ASSERT_NE(go, nullptr) << name;
  ASSERT_TRUE(UI::Click(go->GetComponent<Button>())) << name;
  s.Step(2);
}

// Compares no pixels. It fails when a scene does not load or a button cannot be pressed; what the
// panels look like is left to the person opening the files.
TEST(StartShots, DISABLED_EveryPanelInBothLanguages) {
  std::string why;
  if (!EnsureDisplay(why)) GTEST_SKIP() << why;
  const char* env = std::getenv("MIREKKO_SHOT_DIR");
  std::string dir = env ? env : "/tmp/start_shots";
  EnsureDirectory(dir);
  const std::vector<Shot> shots = {
      {"00_cover", [](SdlScene& s) { s.StepSeconds(0.6f); }},
      {"01_title", [](SdlScene& s) { s.StepSeconds(2.2f); }},
      {"02_extra", [](SdlScene& s) { s.StepSeconds(2.2f); Press(s, "BtnExtra"); }},
      {"03_stage", [](SdlScene& s) { s.StepSeconds(2.2f); Press(s, "BtnSelectStage"); }},
      {"04_movemode", [](SdlScene& s) { s.StepSeconds(2.2f); Press(s, "BtnSelectStage"); Press(s, "BtnSelectMoveMode"); }},
      {"05_selectvr", [](SdlScene& s) { s.StepSeconds(2.2f); Press(s, "BtnSelectStage"); Press(s, "Btn_1_1"); }},
      {"06_loading_goggles",
       [](SdlScene& s) {
         s.StepSeconds(2.2f);
         StartScript* ss = Script();
         // Switches the panel directly instead of launching a stage, then sets the text and centre
         // line by hand. This is the goggles variant, with the line on; the next entry is the
         // window variant, with the line off.
         ss->ChangeCanvas(ss->canvasStart.get(), ss->canvasNowLoading.get());
         ss->textNowLoading->text = StrUtil::GetNowLoadingWithVrGoggleStr();
         ss->imageCenterLine->gameObject()->SetActive(true);
         s.Step(2);
       }},
      {"07_loading_window",
       [](SdlScene& s) {
         s.StepSeconds(2.2f);
         StartScript* ss = Script();
         ss->ChangeCanvas(ss->canvasStart.get(), ss->canvasNowLoading.get());
         ss->textNowLoading->text = StrUtil::GetNowLoadingStr();
         ss->imageCenterLine->gameObject()->SetActive(false);
         s.Step(2);
       }},
      {"08_points", [](SdlScene& s) { s.StepSeconds(2.2f); Script()->ShowCanvasPoint(); s.Step(2); }},
      {"09_msg", [](SdlScene& s) { s.StepSeconds(2.2f); Script()->ShowCanvasPoint(); Script()->OnPointBtnExtra1ClickListner(); s.Step(2); }},
      {"10_send_id", [](SdlScene& s) { s.StepSeconds(2.2f); Script()->ShowCanvasPoint(); Script()->ShowCanvasSendId(); s.Step(2); }},
      {"11_processing", [](SdlScene& s) { s.StepSeconds(2.2f); Script()->ShowCanvasProcessing("送信中です...", 40); s.Step(2); }},
      {"12_unbuilt_stage_msg",
       [](SdlScene& s) {
         s.StepSeconds(2.2f);
         Press(s, "BtnExtra");
         Press(s, "BtnStartExtra1_2_2");
         Press(s, "BtnWithoutGoggle");
         s.Step(3);
       }},
      {"13_title_after_stage1",
       [](SdlScene& s) {
         // The caller loaded the scene before these flags were saved, so it is loaded a second
         // time to come up with the progress in place.
         DataManager::SetHasCleared_1_1();
         DataManager::SetHasCleared();
         DataManager::SetExtraBtnPushed();
         s.Load(SceneNames::Start);
         s.StepSeconds(2.2f);
       }},
      {"14_no_gyroscope", [](SdlScene& s) { s.StepSeconds(2.2f); Script()->panelNoGyroscope->SetActive(true); s.Step(2); }},
  };
  // Per language this gives 15 panel pictures and 3 of the trial room, 36 files in total.
  for (SystemLanguage lang : {SystemLanguage::English, SystemLanguage::Japanese}) {
    const char* tag = lang == SystemLanguage::Japanese ? "ja" : "en";
    for (const Shot& shot : shots) {
      SCOPED_TRACE(shot.file);
      // A new data directory and a new scene for every picture, so a panel opened or progress
      // saved for one shot cannot show up in the next.
      FreshSaves saves;
      SdlOptions o = SdlScene::Defaults();
      o.width = 1280;
      o.height = 720;
      SdlScene s(o);
      ASSERT_TRUE(s.ok()) << s.error();
      Application::SetSystemLanguage(lang);
      InstallSceneCatalogue();
      ASSERT_TRUE(s.Load(SceneNames::Start));
      s.Step();
      shot.setUp(s);
      // The language tag comes first, for example /tmp/start_shots/ja_03_stage.png, so a listing
      // groups the pictures by language.
      s.backend().Screenshot(dir + "/" + tag + "_" + shot.file + ".png");
    }
    // The trial room: the board from the start, and the count on the end button.
    FreshSaves saves;
    SdlOptions o = SdlScene::Defaults();
    o.width = 1280;
    o.height = 720;
    SdlScene s(o);
    ASSERT_TRUE(s.ok()) << s.error();
    Application::SetSystemLanguage(lang);
    ASSERT_TRUE(s.Load(SceneNames::TryIdouMode));
    s.StepSeconds(0.5f);
    s.backend().Screenshot(dir + "/" + tag + "_20_trial_board.png");
    s.AimAt("BtnEndBlock");
    // Gazing at the end button counts down from 5, so after 2.2 s the picture catches it part way,
    // before the trial ends.
    s.StepSeconds(2.2f);
    s.backend().Screenshot(dir + "/" + tag + "_21_trial_count.png");
    // Moving the gaze to a floor spot also cancels the count, so the last picture has an empty end
    // button again.
    s.AimAt("Spot Centre-Plus");
    s.StepSeconds(0.2f);
    s.backend().Screenshot(dir + "/" + tag + "_22_trial_spot.png");
  }
}

}  // namespace
}  // namespace mk::test
