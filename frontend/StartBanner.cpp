/*
 * Paints a whole banner into a texture pixel by pixel, back to front: sky, frame, door, key, then
 * the word. Later pixels replace earlier ones, so the order of the calls in MakeStartBanner is the
 * stacking order. The letters come from small bit patterns that DrawWord scales up to square
 * blocks.
 */
#include "frontend/StartBanner.h"

#include <array>
#include <cmath>
#include <vector>

#include "platform/engine/Rendering.h"

namespace mk {

namespace {

// 5 x 7 block letters, top row first, leftmost pixel in the high bit.
using Glyph = std::array<unsigned char, 7>;
const Glyph kM = {0b10001, 0b11011, 0b10101, 0b10101, 0b10001, 0b10001, 0b10001};
const Glyph kI = {0b01110, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110};
const Glyph kR = {0b11110, 0b10001, 0b10001, 0b11110, 0b10100, 0b10010, 0b10001};
const Glyph kE = {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b11111};
const Glyph kK = {0b10001, 0b10010, 0b10100, 0b11000, 0b10100, 0b10010, 0b10001};
const Glyph kO = {0b01110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110};
// ミ レ ッ コ
const Glyph kMi = {0b11000, 0b00111, 0b00000, 0b11000, 0b00111, 0b10000, 0b01111};
const Glyph kRe = {0b10000, 0b10000, 0b10000, 0b10000, 0b10001, 0b10010, 0b11100};
const Glyph kTsuSmall = {0b00000, 0b00000, 0b10101, 0b10101, 0b00001, 0b00010, 0b01100};
const Glyph kKo = {0b11111, 0b00001, 0b00001, 0b00001, 0b00001, 0b00001, 0b11111};

// Covers x0 up to but not including x0 + w, and likewise for y; whatever falls outside the texture
// is cut off.
void FillRect(Texture2D& t, int x0, int y0, int w, int h, Color c) {
  for (int y = std::max(0, y0); y < std::min(t.height, y0 + h); ++y)
    for (int x = std::max(0, x0); x < std::min(t.width, x0 + w); ++x) t.SetPixel(x, y, c);
}

// The radius counts on both sides of the centre pixel, so r = 4 gives a disc 9 pixels across.
void FillCircle(Texture2D& t, int cx, int cy, int r, Color c) {
  for (int y = cy - r; y <= cy + r; ++y)
    for (int x = cx - r; x <= cx + r; ++x)
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r && x >= 0 && y >= 0 && x < t.width && y < t.height)
        t.SetPixel(x, y, c);
}

// A letter takes 5 columns plus one of gap, and total leaves out the gap after the last letter.
// Seven letters at px 8 give an advance of 48 and a total of 328, so with cx 314 the word starts
// at x 150, and with cy 80 its top row is at y 52.
void DrawWord(Texture2D& t, const std::vector<const Glyph*>& word, int cx, int cy, int px, Color ink, Color shadow) {
  int advance = 6 * px;
  int total = static_cast<int>(word.size()) * advance - px;
  int x0 = cx - total / 2;
  int y0 = cy - 7 * px / 2;
  for (int pass = 0; pass < 2; ++pass) {
    // The shadow of the whole word goes down first, half a block to the right and down, so no
    // shadow lands on a neighbour's ink.
    int off = pass == 0 ? px / 2 : 0;
    Color c = pass == 0 ? shadow : ink;
    for (size_t i = 0; i < word.size(); ++i)
      for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
          if ((*word[i])[row] & (1 << (4 - col)))
            FillRect(t, x0 + static_cast<int>(i) * advance + col * px + off, y0 + row * px + off, px, px, c);
  }
}

}  // namespace

std::shared_ptr<Texture2D> MakeStartBanner(bool japanese) {
  auto t = std::make_shared<Texture2D>(START_BANNER_WIDTH, START_BANNER_HEIGHT);
  t->name = japanese ? "banner_ja" : "banner_en";
  const int w = t->width, h = t->height;
  // Evening sky: deep blue at the top to teal at the bottom.
  for (int y = 0; y < h; ++y) {
    float k = static_cast<float>(y) / (h - 1);
    Color c(0.10f + 0.05f * k, 0.16f + 0.30f * k, 0.32f + 0.18f * k, 1);
    for (int x = 0; x < w; ++x) t->SetPixel(x, y, c);
  }
  // A frame, so the banner reads as one piece on any panel colour.
  Color frame = Color::Hex(0xE8C872);
  FillRect(*t, 0, 0, w, 6, frame);
  FillRect(*t, 0, h - 6, w, 6, frame);
  FillRect(*t, 0, 0, 6, h, frame);
  FillRect(*t, w - 6, 0, 6, h, frame);

  // The door on the left, ajar, with light behind it.
  FillRect(*t, 40, 28, 70, 112, Color::Hex(0xFFF2B0));
  // Six pixels inside the pale rectangle on the left, right and top but level with it at the
  // bottom (both end at y 140), so the light shows on three sides.
  FillRect(*t, 46, 34, 58, 106, Color::Hex(0x7A4B2A));
  FillRect(*t, 52, 42, 46, 40, Color::Hex(0x8F5C36));
  FillRect(*t, 52, 90, 46, 42, Color::Hex(0x8F5C36));
  FillCircle(*t, 92, 88, 4, Color::Hex(0xE8C872));

  // The key on the right.
  Color gold = Color::Hex(0xF2C94C);
  FillCircle(*t, 584, 80, 20, gold);
  // A smaller disc in a sky-like colour turns the gold one into a ring.
  FillCircle(*t, 584, 80, 9, Color(0.15f, 0.35f, 0.45f, 1));
  FillRect(*t, 530, 76, 40, 9, gold);
  FillRect(*t, 534, 85, 6, 12, gold);
  FillRect(*t, 546, 85, 6, 8, gold);

  std::vector<const Glyph*> word =
      japanese ? std::vector<const Glyph*>{&kMi, &kRe, &kTsuSmall, &kKo}
               : std::vector<const Glyph*>{&kM, &kI, &kR, &kE, &kK, &kK, &kO};
  DrawWord(*t, word, w / 2 - 6, h / 2, japanese ? 12 : 8, Color::white(), Color(0.05f, 0.08f, 0.15f, 1));
  t->Touch();
  return t;
}

}  // namespace mk
