/*
 * Takes the title menu through what a player can do there: reading the labels in two languages,
 * opening the extra list, choosing goggles or not, loading a stage, following web links and
 * quitting. StartSceneTest opens the scene and presses buttons by name; results are read from the
 * active canvases, the StartScript fields and the save. The usual path is list entry,
 * startLevelScene, goggles choice, loading panel, new scene, and the GeneralParam object carries
 * the chosen mode across that load. Clear flags are written before Open, and a test that changes
 * them later opens the scene again. The last test measures the layout of the panels at several
 * screen sizes.
 */
#include "frontend/StartScript.h"

#include "frontend/AdManager.h"

#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "core/StrUtil.h"
#include "frontend/StartSceneHideAllPanelEraser.h"
#include "frontend/StartTestSupport.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Rendering.h"
#include "support/Capture.h"

using namespace mk;
using mk::test::StartSceneTest;

namespace {

// A search on each call, because Open can be used more than once in a test and a pointer from
// before would belong to the replaced scene.
StartScript* Script() { return World::Current().FindObjectOfType<StartScript>(); }

TEST(StartScript, StartUpShowsOnlyTheTitleWithTheTableTextsInEnglish) {
  StartSceneTest t;
  // Turns the headset display on before the scene opens. The last two checks then prove that the
  // start scene switched it off, not merely that it was never on.
  XRSettings::LoadDeviceByName("cardboard");
  XRSettings::SetEnabled(true);
  t.Open();
  for (const char* shown : {"CanvasStart", "BtnStart", "BtnExtra", "BtnSelectStage", "BtnEnd", "BtnPrivacyPolicy"})
    EXPECT_TRUE(t.Active(shown)) << shown;
  for (const char* hidden : {"CanvasSelectVr", "CanvasNowLoading", "CanvasExtra", "CanvasSelectStage", "CanvasPoint",
                             "BtnReview", "BtnPicture", "PanelNoGyroscope", "StartSceneHideAllPanel"})
    EXPECT_FALSE(t.Active(hidden)) << hidden;
  EXPECT_EQ(t.Label("TextTitle")->text, "Mirekko Game");
  EXPECT_EQ(t.Label("BtnStart/Text")->text, "Start");
  EXPECT_EQ(t.Label("BtnEnd/Text")->text, "End");
  EXPECT_EQ(t.Label("BtnPrivacyPolicy/Text")->text, StrUtil::GetPrivacyPolicy());
  StartScript* ss = Script();
  EXPECT_EQ(ss->textSelectVrMode->text, "Select VR Mode");
  EXPECT_EQ(ss->textBtnWithGoggle->text, "Play with VR Goggles");
  EXPECT_EQ(ss->textBtnWithouGoggle->text, "Play without VR Goggles");
  EXPECT_EQ(ss->textBtnBackToStart->text, "Back");
  EXPECT_EQ(ss->textBtnTutrialStage->text, "Tutorial");
  EXPECT_EQ(ss->textBtnMainStage->text, "Main");
  EXPECT_EQ(ss->txtNoGyroscope->text, StrUtil::GetNoGyroscopeStr());
  EXPECT_EQ(ss->bannerImg->sprite, ss->banner_en);
  // The start scene is always in window mode.
  EXPECT_EQ(XRSettings::loadedDeviceName(), "");
  EXPECT_FALSE(XRSettings::enabled());
}

TEST(StartScript, JapaneseSystemLanguageShowsTheJapaneseBannerAndTexts) {
  StartSceneTest t(SystemLanguage::Japanese);
  t.Open();
  StartScript* ss = Script();
  // With both sprites missing, or with one picture used for both languages, the comparison below
  // would pass without showing anything. This check and the inequality after it rule that out.
  ASSERT_NE(ss->banner_ja, nullptr);
  EXPECT_EQ(ss->bannerImg->sprite, ss->banner_ja);
  EXPECT_NE(ss->banner_ja, ss->banner_en);
  EXPECT_EQ(t.Label("BtnStart/Text")->text, "スタート");
  EXPECT_EQ(ss->textSelectVrMode->text, "VRモードを選択");
  EXPECT_EQ(ss->textBtnTutrialStage->text, "練習");
}

// Every label the controller fills at start, in both languages.
TEST(StartScript, EveryMenuLabelReadsItsTableTextInBothLanguages) {
  // One row per label. The field is a pointer to member and not a label pointer, so the same table
  // works for the controller of each newly opened scene; name appears in failure messages.
  struct Label {
    Ref<Text> StartScript::*field;
    const char* name;
    const char* ja;
    const char* en;
  };
  const Label labels[] = {
      {&StartScript::textTitle, "textTitle", "Mirekko", "Mirekko Game"},
      {&StartScript::textBtnStart, "textBtnStart", "スタート", "Start"},
      {&StartScript::textBtnReview, "textBtnReview", "評価する", "Review"},
      {&StartScript::textBtnEnd, "textBtnEnd", "終了", "End"},
      {&StartScript::textSelectVrMode, "textSelectVrMode", "VRモードを選択", "Select VR Mode"},
      {&StartScript::textBtnWithGoggle, "textBtnWithGoggle", "VRゴーグルを使ってプレイ", "Play with VR Goggles"},
      {&StartScript::textBtnWithouGoggle, "textBtnWithouGoggle", "VRゴーグルを使わずにプレイ", "Play without VR Goggles"},
      {&StartScript::textBtnBackToStart, "textBtnBackToStart", "戻る", "Back"},
      {&StartScript::textPrivacyPolicy, "textPrivacyPolicy", "プライバシー\nポリシー", "Privacy\nPolicy"},
      {&StartScript::txtBtnEndNoGyroscope, "txtBtnEndNoGyroscope", "終了", "End"},
      {&StartScript::textBtnBackToStartOnSelectStage, "textBtnBackToStartOnSelectStage", "戻る", "Back"},
      {&StartScript::textBtnTutrialStage, "textBtnTutrialStage", "練習", "Tutorial"},
      {&StartScript::textBtnMainStage, "textBtnMainStage", "メイン", "Main"},
      {&StartScript::txtBtnPicture, "txtBtnPicture", "絵", "Pictures"},
  };
  for (SystemLanguage lang : {SystemLanguage::Japanese, SystemLanguage::English}) {
    StartSceneTest t(lang);
    t.Open();
    StartScript* ss = Script();
    for (const Label& l : labels) {
      // Member access binds tighter than ->*, so this reads as ss->*(l.field). The reference is
      // tested before use, since an unassigned label would be null.
      const Ref<Text>& label = ss->*l.field;
      ASSERT_TRUE(label) << l.name;
      EXPECT_EQ(label->text, lang == SystemLanguage::Japanese ? l.ja : l.en) << l.name;
    }
    // Kept out of the table and written out in full here, so the literal wording is checked,
    // whereas the start-up test compares this label with StrUtil's own result.
    EXPECT_EQ(ss->txtNoGyroscope->text, lang == SystemLanguage::Japanese
                                            ? "大変申し訳ありませんが、ゲームをプレイできません。\nこのデバイスにはジャイロセンサーが搭載されておらず、\nデバイスの向きを検知できません。\nお手数ですが、ジャイロセンサーを搭載した別のデバイスで本アプリを起動してください。"
                                            : "Sorry,you cannot play this game.\nYour device does not have gyroscope sensor, which is\nneeded to recognize the direction of the device.\nPlease run this app on other device with gyroscope sensor.");
  }
}

// The colour works as a "not seen yet" mark. Opening the list once stores a flag and turns the
// label grey at once; later starts take the grey from that flag.
TEST(StartScript, ExtraLabelIsYellowUntilTheListIsFirstOpenedAndGreyOnEveryLaterStart) {
  StartSceneTest t;
  t.Open();
  Text* label = t.Label("BtnExtra/Text");
  EXPECT_EQ(label->color, Color(0.655f, 0.608f, 0.0f, 1.0f));
  EXPECT_FALSE(DataManager::GetExtraBtnPushed());
  ASSERT_TRUE(t.Press("BtnExtra"));
  EXPECT_EQ(DataManager::GetExtraBtnPushed(), true);
  EXPECT_EQ(Script()->textBtnExtra->color, Color(0.2f, 0.2f, 0.2f, 1.0f));
  ASSERT_TRUE(t.Press("BtnBackFromExtra"));
  EXPECT_TRUE(t.Active("CanvasStart"));

  // A later start (a new scene instance and a restart of the game) keeps it grey.
  mk::test::FreshSaves::Restart();
  t.Open();
  // Looked up again on purpose: the label pointer from above belongs to the scene that the second
  // Open replaced.
  EXPECT_EQ(t.Label("BtnExtra/Text")->color, Color(0.2f, 0.2f, 0.2f, 1.0f));
}

TEST(StartScript, GalleryButtonAppearsOnlyAfterStageOneIsCleared) {
  StartSceneTest t;
  t.Open();
  EXPECT_FALSE(t.Active("BtnPicture"));
  DataManager::SetHasCleared();
  // Opened again after the flag is saved, so the new scene starts with stage 1 already cleared.
  t.Open();
  ASSERT_TRUE(t.Active("BtnPicture"));
  EXPECT_EQ(t.Label("BtnPicture/Text")->text, StrUtil::GetBtnPictureTxt());
  EXPECT_FALSE(t.Active("BtnReview"));

  // The refusal can be tried only while no gallery scene is registered. That is why this part
  // stands before the ProbeRoom below, which provides one.
  if (!SceneRegistry::Has(SceneNames::PictureExplanation)) {
    ASSERT_TRUE(t.Press("BtnPicture"));
    EXPECT_EQ(t.f.scene(), "start");
    ASSERT_TRUE(t.Active("CanvasMsg"));
    EXPECT_EQ(t.Label("TextMsg")->text, "The gallery cannot be opened yet.");
  }
  mk::test::ProbeRoom gallery(SceneNames::PictureExplanation);
  // A new visit to the menu, so a message left open by the refusal does not stand in the way of
  // the next press.
  t.Open();
  ASSERT_TRUE(t.Press("BtnPicture"));
  t.f.Step();
  EXPECT_EQ(t.f.scene(), "picture_explanation");
}

// One row of the extra list's lock table. The order of expected follows the button names in the
// test, and setFlags runs between building the fixture and opening the scene.
struct ExtraGate {
  const char* name;
  std::function<void()> setFlags;
  bool expected[5];  // 2-2, 3-2, extra 1, extra 2, extra 3
};

// Each lock looks at one flag and does not build on the entries before it. With just stage 3-2
// cleared, extra 1 is open while the entry for 3-2 itself stays locked, because that one waits for
// 2-2. The first entry, stage 2-2, is open in every row.
TEST(StartScript, ExtraListEntriesAreGatedByClearFlags) {
  const char* buttons[5] = {"BtnStartExtra1_2_2", "BtnStartExtra2_3_2", "BtnStartExtra1", "BtnStartExtra2",
                            "BtnStartExtra3"};
  const std::vector<ExtraGate> cases = {
      {"fresh install", [] {}, {true, false, false, false, false}},
      {"stage 2-2 cleared", [] { DataManager::SetHasCleared_2_2(); }, {true, true, false, false, false}},
      {"stage 3-2 cleared", [] { DataManager::SetHasClearedStage(3, 2); }, {true, false, true, false, false}},
      {"extra 1 cleared", [] { DataManager::SetHasClearedExtra1(); }, {true, false, false, true, false}},
      {"everything",
       [] {
         DataManager::SetHasCleared_2_2();
         DataManager::SetHasClearedStage(3, 2);
         DataManager::SetHasClearedExtra1();
         DataManager::SetHasClearedExtra2();
       },
       {true, true, true, true, true}},
  };
  for (const ExtraGate& c : cases) {
    SCOPED_TRACE(c.name);
    StartSceneTest t;
    c.setFlags();
    t.Open();
    ASSERT_TRUE(t.Press("BtnExtra"));
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(t.Btn(buttons[i])->interactable, c.expected[i]) << buttons[i];
      // A locked entry says what unlocks it.
      if (i > 0) {
        // The hint is found by name, the button's name plus "Hint", for example
        // "BtnStartExtra2_3_2Hint". Index 0 is left out because that entry is never locked.
        EXPECT_EQ(t.Active(std::string(buttons[i]) + "Hint"), !c.expected[i]) << buttons[i];
      }
    }
  }
}

