/*
 * Checks how a locale name, the environment and the language option lead to the game's language.
 * The tests go from the plain name mapping, through the choice between sources, to applying the
 * result, which changes the texts for the whole process. ScopedEnv shields them from the locale of
 * the machine they run on.
 */
#include "platform/services/SystemLanguage.h"

#include <gtest/gtest.h>

#include "core/StrUtil.h"
#include "core/Util.h"
#include "platform/engine/Device.h"
#include "services/TestFiles.h"

using namespace mk;
using mk::test::ScopedEnv;

// Case is ignored and whatever follows the language code is dropped, but the code must match as a
// whole: "jav_ID" is not "ja".
TEST(SystemLanguage, LocaleNamesGiveTheirLanguage) {
  struct Case {
    const char* locale;
    SystemLanguage lang;
  } cases[] = {
      {"ja_JP.UTF-8", SystemLanguage::Japanese}, {"ja", SystemLanguage::Japanese},
      {"JA_jp", SystemLanguage::Japanese},       {"ja_JP.eucJP@euro", SystemLanguage::Japanese},
      {"ja-JP", SystemLanguage::Japanese},       {"ja:en_US", SystemLanguage::Japanese},
      {"en_US.UTF-8", SystemLanguage::English},
      {"C", SystemLanguage::English},            {"POSIX", SystemLanguage::English},
      {"C.UTF-8", SystemLanguage::English},      {"", SystemLanguage::English},
      {"zh_CN.UTF-8", SystemLanguage::Chinese},  {"zh_TW", SystemLanguage::Chinese},
      {"ko_KR.UTF-8", SystemLanguage::Korean},   {"fr_FR", SystemLanguage::French},
      {"jav_ID", SystemLanguage::Other},  // Javanese is not Japanese
  };
  for (const Case& c : cases) EXPECT_EQ(SystemLanguageFromLocaleName(c.locale), c.lang) << c.locale;
}

TEST(SystemLanguage, TheEnvironmentFollowsLocalePrecedenceAndTheOptionWins) {
  // nullopt leaves a variable unset, while "" sets it to an empty value. In the fourth row LC_ALL
  // says Japanese and beats two English values below it.
  struct Case {
    std::optional<std::string> all, messages, lang;
    std::string option;
    SystemLanguage expected;
  } cases[] = {
      {std::nullopt, std::nullopt, std::nullopt, "", SystemLanguage::English},
      {std::nullopt, std::nullopt, "ja_JP.UTF-8", "", SystemLanguage::Japanese},
      {std::nullopt, "en_GB.UTF-8", "ja_JP.UTF-8", "", SystemLanguage::English},
      {"ja_JP.UTF-8", "en_GB.UTF-8", "en_US.UTF-8", "", SystemLanguage::Japanese},
      {"", "ja_JP.UTF-8", "en_US", "", SystemLanguage::Japanese},  // an empty value does not count
      {"ko_KR.UTF-8", std::nullopt, std::nullopt, "", SystemLanguage::Korean},
      {std::nullopt, std::nullopt, "ja_JP.UTF-8", "en", SystemLanguage::English},
      {"en_US.UTF-8", std::nullopt, std::nullopt, "ja", SystemLanguage::Japanese},
  };
  for (const Case& c : cases) {
    ScopedEnv a("LC_ALL", c.all), m("LC_MESSAGES", c.messages), l("LANG", c.lang);
    EXPECT_EQ(ResolveSystemLanguage(c.option), c.expected)
        << c.all.value_or("-") << " " << c.messages.value_or("-") << " " << c.lang.value_or("-") << " --lang "
        << c.option;
  }
}

TEST(SystemLanguage, ApplyingItDecidesTheGamesTexts) {
  ScopedEnv a("LC_ALL", std::nullopt), m("LC_MESSAGES", std::nullopt), l("LANG", "ja_JP.UTF-8");
  EXPECT_EQ(ApplySystemLanguage(""), SystemLanguage::Japanese);
  EXPECT_TRUE(Util::IsJapanese());
  EXPECT_EQ(StrUtil::GetStartStr(), "スタート");
  // LANG still names Japanese here, so the Chinese result can only come from the option.
  EXPECT_EQ(ApplySystemLanguage("zh_CN"), SystemLanguage::Chinese);
  EXPECT_FALSE(Util::IsJapanese());
  EXPECT_EQ(StrUtil::GetStartStr(), "Start");
  // The language outlives this test, so English is set again for the tests that follow.
  Application::SetSystemLanguage(SystemLanguage::English);
}
