#include "frontend/AdManager.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

namespace mk {

MK_REGISTER_TYPE(AdManager);

bool AdManager::IsSurvivingCopy() const {
  if (!gameObject()->IsAlive()) return false;  // the reloaded copy removing itself
  for (AdManager* other : World::Current().FindObjectsOfType<AdManager>(true))
    if (other != this && other->active_ && other->IsAlive()) return false;
  return true;
}

void AdManager::Start() {
  if (!IsSurvivingCopy()) return;
  active_ = true;
  RequestBanner();
  initTime = Time::time() + FIRST_INTERSTITIAL_DELAY;
}

void AdManager::Update() {
  retired_.reset();
  if (!active_ || initFlg) return;
  if (Time::time() > initTime) {
    initFlg = true;
    RequestInterstitial();
  }
}

void AdManager::OnDestroy() {
  banner.reset();
  _interstitial.reset();
  retired_.reset();
}

void AdManager::RequestBanner() {
  banner = GetAdClient().CreateBanner(BannerAdUnitId(), AdSize::Banner(), AdPosition::Top);
  if (banner) banner->LoadAd(AdRequest::Builder().Build());
}

void AdManager::RequestInterstitial() {
  if (is_close_interstitial && _interstitial) _interstitial->Destroy();
  // The old advert may be the one whose closed event is running right now;
  // it is freed on the next frame, not under its own feet.
  retired_ = std::move(_interstitial);
  _interstitial = GetAdClient().CreateInterstitial(InterstitialAdUnitId());
  ++interstitialRequests_;
  if (!_interstitial) return;
  _interstitial->LoadAd(AdRequest::Builder().Build());
  is_close_interstitial = false;
  Ref<AdManager> self(this);
  InterstitialAd* mine = _interstitial.get();
  _interstitial->onAdClosed.push_back([self, mine] {
    // Only the current advert's close asks for the next one.
    if (self && self->_interstitial.get() == mine) self->HandleOnAdClosed();
  });
}

void AdManager::HandleOnAdClosed() {
  is_close_interstitial = true;
  RequestInterstitial();
}

void AdManager::ShowBanner() {
  if (banner) banner->Show();
}

void AdManager::HideBanner() {
  if (banner) banner->Hide();
}

void AdManager::DisplayInterstitial() {
  if (!_interstitial || is_close_interstitial || !_interstitial->IsLoaded() || _interstitial->IsShowing()) return;
  _interstitial->Show();
  Debug::Log("Full-screen advert shown");
}

}  // namespace mk
