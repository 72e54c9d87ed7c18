/*
 * Checks how settings in ini form are laid over the built-in defaults. Text or a file is parsed
 * into a result that holds the settings and a list of problems; a bad value costs only its own
 * key, while a line that is not ini at all discards the whole file. The later tests cover the
 * user's file, found through XDG_CONFIG_HOME and cached until ResetDeploymentSettings is called,
 * and the check on addresses meant for the browser. The cache and the environment variable are
 * shared by the process, so the test that changes them puts the variable back.
 */
#include "platform/services/DeploymentSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/services/Paths.h"
#include "support/Capture.h"

using namespace mk;

namespace {

// Compares field by field. A new setting must be added here too, or the tests below will not
// notice when it differs.
bool Same(const DeploymentSettings& a, const DeploymentSettings& b) {
  return a.serverBaseUrl == b.serverBaseUrl && a.dateTimePass == b.dateTimePass &&
         a.requestIdNinsyo == b.requestIdNinsyo && a.storeThisGame == b.storeThisGame &&
         a.storeSibling1 == b.storeSibling1 && a.storeSibling2 == b.storeSibling2 &&
         a.privacyPolicyUrl == b.privacyPolicyUrl && a.licenceUrl == b.licenceUrl &&
         a.bannerAdUnitId == b.bannerAdUnitId && a.interstitialAdUnitId == b.interstitialAdUnitId;
}

TEST(DeploymentSettings, TheShippedFileSaysWhatTheGameHasBuiltIn) {
  DeploymentSettingsLoad load = LoadDeploymentSettingsFile(std::string(MIREKKO_SOURCE_DIR) + "/content/settings/settings.ini");
  EXPECT_TRUE(load.fileRead);
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(load.problems.empty()) << load.problems.front();
  EXPECT_TRUE(Same(load.settings, DefaultDeploymentSettings()));
}

// Keys the text leaves out keep their defaults, both in a section it names and in sections it does
// not mention.
TEST(DeploymentSettings, AUserFileOverridesOnlyTheKeysItNames) {
  auto load = LoadDeploymentSettingsText(
      "[server]\nbase_url = https://games.example.org/api\n[store]\nsibling_2 = https://store.example.org/m2\n",
      "test.ini");
  EXPECT_TRUE(load.problems.empty());
  EXPECT_EQ(load.settings.serverBaseUrl, "https://games.example.org/api/");  // the "/" the endpoints need
  EXPECT_EQ(load.settings.storeSibling2, "https://store.example.org/m2");
  EXPECT_EQ(load.settings.storeThisGame, DefaultDeploymentSettings().storeThisGame);
  EXPECT_EQ(load.settings.dateTimePass, DefaultDeploymentSettings().dateTimePass);
}

// One faulty ini text and a fragment that the resulting message must contain.
struct BadValue {
  const char* text;
  const char* mentions;
};

TEST(DeploymentSettings, ABadValueKeepsItsDefaultAndSaysWhy) {
  // Each text holds a single fault, so exactly one problem is expected. Besides wrong schemes
  // there are a space inside an address, an empty value and a misspelt key.
  const BadValue cases[] = {
      {"[server]\nbase_url = http://games.example.org/\n", "plain http"},
      {"[server]\nbase_url = ftp://games.example.org/\n", "https"},
      {"[store]\nthis_game = javascript:alert(1)\n", "this_game"},
      {"[web]\nprivacy_policy = file:///etc/passwd\n", "privacy_policy"},
      {"[web]\nlicence = https://exa mple.org/\n", "licence"},
      {"[adverts]\nbanner_unit_id =\n", "banner_unit_id"},
      {"[store]\nthis_gme = https://x.example/\n", "unknown setting"},
  };
  for (const BadValue& c : cases) {
    SCOPED_TRACE(c.text);
    // The text is passed in directly; the file name serves only to name the source in messages.
    auto load = LoadDeploymentSettingsText(c.text, "user.ini");
    ASSERT_EQ(load.problems.size(), 1u);
    EXPECT_NE(load.problems[0].find(c.mentions), std::string::npos) << load.problems[0];
    EXPECT_NE(load.problems[0].find("user.ini"), std::string::npos);
    // The whole set is compared, so a rejected value may not turn up in another field either.
    EXPECT_TRUE(Same(load.settings, DefaultDeploymentSettings()));
  }
  // Loopback http is fine: tests run a local server.
  auto local = LoadDeploymentSettingsText("[server]\nbase_url = http://127.0.0.1:8080/\n", "user.ini");
  EXPECT_TRUE(local.problems.empty());
  EXPECT_EQ(local.settings.serverBaseUrl, "http://127.0.0.1:8080/");
}

TEST(DeploymentSettings, TheSharedRequestValuesAreNeverEchoedInMessages) {
  // The space inside the value gets it rejected, which forces a message; that message may describe
  // the fault but must not quote the value.
  auto load = LoadDeploymentSettingsText("[server]\ndatetime_pass = sec ret\n", "user.ini");
  ASSERT_EQ(load.problems.size(), 1u);
  EXPECT_EQ(load.problems[0].find("sec ret"), std::string::npos) << load.problems[0];
}

TEST(DeploymentSettings, AFileThatIsNotIniIsIgnoredWholeWithTheLineNamed) {
  auto load = LoadDeploymentSettingsText(
      "[store]\nthis_game = https://store.example.org/a\nthis line is not a setting\n", "broken.ini");
  ASSERT_EQ(load.problems.size(), 1u);
  EXPECT_NE(load.problems[0].find("broken.ini: line 3"), std::string::npos) << load.problems[0];
  EXPECT_TRUE(Same(load.settings, DefaultDeploymentSettings()));
}

TEST(DeploymentSettings, UserFileComesFromTheConfigDirectoryAndAMissingOneIsNoProblem) {
  ScopedTempDataDir dir;
  const char* old = std::getenv("XDG_CONFIG_HOME");
  // The value is copied because setenv may invalidate the pointer from getenv. Afterwards the old
  // pointer is only tested for null, to tell an unset variable from an empty one.
  std::string saved = old ? old : "";
  setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
  EXPECT_EQ(DeploymentSettingsUserFile(), dir.path() + "/mirekko/settings.ini");

  // Drops the cached settings so that the next read looks in the temporary directory, where no
  // user file exists yet.
  ResetDeploymentSettings();
  EXPECT_TRUE(Same(GetDeploymentSettings(), DefaultDeploymentSettings()));

  ASSERT_TRUE(EnsureDirectory(dir.path() + "/mirekko"));
  // The unnamed stream closes at the end of this statement, so the file is complete before it is
  // read. It mixes one good and one bad value to show that the good one still counts.
  std::ofstream(dir.path() + "/mirekko/settings.ini") << "[web]\nlicence = https://licence.example.org/\n"
                                                        << "[adverts]\nbanner_unit_id = x y\n";
  mk::test::LogCapture log;
  // Without this the settings read above would be returned again and the new file would go
  // unnoticed.
  ResetDeploymentSettings();
  EXPECT_EQ(GetDeploymentSettings().licenceUrl, "https://licence.example.org/");
  EXPECT_EQ(GetDeploymentSettings().bannerAdUnitId, DefaultDeploymentSettings().bannerAdUnitId);
  EXPECT_TRUE(log.Contains("banner_unit_id")) << log.Joined();

  ResetDeploymentSettings();
  if (old) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else unsetenv("XDG_CONFIG_HOME");
}

// An address needs http or https and a host, with no blanks or line breaks. Texts that begin like
// command options are refused as well.
TEST(DeploymentSettings, OnlyWebAddressesMayReachTheBrowser) {
  for (const char* ok : {"https://a.example/x?y=1", "http://localhost:8000/"}) EXPECT_TRUE(IsOpenableWebAddress(ok)) << ok;
  for (const char* bad : {"", "-n", "--help", "file:///etc/passwd", "https://", "https:// x", "mailto:a@b",
                          "https://a.example/\nx"})
    EXPECT_FALSE(IsOpenableWebAddress(bad)) << bad;
}

}  // namespace
