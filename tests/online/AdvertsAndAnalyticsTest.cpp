// The advert manager's timing over a recording client, the house client's
// adverts, and the analytics event names.
#include <gtest/gtest.h>

#include "core/GeneralParam.h"
#include "frontend/AdManager.h"
#include "online/MyFirebaseManager.h"
#include "platform/engine/Device.h"
#include "platform/engine/UI.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/services/DeploymentSettings.h"
#include "support/Capture.h"
#include "support/SceneFixture.h"

using namespace mk;

namespace {

// --------------------------------------------------------- recording client

struct Record {
  // Banner and full-screen adverts append to this one list, so a test can compare the order of
  // events across objects.
  std::vector<std::string> calls;
  int closedHandlers = 0;
};

// Holds a reference to the client's record, not a copy, so what the banner logs shows up in
// client.rec. Loading succeeds at once; no test has to wait for a network.
class RecBanner : public BannerView {
 public:
  explicit RecBanner(Record& r) : r_(r) {}
  void LoadAd(const AdRequest&) override { r_.calls.push_back("banner.load"); loaded_ = true; }
  void Show() override { r_.calls.push_back("banner.show"); shown_ = true; }
  void Hide() override { r_.calls.push_back("banner.hide"); shown_ = false; }
  void Destroy() override {}
  bool IsLoaded() const override { return loaded_; }
  bool IsShown() const override { return shown_; }

 private:
  Record& r_;
  bool loaded_ = false, shown_ = false;
};

class RecInterstitial : public InterstitialAd {
 public:
  RecInterstitial(Record& r, int n) : r_(r), n_(n) {}
  void LoadAd(const AdRequest&) override { r_.calls.push_back(Tag("load")); loaded_ = true; }
  bool IsLoaded() const override { return loaded_; }
  void Show() override { r_.calls.push_back(Tag("show")); showing_ = true; }
  bool IsShowing() const override { return showing_; }
  void Destroy() override { r_.calls.push_back(Tag("destroy")); }
  // Stands for the player closing the advert. showing_ is cleared first because the closed
  // handlers run inside RaiseClosed and may replace this very advert, so nothing here may touch
  // the object after that call.
  void PlayerCloses() {
    showing_ = false;
    RaiseClosed();
  }

 private:
  // Numbers each call by advert, so the second advert's Show is logged as "ad2.show" and cannot be
  // mistaken for the first one's.
  std::string Tag(const char* what) const { return "ad" + std::to_string(n_) + "." + what; }
  Record& r_;
  int n_;
  bool loaded_ = false, showing_ = false;
};

class RecClient : public AdClient {
 public:
  Record rec;
  AdSize bannerSize;
  AdPosition bannerPos = AdPosition::Bottom;
  // Not owned: the caller of CreateInterstitial gets the unique_ptr. It follows the newest advert,
  // so after a close it already points at the replacement.
  RecInterstitial* last = nullptr;
  int made = 0;
  std::unique_ptr<BannerView> CreateBanner(const std::string&, AdSize s, AdPosition p) override {
    bannerSize = s;
    bannerPos = p;
    rec.calls.push_back("banner.create");
    return std::make_unique<RecBanner>(rec);
  }
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string&) override {
    // Counted up before use, so the first advert is ad1 and made equals the number of requests so
    // far.
    auto ad = std::make_unique<RecInterstitial>(rec, ++made);
    rec.calls.push_back("ad" + std::to_string(made) + ".create");
    last = ad.get();
    return ad;
  }
};

// Takes the client out again on every way out of a test, including the early return of a failed
// ASSERT, so the next test does not inherit a dangling pointer.
struct ClientScope {
  explicit ClientScope(AdClient* c) { SetAdClient(c); }
  ~ClientScope() { SetAdClient(nullptr); }
};

// Loads a scene holding just the manager. Its start work has not run when this returns; the banner
// appears only after the test's first Step.
AdManager* BuildAdManager(test::SceneFixture& f) {
  AdManager* m = nullptr;
  f.LoadBuilt("test_ads", [&] { m = GameObject::Create("GeneralParam")->AddComponent<AdManager>(); });
  return m;
}

