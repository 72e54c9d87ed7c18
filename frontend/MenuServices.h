// The menus' access to the services of other subsystems: the banner advert
// of the game-state object's advert manager and the analytics event names.
// Kept in one place so the menus need not know the advert client.
#pragma once

#include <string>

namespace mk {

class AdManager;
class GameObject;

/// The advert manager on `generalParamObject`, or null.
AdManager* FindAdManager(GameObject* generalParamObject);
/// Shows / hides the banner; nothing when there is no banner.
void ShowBannerOf(AdManager* adMng);
void HideBannerOf(AdManager* adMng);
/// Puts the advert manager on the game-state object (the start scene's builder).
void AddAdManager(GameObject* generalParamObject);
/// Names the analytics event "EV_" + `str` (MyFirebaseManager::LogEventByStr).
void LogMenuEvent(const std::string& str);

}  // namespace mk
