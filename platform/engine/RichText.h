// The rich-text subset labels honour: <size=N>, <color=#rgb|#rgba|#rrggbb|
// #rrggbbaa|name>, <b>, <i> and their closing tags. Anything else, including
// a malformed or unmatched tag, stays in the text as typed (as players and
// translators expect when a '<' is just a character).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace mk {

/// A stretch of text with one style.
struct TextRun {
  std::string text;  ///< UTF-8
  float size = 0;    ///< font size in canvas units
  Color color;
  bool bold = false;
  bool italic = false;
  bool operator==(const TextRun&) const = default;
};

namespace RichText {
/// Splits `s` into styled runs starting from the label's own style. With
/// `rich` false the whole text is one run.
std::vector<TextRun> Parse(const std::string& s, float baseSize, Color baseColor, bool bold, bool italic,
                           bool rich = true);
/// The visible text without the tags Parse understands.
std::string Strip(const std::string& s);
/// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a colour name; false otherwise.
bool ParseColor(const std::string& s, Color& out);
}  // namespace RichText

namespace Utf8 {
/// Code points of a UTF-8 string; malformed bytes become U+FFFD.
std::vector<uint32_t> Decode(const std::string& s);
/// Appends the UTF-8 form of one code point.
void Append(std::string& out, uint32_t cp);
}  // namespace Utf8

}  // namespace mk