TEST(AdManager, BannerAtStartFirstFullScreenAfterThreeSecondsNewOneAfterEachClose) {
  test::SceneFixture f;
  RecClient client;
  ClientScope scope(&client);
  AdManager* m = BuildAdManager(f);
  f.Step();
  EXPECT_EQ(client.rec.calls, (std::vector<std::string>{"banner.create", "banner.load"}));
  EXPECT_EQ(client.bannerSize.width, 320);
  EXPECT_EQ(client.bannerSize.height, 50);
  EXPECT_EQ(client.bannerPos, AdPosition::Top);
  // initTime is a deadline on the scene clock, not a duration: now plus three seconds.
  EXPECT_NEAR(m->initTime, f.time() + 3.0f, 1e-4f);

  m->DisplayInterstitial();  // nothing loaded yet: nothing happens
  // The two steps bracket the deadline: at 2.9 seconds nothing has been requested, at 3.1 the
  // first advert has.
  f.StepSeconds(2.9f);
  EXPECT_EQ(client.made, 0);
  f.StepSeconds(0.2f);
  ASSERT_EQ(client.made, 1);
  EXPECT_TRUE(m->initFlg);
  f.StepSeconds(5.0f);
  EXPECT_EQ(client.made, 1);  // only one first request

  client.rec.calls.clear();
  m->DisplayInterstitial();
  m->DisplayInterstitial();  // already on screen: shown once
  EXPECT_EQ(client.rec.calls, (std::vector<std::string>{"ad1.show"}));

  client.rec.calls.clear();
  client.last->PlayerCloses();
  // All of this happens inside PlayerCloses, with no frame in between: the old advert is destroyed
  // before its replacement is created and loaded.
  EXPECT_EQ(client.rec.calls, (std::vector<std::string>{"ad1.destroy", "ad2.create", "ad2.load"}));
  EXPECT_FALSE(m->is_close_interstitial);
  f.Step();
  client.rec.calls.clear();
  m->DisplayInterstitial();
  EXPECT_EQ(client.rec.calls, (std::vector<std::string>{"ad2.show"}));
  client.last->PlayerCloses();
  // One request from the three-second wait and one from each of the two closes.
  EXPECT_EQ(client.made, 3);
  EXPECT_EQ(m->interstitialRequests(), 3);
}

TEST(AdManager, BannerShowHideAndNoBannerIsHarmless) {
  test::SceneFixture f;
  RecClient client;
  ClientScope scope(&client);
  AdManager* m = BuildAdManager(f);
  m->ShowBanner();  // before start: no banner yet
  m->HideBanner();
  EXPECT_TRUE(client.rec.calls.empty());
  f.Step();
  m->ShowBanner();
  EXPECT_TRUE(m->banner->IsShown());
  m->HideBanner();
  EXPECT_FALSE(m->banner->IsShown());
}

// A second manager arrives while the first is kept across the load. The copy must neither create a
// banner nor start its own three-second wait.
TEST(AdManager, TheCopyBroughtByReloadingStartStaysQuiet) {
  test::SceneFixture f;
  RecClient client;
  ClientScope scope(&client);
  AdManager* first = BuildAdManager(f);
  // Has to come before the second load, which would otherwise destroy the first manager along with
  // its scene.
  Object::DontDestroyOnLoad(first->gameObject());
  f.Step();
  AdManager* copy = nullptr;
  f.LoadBuilt("test_ads_again", [&] { copy = GameObject::Create("GeneralParam")->AddComponent<AdManager>(); });
  // Four seconds is past the three-second wait, so a copy that was counting would have made a
  // second advert by now.
  f.StepSeconds(4.0f);
  EXPECT_EQ(std::count(client.rec.calls.begin(), client.rec.calls.end(), "banner.create"), 1);
  EXPECT_EQ(client.made, 1);
  EXPECT_EQ(copy->banner, nullptr);
}

