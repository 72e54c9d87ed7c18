#include "frontend/MenuServices.h"

#include "platform/engine/Object.h"

#if __has_include("online/AdManager.h")
#include "online/AdManager.h"
#define MK_MENU_HAS_AD_MANAGER 1
#elif __has_include("frontend/AdManager.h")
#include "frontend/AdManager.h"
#define MK_MENU_HAS_AD_MANAGER 1
#endif

#if __has_include("online/MyFirebaseManager.h")
#include "online/MyFirebaseManager.h"
#define MK_MENU_HAS_ANALYTICS 1
#endif

namespace mk {

#ifdef MK_MENU_HAS_ANALYTICS
void LogMenuEvent(const std::string& str) { MyFirebaseManager::LogEventByStr(str); }
#else
// The analytics names have not landed in this tree yet; the hook sends nothing anyway.
void LogMenuEvent(const std::string&) {}
#endif

#ifdef MK_MENU_HAS_AD_MANAGER
AdManager* FindAdManager(GameObject* go) { return go ? go->GetComponent<AdManager>() : nullptr; }
void ShowBannerOf(AdManager* adMng) {
  if (adMng) adMng->ShowBanner();
}
void HideBannerOf(AdManager* adMng) {
  if (adMng) adMng->HideBanner();
}
void AddAdManager(GameObject* go) {
  if (go) go->AddComponent<AdManager>();
}
#else
// The advert manager has not landed in this tree yet: no banner to show.
AdManager* FindAdManager(GameObject*) { return nullptr; }
void ShowBannerOf(AdManager*) {}
void HideBannerOf(AdManager*) {}
void AddAdManager(GameObject*) {}
#endif

}  // namespace mk
