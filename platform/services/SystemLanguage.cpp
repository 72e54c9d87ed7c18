/*
 * Turns a locale name into one of the game's languages and hands it to Application.
 * ApplySystemLanguage resolves first, then stores: a non-empty option wins outright, otherwise the
 * environment decides, and both routes end in the same name parser.
 */
#include "platform/services/SystemLanguage.h"

#include <cctype>
#include <cstdlib>

namespace mk {

SystemLanguage SystemLanguageFromLocaleName(const std::string& locale) {
  // "ll_CC.codeset@modifier": only the language part counts.
  std::string lang;
  for (char c : locale) {
    // Stops at the first separator, so "ja_JP.UTF-8" and "ja-JP" both give "ja".
    if (c == '_' || c == '.' || c == '@' || c == '-' || c == ':') break;
    // The cast matters: std::tolower is undefined for negative char values.
    lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (lang == "ja") return SystemLanguage::Japanese;
  if (lang == "zh") return SystemLanguage::Chinese;
  if (lang == "ko") return SystemLanguage::Korean;
  if (lang == "fr") return SystemLanguage::French;
  if (lang == "de") return SystemLanguage::German;
  if (lang == "es") return SystemLanguage::Spanish;
  // "C.UTF-8" becomes "c" and lands here, while "it_IT" falls through to Other.
  if (lang.empty() || lang == "en" || lang == "c" || lang == "posix") return SystemLanguage::English;
  return SystemLanguage::Other;
}

SystemLanguage SystemLanguageFromEnvironment() {
  // POSIX precedence for message texts.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    // An empty variable counts as unset, but a non-empty unknown one ends the search with Other.
    if (v && v[0]) return SystemLanguageFromLocaleName(v);
  }
  return SystemLanguage::English;
}

}  // namespace mk

namespace mk {

SystemLanguage ResolveSystemLanguage(const std::string& langOption) {
  return langOption.empty() ? SystemLanguageFromEnvironment() : SystemLanguageFromLocaleName(langOption);
}

SystemLanguage ApplySystemLanguage(const std::string& langOption) {
  SystemLanguage lang = ResolveSystemLanguage(langOption);
  Application::SetSystemLanguage(lang);
  return lang;
}

}  // namespace mk
