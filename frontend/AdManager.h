// The advert manager: a banner in the menus and a full-screen advert kept
// loaded for the moments the game asks for one (the login bonus, leaving a
// stage from the pause menu). Lives on the game-state object "GeneralParam",
// so it lasts the whole run.
#pragma once

#include <memory>

#include "platform/engine/Object.h"
#include "platform/services/AdClient.h"

namespace mk {

class AdManager : public Behaviour {
 public:
  /// Seconds after start at which the first full-screen advert is requested.
  static constexpr float FIRST_INTERSTITIAL_DELAY = 3.0f;

  /// The banner; empty until requested at start.
  std::unique_ptr<BannerView> banner;
  /// The current full-screen advert.
  std::unique_ptr<InterstitialAd> _interstitial;
  /// The current full-screen advert was closed and is destroyed before the next.
  bool is_close_interstitial = false;
  /// Game-clock time of the first full-screen request.
  float initTime = 0;
  /// The first full-screen advert has been requested.
  bool initFlg = false;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// Show / hide the banner, if there is one.
  void ShowBanner();
  void HideBanner();
  /// Shows the loaded full-screen advert (nothing when none has loaded or it
  /// is already on screen). The login-bonus text promises one on receipt.
  void DisplayInterstitial();

  /// Number of full-screen adverts requested so far (each load is one).
  int interstitialRequests() const { return interstitialRequests_; }

 private:
  void RequestBanner();
  void RequestInterstitial();
  void HandleOnAdClosed();
  /// A second copy that came with a reload of "start" does nothing.
  bool IsSurvivingCopy() const;
  std::unique_ptr<InterstitialAd> retired_;
  bool active_ = false;
  int interstitialRequests_ = 0;
};

}  // namespace mk