TEST(StartScript, EachExtraEntryPicksItsSceneAndBackReturnsToTheList) {
  const std::pair<const char*, const char*> entries[] = {
      {"BtnStartExtra1_2_2", "stage_2_second_room"}, {"BtnStartExtra2_3_2", "stage_3_second_room"},
      {"BtnStartExtra1", "extra_1"}, {"BtnStartExtra2", "extra_2"}, {"BtnStartExtra3", "extra_3"}};
  StartSceneTest t;
  // These four flags unlock the whole list, since each entry has to accept a press in the loop.
  DataManager::SetHasCleared_2_2();
  DataManager::SetHasClearedStage(3, 2);
  DataManager::SetHasClearedExtra1();
  DataManager::SetHasClearedExtra2();
  t.Open();
  ASSERT_TRUE(t.Press("BtnExtra"));
  for (auto [button, scene] : entries) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(t.Press(button));
    EXPECT_EQ(Script()->startLevelScene, scene);
    EXPECT_TRUE(t.Active("CanvasSelectVr"));
    // Choosing an entry must not start loading yet; the game first has to know whether goggles are
    // used.
    EXPECT_FALSE(t.Active("CanvasNowLoading"));
    EXPECT_FALSE(t.Active("CanvasExtra"));
    ASSERT_TRUE(t.Press("BtnBackToStart"));
    // Back leads to the extra list here, while the same button leads to the stage panel when the
    // choice was opened from there.
    EXPECT_TRUE(t.Active("CanvasExtra"));
    EXPECT_FALSE(t.Active("CanvasSelectVr"));
  }
}