// ------------------------------------------------------------- house client

struct SettingsScope {
  // Settings are global, so they are put back in the destructor, even when an ASSERT leaves the
  // test early.
  explicit SettingsScope(const DeploymentSettings& s) { SetDeploymentSettings(s); }
  ~SettingsScope() { ResetDeploymentSettings(); }
};

// No ClientScope here: with no client set, the manager uses the house client, whose adverts are
// real scene objects that can be found and clicked.
TEST(HouseAds, BannerSitsAtTheTopAndOpensOurStorePage) {
  DeploymentSettings settings = DefaultDeploymentSettings();
  settings.storeThisGame = "https://store.example.test/our-game";
  SettingsScope scope(settings);
  test::SceneFixture f;
  AdManager* m = BuildAdManager(f);
  Object::DontDestroyOnLoad(m->gameObject());  // as on the game-state object
  f.Step();
  GameObject* root = GameObject::Find(HouseAdClient::BANNER_OBJECT_NAME);
  ASSERT_NE(root, nullptr);  // on screen once loaded
  m->HideBanner();
  // Find does not return the hidden banner, but the object lives on: root, fetched before hiding,
  // is used again below once the banner is back.
  EXPECT_EQ(GameObject::Find(HouseAdClient::BANNER_OBJECT_NAME), nullptr);
  m->ShowBanner();
  EXPECT_TRUE(m->banner->IsShown());
  auto* banner = root->transform()->Find("Banner");
  Rect r = banner->gameObject()->GetComponent<RectTransform>()->screenRect();
  EXPECT_NEAR(r.y, 0, 0.5f);                                  // touching the top edge
  EXPECT_NEAR(r.x + r.width / 2, Screen::width() / 2.0f, 0.5f);  // centred
  // screenRect is in pixels while 320 x 50 is in canvas units, so the size is divided by the
  // canvas scale. At a scale of 2 the banner would be 640 pixels wide.
  float scale = root->GetComponent<Canvas>()->scaleFactor();
  EXPECT_NEAR(r.width / scale, 320, 0.5f);
  EXPECT_NEAR(r.height / scale, 50, 0.5f);

  ASSERT_TRUE(UI::Click(banner->gameObject()->GetComponent<Button>()));
  ASSERT_FALSE(Application::openedUrls().empty());
  EXPECT_EQ(Application::openedUrls().back(), "https://store.example.test/our-game");

  // It stays with the menus across a scene load, and hides on request.
  f.LoadBuilt("test_other", [] {});
  f.Step();
  EXPECT_NE(GameObject::Find(HouseAdClient::BANNER_OBJECT_NAME), nullptr);
  m->HideBanner();
  EXPECT_EQ(GameObject::Find(HouseAdClient::BANNER_OBJECT_NAME), nullptr);
}

TEST(HouseAds, AnAddressThatIsNoWebPageIsNeverOpened) {
  DeploymentSettings settings = DefaultDeploymentSettings();
  // A well-formed address with the wrong scheme: the click must open nothing and leave a message
  // in the log.
  settings.storeThisGame = "file:///etc/passwd";
  SettingsScope scope(settings);
  test::SceneFixture f;
  test::LogCapture log;
  BuildAdManager(f);
  f.Step();
  GameObject* banner = GameObject::Find(std::string(HouseAdClient::BANNER_OBJECT_NAME) + "/Banner");
  ASSERT_NE(banner, nullptr);
  UI::Click(banner->GetComponent<Button>());
  EXPECT_TRUE(Application::openedUrls().empty());
  EXPECT_TRUE(log.Contains("no usable store address"));
}

