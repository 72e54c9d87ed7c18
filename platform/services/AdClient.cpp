/*
 * Provides the built-in adverts, drawn with the engine's own UI, and the switch that lets another
 * client take their place. A client creates a banner or full-screen advert object, whose LoadAd
 * builds an overlay canvas and whose Show and Hide or close button merely toggle it. The advert
 * objects refer to their canvas through a Ref, as either side can go away first. Texts and store
 * addresses come from one catalogue, whose order matters to the choice of full-screen advert.
 */
#include "platform/services/AdClient.h"

#include "platform/services/DeploymentSettings.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Device.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/UI.h"
#include "platform/engine/World.h"

namespace mk {

MK_REGISTER_TYPE(HouseAdBannerView);

namespace {


bool Japanese() { return Application::systemLanguage() == SystemLanguage::Japanese; }

// The language is looked up on each call, so a rotating banner follows a change of language at its
// next advert.
const std::string& Headline(const HouseAd& ad) { return Japanese() ? ad.headlineJa : ad.headlineEn; }

void OpenAd(const HouseAd& ad) {
  // Only an absolute web address goes to the system browser.
  if (!IsOpenableWebAddress(ad.url)) {
    Debug::LogWarning("House advert has no usable store address; nothing opened");
    return;
  }
  Application::OpenURL(ad.url);
}

GameObject* CreateOverlay(const char* name, int sortingOrder) {
  GameObject* go = GameObject::Create(name);
  go->AddComponent<Canvas>([&](Canvas& c) {
    c.renderMode = RenderMode::ScreenSpaceOverlay;
    c.sortingOrder = sortingOrder;
  });
  go->AddComponent<RectTransform>();
  // Adverts outlive the scene that asked for them (shown from one, closed in the next).
  Object::DontDestroyOnLoad(go);
  return go;
}

// Both anchors sit on the same point, so the rect does not stretch with its parent and sizeDelta
// is its actual size.
RectTransform* AddRect(GameObject* go, Vector2 anchor, Vector2 pivot, Vector2 pos, Vector2 size) {
  return go->AddComponent<RectTransform>([&](RectTransform& r) {
    r.anchorMin = anchor;
    r.anchorMax = anchor;
    r.pivot = pivot;
    r.anchoredPosition = pos;
    r.sizeDelta = size;
  });
}

// The label stretches over its parent; the caller gets the Text back to adjust its rect or change
// its words later.
Text* AddLabel(const char* name, Transform* parent, const std::string& text, int fontSize, Color color) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<RectTransform>()->Stretch();
  return go->AddComponent<Text>([&](Text& t) {
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.alignment = TextAnchor::MiddleCenter;
  });
}

// The background image doubles as the button's target graphic. The button has no label or action
// until the caller adds them.
Button* AddButton(const char* name, Transform* parent, Vector2 anchor, Vector2 pivot, Vector2 pos, Vector2 size,
                  Color bg) {
  GameObject* go = GameObject::Create(name, parent);
  AddRect(go, anchor, pivot, pos, size);
  Image* img = go->AddComponent<Image>([&](Image& i) { i.color = bg; });
  return go->AddComponent<Button>([&](Button& b) { b.targetGraphic = img; });
}

// ------------------------------------------------------------------ banner

class HouseBanner final : public BannerView {
 public:
  HouseBanner(AdSize size, AdPosition position) : size_(size), position_(position) {}
  ~HouseBanner() override { Destroy(); }