TEST(StartScript, PlayingWithoutGogglesRecordsWindowModeAndHidesTheCentreLine) {
  StartSceneTest t;
  mk::test::ProbeRoom room("stage_2_second_room");
  t.Open();
  ASSERT_TRUE(t.Press("BtnExtra"));
  ASSERT_TRUE(t.Press("BtnStartExtra1_2_2"));
  StartScript* ss = Script();
  GeneralParam* gp = ss->generalParamComp();
  ASSERT_NE(gp, nullptr);
  // Set to goggles first, so the window mode read after the click can only have been written by
  // that click.
  gp->isVr = true;
  // Between this click and StepUntil the test adds no step of its own, so the loading panel and
  // the load operation are examined while the load is still pending.
  ASSERT_TRUE(UI::Click(t.Btn("BtnWithoutGoggle")));
  EXPECT_TRUE(t.Active("CanvasNowLoading"));
  EXPECT_FALSE(t.Active("CanvasSelectVr"));
  EXPECT_EQ(t.Label("TextNowLoading")->text, "Now loading...");
  EXPECT_FALSE(t.Active("ImageCenterLine"));
  EXPECT_FALSE(gp->isVr);
  ASSERT_NE(ss->loadOperation(), nullptr);
  EXPECT_EQ(ss->loadOperation()->sceneName, "stage_2_second_room");
  ASSERT_TRUE(t.f.StepUntil([&] { return t.f.scene() == "stage_2_second_room"; }, 1.0f));
  // Looks the game state up again after the load, which shows that the mode reached the new scene
  // and not just the object held before.
  EXPECT_FALSE(GeneralParam::Find()->isVr);
}

