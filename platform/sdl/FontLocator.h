// Finds a system font that covers Japanese through fontconfig.
#pragma once

#include <string>

#include "platform/sdl/FontAtlas.h"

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
/// The font file mapped into memory read-only (a CJK font is megabytes; only
/// the glyphs drawn are paged in); `data` null with `error` set on failure.
FontBytes MapFile(const std::string& path, std::string& error);
}  // namespace FontLocator

}  // namespace mk