  void LoadAd(const AdRequest&) override {
    // A second load, or one after Destroy, does nothing. Without a current world root_ stays
    // empty, so IsLoaded stays false and a later call can try again.
    if (root_ || destroyed_ || !World::HasCurrent()) return;
    GameObject* root = CreateOverlay(HouseAdClient::BANNER_OBJECT_NAME, 900);
    bool top = position_ == AdPosition::Top;
    Vector2 anchor{0.5f, top ? 1.0f : 0.0f};
    // The anchor also serves as the pivot, so the banner lies flush with its edge of the screen:
    // at the top both are (0.5, 1).
    Button* b = AddButton("Banner", root->transform(), anchor, anchor, {0, 0},
                          {static_cast<float>(size_.width), static_cast<float>(size_.height)}, Color::Hex(0xFFF6D5));
    Text* label = AddLabel("Text", b->transform(), "", 17, Color::Hex(0x3A2A10));
    // These values are relative to the stretched rect: the label becomes 34 units narrower and
    // moves 10 to the right, which leaves more room on the left for the badge.
    label->GetComponent<RectTransform>()->sizeDelta = {-34, 0};
    label->GetComponent<RectTransform>()->anchoredPosition = {10, 0};
    // The small badge that marks it as an advert.
    GameObject* badge = GameObject::Create("AdBadge", b->transform());
    AddRect(badge, {0, 0.5f}, {0, 0.5f}, {4, 0}, {26, 18});
    badge->AddComponent<Image>([](Image& i) {
      i.color = Color::Hex(0xE0A020);
      // Presses on the badge must reach the banner button beneath it.
      i.raycastTarget = false;
    });
    AddLabel("Text", badge->transform(), "AD", 12, Color::white());
    auto* view = root->AddComponent<HouseAdBannerView>([&](HouseAdBannerView& v) {
      v.ads = HouseAdCatalogue();
      v.label = label;
    });
    // The listener holds a Ref instead of a bare pointer, so a press after the view has gone does
    // nothing.
    Ref<HouseAdBannerView> vref(view);
    b->AddListener([vref] {
      if (vref) vref->OpenCurrent();
    });
    // The first headline is set here because the label was created empty and Update changes it
    // only after a full rotation period.
    view->ShowAd(0);
    // Like a network banner, it shows as soon as it has loaded.
    root_ = root;
  }
  void Show() override {
    if (auto* r = root_.get()) r->SetActive(true);
  }
  void Hide() override {
    if (auto* r = root_.get()) r->SetActive(false);
  }
  // This is final: destroyed_ is never reset, so the object cannot load again. Repeated calls,
  // including the one from the destructor, find root_ empty and have nothing left to destroy.
  void Destroy() override {
    destroyed_ = true;
    if (auto* r = root_.get()) Object::Destroy(r);
    root_ = nullptr;
  }
  bool IsLoaded() const override { return static_cast<bool>(root_); }
  bool IsShown() const override {
    auto* r = root_.get();
    return r && r->activeSelf();
  }

 private:
  AdSize size_;
  AdPosition position_;
  Ref<GameObject> root_;
  bool destroyed_ = false;
};

// ------------------------------------------------------------ full-screen

class HouseInterstitial final : public InterstitialAd {
 public:
  explicit HouseInterstitial(HouseAd ad) : ad_(std::move(ad)) {}
  ~HouseInterstitial() override { Destroy(); }

  void LoadAd(const AdRequest&) override {
    if (root_ || destroyed_ || !World::HasCurrent()) return;
    GameObject* root = CreateOverlay(HouseAdClient::INTERSTITIAL_OBJECT_NAME, 1000);
    // A full-screen dimmer that also swallows presses meant for the menus behind.
    GameObject* dim = GameObject::Create("Dimmer", root->transform());
    dim->AddComponent<RectTransform>()->Stretch();
    dim->AddComponent<Image>([](Image& i) { i.color = Color(0.05f, 0.06f, 0.09f, 0.92f); });

    GameObject* card = GameObject::Create("Card", root->transform());
    AddRect(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {760, 460});
    card->AddComponent<Image>([](Image& i) { i.color = Color::Hex(0xFFF6D5); });
    GameObject* badge = GameObject::Create("AdBadge", card->transform());
    AddRect(badge, {0, 1}, {0, 1}, {14, -14}, {52, 32});
    badge->AddComponent<Image>([](Image& i) {
      i.color = Color::Hex(0xE0A020);
      i.raycastTarget = false;
    });
    AddLabel("Text", badge->transform(), "AD", 22, Color::white());
    GameObject* head = GameObject::Create("Headline", card->transform());
    AddRect(head, {0.5f, 1}, {0.5f, 1}, {0, -60}, {680, 200});
    head->AddComponent<Text>([&](Text& t) {
      t.text = Headline(ad_);
      t.fontSize = 40;
      t.color = Color::Hex(0x3A2A10);
    });

    Button* open = AddButton("OpenStore", card->transform(), {0.5f, 0}, {0.5f, 0}, {0, 50}, {420, 90},
                             Color::Hex(0xE0A020));
    AddLabel("Text", open->transform(), Japanese() ? "ストアで見る" : "See it in the store", 34, Color::white());
    // The listener gets its own copy of the advert, so it does not depend on this object still
    // being alive.
    HouseAd ad = ad_;
    open->AddListener([ad] { OpenAd(ad); });

    // The button hangs on the root and not on the card, which puts it in the corner of the screen.
    Button* close = AddButton("Close", root->transform(), {1, 1}, {1, 1}, {-24, -24}, {150, 70},
                              Color::Hex(0xF2F2F2));
    AddLabel("Text", close->transform(), Japanese() ? "× 閉じる" : "× Close", 30, Color::Hex(0x323232));
    // The listener uses this, so it first checks a flag of which it shares ownership. Destroy,
    // which the destructor also calls, sets the flag to false; the flag itself lives as long as
    // the listener does.
    close->AddListener([this, alive = alive_] {
      if (*alive) Close();
    });
    root_ = root;
    // Unlike the banner, a loaded full-screen advert stays hidden until Show, so it can be
    // prepared ahead of time.
    root->SetActive(false);
  }
  bool IsLoaded() const override { return static_cast<bool>(root_); }
  void Show() override {
    if (auto* r = root_.get()) r->SetActive(true);
  }
  bool IsShowing() const override {
    auto* r = root_.get();
    return r && r->activeSelf();
  }
  void Destroy() override {
    destroyed_ = true;
    *alive_ = false;
    if (auto* r = root_.get()) Object::Destroy(r);
    root_ = nullptr;
  }