TEST(StartScript, PlayingWithGogglesRecordsGogglesModeAndShowsTheCentreLine) {
  StartSceneTest t;
  mk::test::ProbeRoom room("extra_3");
  // Clearing extra 2 is by itself enough to open extra 3. No other flag is saved here, and the
  // ASSERT on the entry below would fail if one were needed.
  DataManager::SetHasClearedExtra2();
  t.Open();
  ASSERT_TRUE(t.Press("BtnExtra"));
  ASSERT_TRUE(t.Press("BtnStartExtra3"));
  ASSERT_TRUE(UI::Click(t.Btn("BtnWithGoggle")));
  EXPECT_TRUE(t.Active("CanvasNowLoading"));
  EXPECT_EQ(t.Label("TextNowLoading")->text, "Set VR Goggles.\nNow loading...");
  EXPECT_TRUE(t.Active("ImageCenterLine"));
  EXPECT_TRUE(Script()->generalParamComp()->isVr);
  ASSERT_TRUE(t.f.StepUntil([&] { return t.f.scene() == "extra_3"; }, 1.0f));
  EXPECT_TRUE(GeneralParam::Find()->isVr);
}

TEST(StartScript, TheBannerAdvertShowsOnTheTitleAndHidesWhenAStageLoads) {
  StartSceneTest t;
  mk::test::ProbeRoom room("stage_2_second_room");
  t.Open();
  AdManager* ads = GeneralParam::Find()->GetComponent<AdManager>();
  ASSERT_NE(ads, nullptr);
  // Checked before the banner is used; with no banner at all, the checks on whether it is shown
  // would dereference null.
  ASSERT_TRUE(ads->banner);
  EXPECT_TRUE(ads->banner->IsShown());
  ASSERT_TRUE(t.Press("BtnExtra"));
  ASSERT_TRUE(t.Press("BtnStartExtra1_2_2"));
  ASSERT_TRUE(UI::Click(t.Btn("BtnWithoutGoggle")));
  // Hidden at the click, while the menu scene is still present, so the advert does not lie over
  // the loading panel.
  EXPECT_FALSE(ads->banner->IsShown());
}