TEST(HouseAds, FullScreenAdvertShowsAClosesAndIsReplaced) {
  SettingsScope scope(DefaultDeploymentSettings());
  test::SceneFixture f;
  // Set before the manager is built, since the label of the close button is checked in Japanese
  // further down.
  Application::SetSystemLanguage(SystemLanguage::Japanese);
  AdManager* m = BuildAdManager(f);
  f.StepSeconds(3.2f);
  ASSERT_TRUE(m->_interstitial->IsLoaded());
  m->DisplayInterstitial();
  GameObject* ad = GameObject::Find(HouseAdClient::INTERSTITIAL_OBJECT_NAME);
  ASSERT_NE(ad, nullptr);
  Button* close = ad->transform()->Find("Close")->gameObject()->GetComponent<Button>();
  EXPECT_EQ(close->GetComponentInChildren<Text>()->text, "× 閉じる");
  Button* open = GameObject::Find(std::string(HouseAdClient::INTERSTITIAL_OBJECT_NAME) + "/Card/OpenStore")
                     ->GetComponent<Button>();
  UI::Click(open);
  ASSERT_FALSE(Application::openedUrls().empty());
  // The first catalogue entry must not be the one advertised.
  EXPECT_NE(Application::openedUrls().back(), HouseAdCatalogue().front().url);  // a sibling game

  UI::Click(close);
  // The close itself asks for the next advert, before any frame is stepped: one request from the
  // wait plus this one.
  EXPECT_EQ(m->interstitialRequests(), 2);
  f.Step();
  EXPECT_EQ(GameObject::Find(HouseAdClient::INTERSTITIAL_OBJECT_NAME), nullptr);  // new one loaded, hidden
  EXPECT_TRUE(m->_interstitial->IsLoaded());
  EXPECT_FALSE(m->_interstitial->IsShowing());
}

// ---------------------------------------------------------------- analytics

TEST(Analytics, EventNames) {
  test::SceneFixture f;
  // The scene matters: LogEventClear puts the name of the loaded scene into the event, giving
  // "CLEAR_goal_WALK".
  ASSERT_TRUE(f.Load("goal"));
  // A static flag that outlives the test. It picks the suffix, _TELEPORT or _WALK, and is left
  // true at the end.
  GeneralParam::isShunkanIdouMode = true;
  EXPECT_EQ(MyFirebaseManager::GetIdouModeStr(), "_TELEPORT");
  EXPECT_EQ(MyFirebaseManager::GetEventStrStart(2, 1), "START_2_1_TELEPORT");
  EXPECT_EQ(MyFirebaseManager::LogEventStart(-2, 1), "START_-2_1_TELEPORT");
  // LogEventByStr adds only the "EV_" prefix. The stage variants below also add the stage numbers
  // and the movement suffix.
  EXPECT_EQ(MyFirebaseManager::LogEventByStr("TRY_IDOU_MODE"), "EV_TRY_IDOU_MODE");
  EXPECT_EQ(MyFirebaseManager::LogEventByStr_1_1("SWITCH_ON"), "EV_1_1_SWITCH_ON_TELEPORT");
  GeneralParam::isShunkanIdouMode = false;
  EXPECT_EQ(MyFirebaseManager::GetIdouModeStr(), "_WALK");
  EXPECT_EQ(MyFirebaseManager::LogEventClear(), "CLEAR_goal_WALK");
  EXPECT_EQ(MyFirebaseManager::LogEventByStr_1_2("GET_KEY"), "EV_1_2_GET_KEY_WALK");
  EXPECT_EQ(MyFirebaseManager::GetEventStrStart(1, 2), "START_1_2_WALK");
  GeneralParam::isShunkanIdouMode = true;
}

TEST(Analytics, NamesReachTheLogOnlyWhenAskedFor) {
  test::LogCapture log;
  SetAnalyticsLogging(false);
  MyFirebaseManager::LogEventByStr("QUIET");
  EXPECT_FALSE(log.Contains("QUIET"));
  SetAnalyticsLogging(true);
  MyFirebaseManager::LogEventByStr("HEARD");
  // The switch is global, so it goes off before the check and stays off for later tests whatever
  // the result.
  SetAnalyticsLogging(false);
  EXPECT_TRUE(log.Contains("Analytics event: EV_HEARD"));
}

}  // namespace
