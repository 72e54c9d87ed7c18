/*
 * Builds the settings in force from built-in defaults and an INI file laid over them.
 * LoadDeploymentSettingsFile reads the bytes and hands them to LoadDeploymentSettingsText, where
 * the INI parser calls OnEntry for the entries; OnEntry finds the setting in kKeys, runs its check
 * and writes the field only if the check passes. Problems are gathered as text and logged by
 * GetDeploymentSettings, which loads on first use and then serves the copy in Current() until it
 * is replaced or reset.
 */
#include "platform/services/DeploymentSettings.h"

#include <ini.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/engine/Debug.h"

namespace mk {

DeploymentSettings DefaultDeploymentSettings() {
  DeploymentSettings s;
  // The studio's own hosts; a deployment elsewhere overrides them in the file.
  s.serverBaseUrl = "https://server.mirekko-games.example/";
  s.dateTimePass = "mirekko-dt-2017";
  s.requestIdNinsyo = "mirekko-req-id";
  s.storeThisGame = "https://store.mirekko-games.example/apps/mirekko";
  s.storeSibling1 = "https://store.mirekko-games.example/apps/mirekko-game-2nd";
  s.storeSibling2 = "https://store.mirekko-games.example/apps/mirekko2";
  s.privacyPolicyUrl = "https://mirekko-games.example/privacy-policy.html";
  s.licenceUrl = "https://mirekko-games.example/licence.html";
  s.bannerAdUnitId = "mirekko-house-banner";
  s.interstitialAdUnitId = "mirekko-house-interstitial";
  return s;
}

namespace {

bool HasControlOrSpace(const std::string& s) {
  // Unsigned, so bytes from 0x80 up, as in UTF-8 text, compare as large values and pass; a signed
  // char would make them negative and count them as control characters.
  for (unsigned char c : s)
    if (c <= 0x20 || c == 0x7f) return true;
  return false;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The host part of an http(s) address, or "" when there is none.
std::string HostOf(const std::string& url) {
  size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string::npos) return "";
  size_t start = schemeEnd + 3;
  size_t end = url.find_first_of("/?#", start);
  std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
  if (size_t at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
  // A bracketed IPv6 address has colons of its own, so it is cut at ']' before the port rule can
  // split it: "[::1]:8080" gives "[::1]".
  if (!authority.empty() && authority[0] == '[') {
    size_t close = authority.find(']');
    return close == std::string::npos ? "" : authority.substr(0, close + 1);
  }
  if (size_t colon = authority.find(':'); colon != std::string::npos) authority = authority.substr(0, colon);
  return authority;
}

bool IsLoopbackHost(const std::string& host) {
  return host == "localhost" || host == "[::1]" || StartsWith(host, "127.");
}

// The server carries a password in its form fields, so it must be https;
// plain http is allowed only to this machine, for tests against a local server.
std::optional<std::string> CheckServerBase(std::string& value) {
  if (HasControlOrSpace(value)) return "contains spaces or control characters";
  bool https = StartsWith(value, "https://");
  bool http = StartsWith(value, "http://");
  if (!https && !http) return "must be an https:// address";
  if (HostOf(value).empty()) return "has no host";
  if (http && !IsLoopbackHost(HostOf(value))) return "plain http is only allowed to localhost; use https://";
  // Changed only once the checks above have passed, so a refused value is reported as it was
  // written. The host test also means the text is not empty here.
  if (value.back() != '/') value += '/';
  return std::nullopt;
}

std::optional<std::string> CheckWebAddress(std::string& value) {
  if (!IsOpenableWebAddress(value)) return "must be an absolute http:// or https:// address without spaces";
  return std::nullopt;
}

std::optional<std::string> CheckToken(std::string& value) {
  if (value.empty()) return "must not be empty";
  if (HasControlOrSpace(value)) return "contains spaces or control characters";
  return std::nullopt;
}

// Ties one INI entry to its field. check returns the reason for a refusal, or nullopt to accept,
// and may put the value into its normal form; OnEntry stores what check leaves behind.
struct Key {
  const char* section;
  const char* name;
  std::string DeploymentSettings::*field;
  std::optional<std::string> (*check)(std::string&);
};

const Key kKeys[] = {
    {"server", "base_url", &DeploymentSettings::serverBaseUrl, CheckServerBase},
    {"server", "datetime_pass", &DeploymentSettings::dateTimePass, CheckToken},
    {"server", "request_id_ninsyo", &DeploymentSettings::requestIdNinsyo, CheckToken},
    {"store", "this_game", &DeploymentSettings::storeThisGame, CheckWebAddress},
    {"store", "sibling_1", &DeploymentSettings::storeSibling1, CheckWebAddress},
    {"store", "sibling_2", &DeploymentSettings::storeSibling2, CheckWebAddress},
    {"web", "privacy_policy", &DeploymentSettings::privacyPolicyUrl, CheckWebAddress},
    {"web", "licence", &DeploymentSettings::licenceUrl, CheckWebAddress},
    {"adverts", "banner_unit_id", &DeploymentSettings::bannerAdUnitId, CheckToken},
    {"adverts", "interstitial_unit_id", &DeploymentSettings::interstitialAdUnitId, CheckToken},
};

struct ParseState {
  DeploymentSettings parsed;
  std::vector<std::string> problems;
  std::string origin;
};

int OnEntry(void* user, const char* section, const char* name, const char* value) {
  auto* st = static_cast<ParseState*>(user);
  if (!name) return 1;  // a section header alone
  for (const Key& k : kKeys) {
    if (std::string(section) != k.section || std::string(name) != k.name) continue;
    std::string v = value ? value : "";
    if (auto why = k.check(v)) {
      // The secrets shared with the server are never echoed back.
      bool secret = k.field == &DeploymentSettings::dateTimePass || k.field == &DeploymentSettings::requestIdNinsyo;
      st->problems.push_back(st->origin + ": [" + section + "] " + name + " " + *why +
                             (secret ? "" : " (found \"" + v + "\")") + "; the default is kept");
    } else {
      st->parsed.*k.field = v;
    }
    // The parser takes 0 as an error on this line, which would void the whole file, so refused and
    // unknown settings return 1 as well.
    return 1;
  }
  st->problems.push_back(st->origin + ": unknown setting [" + std::string(section) + "] " + name + ", ignored");
  return 1;
}

}  // namespace

bool IsOpenableWebAddress(const std::string& url) {
  if (url.empty() || HasControlOrSpace(url)) return false;
  if (!StartsWith(url, "https://") && !StartsWith(url, "http://")) return false;
  return !HostOf(url).empty();
}

DeploymentSettingsLoad LoadDeploymentSettingsText(const std::string& text, const std::string& origin) {
  DeploymentSettingsLoad out;
  out.settings = DefaultDeploymentSettings();
  out.fileRead = true;
  // The entries go into a copy of the defaults, which replaces out.settings only when the whole
  // text parsed. After a syntax error the problems OnEntry gathered are dropped too, as none of
  // its values were taken.
  ParseState st{out.settings, {}, origin};
  int rc = ini_parse_string(text.c_str(), OnEntry, &st);
  if (rc != 0) {
    // Half a file could mix a deployment's server with another's stores; take none of it.
    out.problems.push_back(origin + ": line " + std::to_string(rc) +
                           " is not INI (expected [section] or key = value); the whole file is ignored and the built-in defaults are used");
    return out;
  }
  out.settings = st.parsed;
  out.problems = std::move(st.problems);
  return out;
}

DeploymentSettingsLoad LoadDeploymentSettingsFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    // No user file is the normal case: the defaults, silently.
    DeploymentSettingsLoad out;
    out.settings = DefaultDeploymentSettings();
    return out;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    DeploymentSettingsLoad out;
    out.settings = DefaultDeploymentSettings();
    out.problems.push_back(path + ": cannot be opened; the built-in defaults are used");
    return out;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) {
    DeploymentSettingsLoad out;
    out.settings = DefaultDeploymentSettings();
    out.problems.push_back(path + ": cannot be read; the built-in defaults are used");
    return out;
  }
  return LoadDeploymentSettingsText(ss.str(), path);
}