TEST(StartScript, ALoadOfAnUnbuiltSceneSaysSoAndGivesTheMenuBack) {
  StartSceneTest t;
  // Makes sure the name is unknown, whatever other tests have registered.
  SceneRegistry::Unregister("no_such_room");
  t.Open();
  mk::test::LogCapture log;
  StartScript* ss = Script();
  // No button offers this name, so the test sets it and opens the goggles choice itself. From the
  // click on, the path is the one used for a real stage.
  ss->startLevelScene = "no_such_room";
  ss->OpenCanvasSelectVr(ss->canvasStart.get());
  ASSERT_TRUE(UI::Click(t.Btn("BtnWithoutGoggle")));
  // Some frames for the failed load to be noticed. Afterwards the player must be back at the
  // title, not left on the loading panel.
  t.f.Step(3);
  EXPECT_TRUE(log.Contains("no_such_room")) << log.Joined();
  EXPECT_EQ(t.f.scene(), "start");
  EXPECT_TRUE(t.Active("CanvasStart"));
  EXPECT_FALSE(t.Active("CanvasNowLoading"));
  // The player is told, not left wondering why nothing happened.
  ASSERT_TRUE(t.Active("CanvasMsg"));
  EXPECT_EQ(t.Label("TextMsg")->text, "This stage cannot be played yet.");
  ASSERT_TRUE(t.Press("BtnClose"));
  EXPECT_FALSE(t.Active("CanvasMsg"));
}

