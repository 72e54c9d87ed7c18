// The menus' access to the banner advert of the game-state object's advert
// manager. Kept in one place so the menus need not know the advert client.
#pragma once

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

}  // namespace mk
