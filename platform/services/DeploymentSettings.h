// Values that belong to a deployment of the game rather than to a player or
// a room: the game server, the store and web pages, the advert units.
//
// The defaults are built in; a user file $XDG_CONFIG_HOME/mirekko/settings.ini
// (default ~/.config/mirekko/settings.ini) overrides any of them. The file is
// INI; every key is optional:
//
//   [server]
//   base_url          = https://.../        game server, must end in "/"
//   datetime_pass     = ...                 the "dtpass" query value
//   request_id_ninsyo = ...                 value of POST_PARAM_REQUEST_ID_NINSYO
//   [store]
//   this_game = https://...                 store page of this game
//   sibling_1 = https://...                 first sibling game
//   sibling_2 = https://...                 second sibling game
//   [web]
//   privacy_policy = https://...
//   licence        = https://...
//   [adverts]
//   banner_unit_id       = ...
//   interstitial_unit_id = ...
//
// A file that cannot be read as INI is ignored whole (a clear message, the
// defaults); a single bad value keeps its default and says why.
#pragma once

#include <string>
#include <vector>

namespace mk {

struct DeploymentSettings {
  /// The game server's base address: https (plain http only to loopback),
  /// always ending in "/".
  std::string serverBaseUrl;
  /// The fixed "dtpass" query value of the server-time request.
  std::string dateTimePass;
  /// The fixed value of the ID request's "POST_PARAM_REQUEST_ID_NINSYO".
  std::string requestIdNinsyo;

  /// Store page of this game (the title's review button, house adverts).
  std::string storeThisGame;
  /// Store page of the first sibling game ("GotoPlayStoreForMirekkoGame2nd").
  std::string storeSibling1;
  /// Store page of the second sibling game ("OpenMirekko2").
  std::string storeSibling2;

  /// The privacy-policy page.
  std::string privacyPolicyUrl;
  /// The licence page.
  std::string licenceUrl;

  /// Advert unit identifiers, one for the banner, one for the full-screen advert.
  std::string bannerAdUnitId;
  std::string interstitialAdUnitId;
};

/// The built-in defaults the game ships with.
DeploymentSettings DefaultDeploymentSettings();

/// The result of reading a settings file over the defaults.
struct DeploymentSettingsLoad {
  DeploymentSettings settings;
  /// True when the file existed and was read (even if some values were refused).
  bool fileRead = false;
  /// One readable line per problem (file unreadable, syntax error, refused
  /// value, unknown key); empty when all went well.
  std::vector<std::string> problems;
};

/// Reads `path` over the defaults. A missing file is no problem: the defaults.
DeploymentSettingsLoad LoadDeploymentSettingsFile(const std::string& path);
/// The same for INI text already in memory (`origin` names it in messages).
DeploymentSettingsLoad LoadDeploymentSettingsText(const std::string& text, const std::string& origin);

/// Where the user's file lives: $XDG_CONFIG_HOME/mirekko/settings.ini, else
/// $HOME/.config/mirekko/settings.ini.
std::string DeploymentSettingsUserFile();

/// The settings in force. Read once, on first use, from the user file over the
/// defaults; problems go to the log as warnings.
const DeploymentSettings& GetDeploymentSettings();
/// Replaces the settings in force (tests, a --settings option). Until
/// ResetDeploymentSettings() they are not read from the user file again.
void SetDeploymentSettings(const DeploymentSettings& settings);
/// Forgets the settings in force; the next GetDeploymentSettings() reads again.
void ResetDeploymentSettings();

/// True when `url` may be handed to the system browser: an absolute http or
/// https address with a host and no control characters or spaces.
bool IsOpenableWebAddress(const std::string& url);

}  // namespace mk
