// Finds a system font that covers Japanese through fontconfig.
#pragma once

#include <string>

namespace mk {

struct FontLocation {
  std::string path;  ///< font file; empty when none was found
  int index = 0;     ///< face index inside a collection (.ttc)
  std::string family;
};

namespace FontLocator {
/// The first installed font among IPAGothic, Noto Sans CJK JP, VL Gothic and
/// the like that has kana and kanji; `path` empty when there is none.
FontLocation FindJapaneseFont();
/// What to tell the player when no such font exists.
std::string MissingFontMessage();
}  // namespace FontLocator

}  // namespace mk
