// The system language from the locale environment.
#pragma once

#include <string>

#include "platform/engine/Device.h"

namespace mk {

/// Language of a locale name such as "ja_JP.UTF-8", "zh_TW", "C" or "".
SystemLanguage SystemLanguageFromLocaleName(const std::string& locale);
/// The first non-empty of LC_ALL, LC_MESSAGES and LANG (English when none).
SystemLanguage SystemLanguageFromEnvironment();

}  // namespace mk
