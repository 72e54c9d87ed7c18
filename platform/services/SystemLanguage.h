// The system language from the locale environment, and the --lang override.
//
// The game reads the language through Application::systemLanguage()
// (Util::IsJapanese, StrUtil). A fresh Engine resets it to English, so the
// app sets it once after creating its Engine:
//   ApplySystemLanguage(langOption);   // "" = from the environment
#pragma once

#include <string>

#include "platform/engine/Device.h"

namespace mk {

/// Language of a locale name such as "ja_JP.UTF-8", "zh_TW", "ja", "C" or "".
SystemLanguage SystemLanguageFromLocaleName(const std::string& locale);
/// The first non-empty of LC_ALL, LC_MESSAGES and LANG (English when none).
SystemLanguage SystemLanguageFromEnvironment();
/// `langOption` (the app's --lang value, e.g. "ja" or "en") when not empty,
/// else the environment's language.
SystemLanguage ResolveSystemLanguage(const std::string& langOption);
/// Application::SetSystemLanguage(ResolveSystemLanguage(langOption)); returns it.
SystemLanguage ApplySystemLanguage(const std::string& langOption);

}  // namespace mk
