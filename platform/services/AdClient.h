// The advert client: a banner view and a full-screen (interstitial) advert,
// in the shape a mobile advertising service's client library has, so the
// game's AdManager would not change if a network client replaced ours.
//
// There is no advert network here. HouseAdClient fills the interface with
// house adverts: our own store page and our sibling games, drawn as engine
// UI on screen-space canvases that survive scene loads.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"

namespace mk {

class Canvas;
class Text;
class Button;

/// Banner size in density-independent pixels (canvas units here).
struct AdSize {
  int width = 320;
  int height = 50;
  /// The standard banner.
  static AdSize Banner() { return {320, 50}; }
};

enum class AdPosition { Top, Bottom };

/// What a network would be asked for; house adverts need nothing in it.
struct AdRequest {
  class Builder {
   public:
    AdRequest Build() const { return {}; }
  };
};

/// A banner advert; it shows once loaded. Showing or hiding before it has
/// loaded does nothing.
class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
  virtual bool IsLoaded() const = 0;
  /// Loaded and on screen.
  virtual bool IsShown() const = 0;
};

/// A full-screen advert: load, show, a closed event, destroy.
class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  /// Shows the advert when it has loaded (and is not shown or destroyed).
  virtual void Show() = 0;
  virtual bool IsShowing() const = 0;
  /// Removes it; no event fires afterwards.
  virtual void Destroy() = 0;
  /// Runs once each time the player closes the shown advert.
  std::vector<std::function<void()>> onAdClosed;

 protected:
  void RaiseClosed();
};

class AdClient {
 public:
  virtual ~AdClient() = default;
  virtual std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                                   AdPosition position) = 0;
  virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
};

/// One house advert: what it says and the store page it opens.
struct HouseAd {
  std::string headlineJa;
  std::string headlineEn;
  std::string url;
};

/// The adverts the house client rotates through: our own store page first,
/// then the sibling games. Addresses come from the deployment settings.
std::vector<HouseAd> HouseAdCatalogue();

/// House adverts drawn with engine UI. A click on a banner or on the
/// full-screen advert's button opens that advert's store page in the system
/// browser; the full-screen advert's close button closes it.
class HouseAdClient : public AdClient {
 public:
  std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;

  /// Seconds each banner advert stays before the next one shows.
  static constexpr float BANNER_ROTATE_SECONDS = 12.0f;
  /// Names of the scene objects the adverts live on (scripts and tests find them).
  static constexpr const char* BANNER_OBJECT_NAME = "HouseAdBanner";
  static constexpr const char* INTERSTITIAL_OBJECT_NAME = "HouseAdInterstitial";

 private:
  /// Which sibling the next full-screen advert is about.
  int nextInterstitial_ = 0;
};

/// The advert unit identifiers of this deployment.
std::string BannerAdUnitId();
std::string InterstitialAdUnitId();

/// The client the game uses: the house client unless one was set (tests).
AdClient& GetAdClient();
/// Replaces the client (null restores the house client). The caller keeps
/// ownership and keeps it alive while it is set.
void SetAdClient(AdClient* client);

/// Behaviour on the banner object: rotates its advert and opens its address.
class HouseAdBannerView : public Behaviour {
 public:
  std::vector<HouseAd> ads;
  int current = 0;
  Text* label = nullptr;
  float nextRotateTime = 0;
  void Start() override;
  void Update() override;
  /// Opens the advert now on the banner.
  void OpenCurrent();
  void ShowAd(int index);
};

}  // namespace mk
