/*
 * Turns a label's text into placed glyphs in two passes, keeping nothing between calls. The first
 * pass walks the parsed runs one code point at a time and fills lines, with x measured from each
 * line's own left edge, moving the tail of a line down when it grows too wide. The second pass
 * needs the finished lines, because the top of the block depends on their total height and each
 * line's shift depends on its final width. Only then do glyphs get canvas positions.
 */
#include "platform/sdl/TextLayout.h"

#include <algorithm>

#include "platform/sdl/FontAtlas.h"

namespace mk {

namespace {

bool IsWide(uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
         (cp >= 0x3000 && cp <= 0x303F) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Marks that must not start a line (Japanese line-breaking rules, the common part).
bool NoLineStart(uint32_t cp) {
  static const uint32_t kList[] = {0x3001, 0x3002, 0xFF0C, 0xFF0E, 0x300D, 0x300F, 0xFF09, 0x3011, 0xFF01, 0xFF1F,
                                   0x30FC, 0x3063, 0x30C3, 0x3083, 0x3085, 0x3087, 0x30E3, 0x30E5, 0x30E7, 0x3041,
                                   0x3043, 0x3045, 0x3047, 0x3049, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x309B,
                                   0x309C, 0x30FB, 0xFF1A, 0xFF1B, ',', '.', '!', '?', ')', ']', ':', ';'};
  return std::find(std::begin(kList), std::end(kList), cp) != std::end(kList);
}
// Marks that must not end a line.
bool NoLineEnd(uint32_t cp) { return cp == 0x300C || cp == 0x300E || cp == 0xFF08 || cp == 0x3010 || cp == '(' || cp == '['; }

// The advance is kept beside the glyph, bold widening included, so a wrap can place moved glyphs
// again without asking the font.
struct Item {
  PlacedGlyph g;
  float advance = 0;
};

}  // namespace

// The prohibitions are tested first, so they win over both spaces and wide characters: 0x3042
// followed by 0x3002 stays together although both are wide. Two Latin letters give false, which
// keeps words whole.
bool TextLayout::CanBreakBetween(uint32_t prev, uint32_t cp) {
  if (NoLineStart(cp) || NoLineEnd(prev)) return false;
  if (prev == ' ' || prev == '\t') return true;
  return IsWide(prev) || IsWide(cp);
}

TextBlock TextLayout::Layout(const FontAtlas& font, const std::string& text, const Rect& rect, const TextStyle& st) {
  TextBlock out;
  std::vector<TextRun> runs = RichText::Parse(text, st.fontSize, st.color, st.bold, st.italic, st.rich);

  // Lines of items; each line remembers its tallest size for spacing.
  std::vector<std::vector<Item>> lines(1);
  std::vector<float> lineSize(1, 0.0f);
  // Zero means that no glyph precedes on this line, which switches off both kerning and the break
  // test.
  uint32_t prev = 0;
  float penX = 0;
  int breakAt = -1;  // index in the current line where a wrap may happen
  auto newLine = [&] {
    lines.emplace_back();
    lineSize.push_back(0.0f);
    penX = 0;
    breakAt = -1;
    prev = 0;
  };
  for (const TextRun& run : runs) {
    float size = run.size > 0 ? run.size : st.fontSize;
    for (uint32_t cp : Utf8::Decode(run.text)) {
      // Dropping the carriage return makes a CR LF pair count as one line break.
      if (cp == '\r') continue;
      if (cp == '\n') {
        // An empty line has no glyph to give it a height, so the run's size is recorded before
        // moving on.
        lineSize.back() = std::max(lineSize.back(), size);
        newLine();
        continue;
      }
      if (cp == '\t') cp = ' ';
      std::vector<Item>& line = lines.back();
      float adv = font.Advance(cp) * size + (run.bold ? size * 0.03f : 0.0f);
      float kern = prev ? font.Kerning(prev, cp) * size : 0.0f;
      // Only the latest opportunity is kept, so the items after it contain no further break and
      // can move down as one piece.
      if (prev && CanBreakBetween(prev, cp)) breakAt = static_cast<int>(line.size());
      Item it;
      it.g = {cp, 0, 0, size, run.color, run.bold, run.italic};
      // Wrap when this glyph would cross the right edge: at the last break
      // opportunity, or right here inside one long word.
      if (st.wrap && rect.width > 0 && !line.empty() && penX + kern + adv > rect.width + 0.01f && cp != ' ') {
        std::vector<Item> moved;
        // For example, with glyphs 10 wide, no kerning and a width of 60, "abc def" overflows at f
        // with breakAt 4: d and e move to x 0 and 10, and f follows at 20. Without an opportunity
        // nothing moves and the current glyph alone starts the new line.
        if (breakAt > 0) {
          moved.assign(line.begin() + breakAt, line.end());
          line.erase(line.begin() + breakAt, line.end());
        }
        while (!line.empty() && line.back().g.cp == ' ') line.pop_back();
        newLine();
        size_t skip = 0;
        while (skip < moved.size() && moved[skip].g.cp == ' ') ++skip;
        for (size_t i = skip; i < moved.size(); ++i) {
          Item m = moved[i];
          m.g.x = penX;
          penX += m.advance;
          lineSize.back() = std::max(lineSize.back(), m.g.size);
          lines.back().push_back(m);
          prev = m.g.cp;
        }
        // The neighbour has changed: it is now the last moved glyph, or none.
        kern = prev ? font.Kerning(prev, cp) * size : 0.0f;
      }
      std::vector<Item>& cur = lines.back();
      if (cur.empty()) kern = 0;
      it.g.x = penX + kern;
      it.advance = adv;
      penX = it.g.x + adv;
      lineSize.back() = std::max(lineSize.back(), size);
      cur.push_back(it);
      prev = cp;
    }
  }

  // Vertical placement: lines stacked from the top of the block.
  float gap = font.ascent() - font.descent() + font.lineGap();
  std::vector<float> lineH(lines.size());
  float total = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    float s = lineSize[i] > 0 ? lineSize[i] : st.fontSize;
    // Line spacing stretches every line but the last, so no extra space hangs below the block. Two
    // lines of 30 with spacing 1.5 total 45 + 30 = 75.
    lineH[i] = s * gap * (i + 1 < lines.size() ? st.lineSpacing : 1.0f);
    total += lineH[i];
  }
  // The alignment value counts row by row: 5 gives column 2 and row 1, which is middle right.
  int col = static_cast<int>(st.alignment) % 3;  // 0 left, 1 centre, 2 right
  int row = static_cast<int>(st.alignment) / 3;  // 0 upper, 1 middle, 2 lower
  float top = rect.y + rect.height;
  // With y up, a block of 75 in a rect from 0 to 100 starts at 87.5. A block taller than the rect
  // spills out equally above and below.
  if (row == 1) top = rect.y + rect.height * 0.5f + total * 0.5f;
  if (row == 2) top = rect.y + total;
  float y = top;
  float maxW = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    auto& line = lines[i];
    float s = lineSize[i] > 0 ? lineSize[i] : st.fontSize;
    float baseline = y - s * font.ascent();
    float w = 0;
    for (auto& it : line) w = std::max(w, it.g.x + it.advance);
    // Trailing spaces do not count for alignment.
    for (auto r = line.rbegin(); r != line.rend() && r->g.cp == ' '; ++r) w = r->g.x;
    maxW = std::max(maxW, w);
    float x0 = rect.x;
    if (col == 1) x0 = rect.x + (rect.width - w) * 0.5f;
    if (col == 2) x0 = rect.x + rect.width - w;
    for (auto& it : line) {
      PlacedGlyph g = it.g;
      g.x += x0;
      g.baseline = baseline;
      // Spaces have already done their work in the x positions, so they need no glyph.
      if (g.cp != ' ') out.glyphs.push_back(g);
    }
    y -= lineH[i];
  }
  out.lines = static_cast<int>(lines.size());
  out.width = maxW;
  out.height = total;
  return out;
}

}  // namespace mk