std::string DeploymentSettingsUserFile() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // XDG says a relative value is invalid and must be ignored.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/mirekko/settings.ini";
  const char* home = std::getenv("HOME");
  if (home && home[0]) return std::string(home) + "/.config/mirekko/settings.ini";
  // Without either variable the file is looked for in the working directory.
  return ".mirekko-settings.ini";
}

namespace {
// Held in a function-local static, so it exists whenever another file's static initialiser first
// asks. Empty means not loaded yet.
std::optional<DeploymentSettings>& Current() {
  static std::optional<DeploymentSettings> current;
  return current;
}
}  // namespace

// Problems are logged only by the call that loads, so they appear once per load. The returned
// reference aims into Current(): SetDeploymentSettings changes what it shows, and after
// ResetDeploymentSettings it must not be used.
const DeploymentSettings& GetDeploymentSettings() {
  if (!Current()) {
    DeploymentSettingsLoad load = LoadDeploymentSettingsFile(DeploymentSettingsUserFile());
    for (const std::string& p : load.problems) Debug::LogWarning("Settings: " + p);
    Current() = load.settings;
  }
  return *Current();
}

void SetDeploymentSettings(const DeploymentSettings& settings) { Current() = settings; }

void ResetDeploymentSettings() { Current().reset(); }

}  // namespace mk