TEST(StartScript, StorePagesAndPrivacyPolicyOpenTheAddressesOfTheSettings) {
  StartSceneTest t;
  // Starts from the defaults and replaces just the addresses, each with a different value, so a
  // button wired to the wrong address shows up in the comparison.
  DeploymentSettings s = DefaultDeploymentSettings();
  s.storeThisGame = "https://store.example.test/this";
  s.storeSibling1 = "https://store.example.test/second";
  s.storeSibling2 = "https://store.example.test/mirekko2";
  s.privacyPolicyUrl = "https://example.test/privacy";
  SetDeploymentSettings(s);
  std::vector<std::string> opened;
  // Collects the addresses instead of opening a browser. The handler refers to the local list, so
  // it has to be removed before the test ends.
  Application::SetOpenUrlHandler([&](const std::string& u) { opened.push_back(u); });
  t.Open();
  ASSERT_TRUE(t.Press("BtnMirekkoGame2nd"));
  ASSERT_TRUE(t.Press("BtnMirekko2"));
  ASSERT_TRUE(t.Press("BtnPrivacyPolicy"));
  Script()->Review();  // the review button is hidden; the operation still works
  // Compares the order as well: the two sibling pages, the policy, then this game's page, in the
  // order of the calls above.
  EXPECT_EQ(opened, (std::vector<std::string>{s.storeSibling1, s.storeSibling2, s.privacyPolicyUrl, s.storeThisGame}));

  // An address that is not a web address never reaches the browser.
  s.privacyPolicyUrl = "file:///etc/passwd";
  SetDeploymentSettings(s);
  mk::test::LogCapture log;
  // The scene is not opened again after the settings change, so this also shows that the address
  // is read at the moment of the call.
  Script()->OpenPrivacyPolicyOnWeb();
  // The count stays at the four addresses opened before, so the call was refused, and the log has
  // to say which page it was about.
  EXPECT_EQ(opened.size(), 4u);
  EXPECT_TRUE(log.Contains("privacy policy")) << log.Joined();
  Application::SetOpenUrlHandler(nullptr);
}

TEST(StartScript, EndQuitsWithAClick) {
  StartSceneTest t;
  t.Open();
  ASSERT_TRUE(t.Press("BtnEnd"));
  // Quitting is recorded as a request, which lets the test process carry on and read it.
  EXPECT_TRUE(Application::quitRequested());
}

TEST(StartScript, ButtonsClickThroughTheSceneAudioSource) {
  StartSceneTest t;
  t.Open();
  StartScript* ss = Script();
  auto click = std::make_shared<AudioClip>();
  click->name = "test_click";
  // Replaced after Open, so the press must take the clip from the field at that moment. The log is
  // cleared next and has to contain this one sound and nothing else.
  ss->btnSe = click;
  AudioLog::Clear();
  ASSERT_TRUE(t.Press("BtnExtra"));
  EXPECT_EQ(AudioLog::PlayedClips(), std::vector<std::string>{"test_click"});
}

TEST(StartScript, ServerStepsDoNothingAndSaySoOncePerVisit) {
  StartSceneTest t;
  // Capturing before Open includes messages from the scene's start in the count.
  mk::test::LogCapture log;
  t.Open();
  // Twelve seconds are enough for the 5 s check to come round at least twice, so a message written
  // on every attempt would be counted more than once.
  t.f.StepSeconds(12);
  int lines = 0;
  for (const std::string& l : log.lines)
    if (l.find("no game-server client") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1) << log.Joined();
  StartScript* ss = Script();
  // Without an ID the reward check keeps retrying every 5 s; the entry check every 20 s.
  EXPECT_GT(ss->rewardCheckTime, t.f.time());
  // Both fields hold the scene time of the next attempt, not a remaining wait. After 12 s they
  // must still lie ahead, which means the checks have been scheduled again and have not stopped.
  EXPECT_GT(ss->inputIdOnServerCheckTime, t.f.time());
}