 private:
  // The active check lets each showing report its closing once. The advert is hidden before the
  // handlers run, so they already see IsShowing as false. Raising the event comes last because a
  // handler may destroy this object, and no member may be touched afterwards. Destroy itself
  // raises no event.
  void Close() {
    auto* r = root_.get();
    if (!r || !r->activeSelf()) return;
    r->SetActive(false);
    RaiseClosed();
  }
  HouseAd ad_;
  Ref<GameObject> root_;
  bool destroyed_ = false;
  // The close button's listener lives on an engine object that may outlast us.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Not owned here; null selects the built-in client.
AdClient* g_client = nullptr;

}  // namespace

void InterstitialAd::RaiseClosed() {
  auto handlers = onAdClosed;  // a handler may replace this advert
  for (auto& h : handlers)
    if (h) h();
}

// The request for a rating must stay first: CreateInterstitial skips index 0, and a banner starts
// with it.
std::vector<HouseAd> HouseAdCatalogue() {
  const DeploymentSettings& s = GetDeploymentSettings();
  return {
      {"Mirekko を評価する ★★★★★", "Like Mirekko? Rate it ★★★★★", s.storeThisGame},
      {"Mirekko Game 2nd も遊んでね", "Play Mirekko Game 2nd too!", s.storeSibling1},
      {"新作 Mirekko 2 も遊んでね", "New: Mirekko 2, more rooms", s.storeSibling2},
  };
}

std::unique_ptr<BannerView> HouseAdClient::CreateBanner(const std::string&, AdSize size, AdPosition position) {
  return std::make_unique<HouseBanner>(size, position);
}

// The unit id is ignored, as house adverts need none. With three catalogue entries, counter values
// 0, 1, 2 pick entries 1, 2, 1, so successive adverts alternate between the siblings. A catalogue
// of one entry would give index 0 and avoid a modulo by zero.
std::unique_ptr<InterstitialAd> HouseAdClient::CreateInterstitial(const std::string&) {
  auto ads = HouseAdCatalogue();
  // Full-screen adverts are about the sibling games (the banner already asks for a review).
  size_t pick = ads.size() > 1 ? 1 + static_cast<size_t>(nextInterstitial_) % (ads.size() - 1) : 0;
  ++nextInterstitial_;
  return std::make_unique<HouseInterstitial>(ads.at(pick));
}

std::string BannerAdUnitId() { return GetDeploymentSettings().bannerAdUnitId; }
std::string InterstitialAdUnitId() { return GetDeploymentSettings().interstitialAdUnitId; }

// The built-in client is created on first use and lives until the program ends. Callers that keep
// the reference will not notice a later SetAdClient.
AdClient& GetAdClient() {
  static HouseAdClient house;
  return g_client ? *g_client : house;
}

// The caller keeps ownership and must keep the client alive while it is installed. Passing null
// brings the built-in one back.
void SetAdClient(AdClient* client) { g_client = client; }

// ------------------------------------------------------------ banner view

void HouseAdBannerView::Start() { nextRotateTime = Time::time() + HouseAdClient::BANNER_ROTATE_SECONDS; }

// The next change is timed from now and not from the missed moment, so a long pause leads to one
// change instead of a quick series.
void HouseAdBannerView::Update() {
  if (ads.size() < 2 || Time::time() < nextRotateTime) return;
  nextRotateTime = Time::time() + HouseAdClient::BANNER_ROTATE_SECONDS;
  ShowAd(current + 1);
}

// The index wraps round, so Update can simply pass current + 1: with three adverts, 3 becomes 0.
// It must not be negative, since the remainder would keep the sign and index outside the list.
void HouseAdBannerView::ShowAd(int index) {
  if (ads.empty()) return;
  current = index % static_cast<int>(ads.size());
  if (label) label->text = Headline(ads[static_cast<size_t>(current)]);
}

// Uses the same index that ShowAd stored, so a press opens the advert whose headline is on
// display.
void HouseAdBannerView::OpenCurrent() {
  if (ads.empty()) return;
  OpenAd(ads[static_cast<size_t>(current)]);
}

}  // namespace mk
