// Lays a label out: rich-text runs, line breaks (explicit, at spaces, and
// between Japanese characters, never before closing punctuation), alignment
// and line spacing, into glyphs placed in the label's rect (canvas units,
// y up). No GL: the renderer turns the glyphs into atlas quads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/RichText.h"
#include "platform/engine/UI.h"

namespace mk {

class FontAtlas;

struct PlacedGlyph {
  uint32_t cp = 0;
  float x = 0, baseline = 0;  ///< pen position, canvas units
  float size = 0;             ///< em size, canvas units
  Color color;
  bool bold = false, italic = false;
};

struct TextBlock {
  std::vector<PlacedGlyph> glyphs;
  int lines = 0;
  float width = 0, height = 0;  ///< extent of the laid-out text
};

struct TextStyle {
  float fontSize = 28;
  Color color = Color::white();
  bool bold = false, italic = false;
  bool rich = true;
  bool wrap = true;
  float lineSpacing = 1.0f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
};

namespace TextLayout {
/// Lays `text` out in `rect` (canvas units, y up) with the metrics of `font`.
TextBlock Layout(const FontAtlas& font, const std::string& text, const Rect& rect, const TextStyle& style);
/// True when a line may break before `cp` (after `prev`).
bool CanBreakBetween(uint32_t prev, uint32_t cp);
}  // namespace TextLayout

}  // namespace mk