TEST(StartScript, CoverStaysTwoSecondsOnTheFirstVisitAndOneAndAHalfLater) {
  StartSceneTest t;
  // Static and shortened by earlier visits, so the first-visit value is put back before the scene
  // is loaded.
  StartSceneHideAllPanelEraser::eraseTimeSpan = 2.0f;
  // Loads the scene directly because Open returns with the cover already gone, as the start-up
  // test shows, and this test needs to see it.
  t.f.Load(SceneNames::Start);
  t.f.Step();
  EXPECT_TRUE(t.Active("StartSceneHideAllPanel"));
  // Checks both sides of the 2 s limit: still covered after about 1.9 s, uncovered after about 2.1
  // s.
  t.f.StepSeconds(1.9f);
  EXPECT_TRUE(t.Active("StartSceneHideAllPanel"));
  t.f.StepSeconds(0.2f);
  EXPECT_FALSE(t.Active("StartSceneHideAllPanel"));

  t.f.Load(SceneNames::Start);
  t.f.Step();
  EXPECT_TRUE(t.Active("StartSceneHideAllPanel"));
  // 1.6 s lies between the two spans. The cover would still be there after a first visit, so its
  // absence proves that the shorter 1.5 s applies.
  t.f.StepSeconds(1.6f);
  EXPECT_FALSE(t.Active("StartSceneHideAllPanel"));
}

}  // namespace

namespace {

// Every control and label of every start panel lies wholly on screen, at the
// shapes a phone held sideways (and a desktop window) have.
TEST(StartLayout, EveryPanelFitsOnScreenAtPhoneShapes) {
  // The shapes run from wide to nearly square: 2400x1080 is 20:9, 1280x720 is 16:9, 1920x1200 is
  // 16:10 and 1024x768 is 4:3. Wide screens test the height left for a panel, narrow ones its
  // width.
  const std::pair<int, int> sizes[] = {{1280, 720}, {1560, 720}, {2340, 1080}, {2400, 1080}, {1920, 1200}, {1024, 768}};
  const char* panels[] = {"CanvasStart", "CanvasSelectVr", "CanvasNowLoading", "CanvasExtra", "CanvasSelectStage",
                          "CanvasPoint", "CanvasSendId"};
  for (auto [w, h] : sizes) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    for (SystemLanguage lang : {SystemLanguage::English, SystemLanguage::Japanese}) {
      StartSceneTest t(lang);
      // Set before Open, so the panels are laid out for this size from the start.
      Screen::SetSize(w, h);
      t.Open();
      // No panel is opened for this. The loop goes through the objects of the world without asking
      // whether they are active, so closed panels are measured too.
      for (auto& go : World::Current().objects()) {
        bool inPanel = false;
        // Climbs from the object to the root, starting with the object itself; one ancestor with a
        // listed name is enough to count it as part of a panel.
        for (Transform* p = go->transform(); p; p = p->parent())
          for (const char* name : panels)
            if (p->gameObject()->name() == name) inPanel = true;
        // The background is exempt from the limits; everything else in a panel has to stay inside
        // them.
        if (!inPanel || go->name() == "Background") continue;
        auto* g = go->GetComponent<Graphic>();
        // Objects that draw nothing, such as plain containers, may be larger than the screen and
        // are skipped.
        if (!g || !go->GetComponent<RectTransform>()) continue;
        Rect r = go->GetComponent<RectTransform>()->screenRect();
        // Half a pixel of tolerance absorbs rounding in the scaled layout: at a width of 1280 a
        // right edge of 1280.4 passes and 1281 fails.
        EXPECT_GE(r.x, -0.5f) << go->name();
        EXPECT_GE(r.y, -0.5f) << go->name();
        EXPECT_LE(r.x + r.width, w + 0.5f) << go->name();
        EXPECT_LE(r.y + r.height, h + 0.5f) << go->name();
      }
    }
  }
}

}  // namespace
