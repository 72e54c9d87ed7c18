// Glyphs of one font face as signed distance fields packed into one
// single-channel atlas (stb_truetype). A distance field stays sharp at every
// label size and gives bold for free (a lower edge threshold). No GL here:
// the renderer uploads the atlas when `dirty` is set.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace mk {

/// A font file's bytes and whatever keeps them alive: a vector of its own, or
/// a mapped file (only the parts a label needs are then read in).
struct FontBytes {
  const uint8_t* data = nullptr;
  size_t size = 0;
  std::shared_ptr<const void> keep;
  static FontBytes Own(std::vector<uint8_t> bytes);
};

/// Where a glyph sits in the atlas and how it is placed on the baseline.
struct AtlasGlyph {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  ///< atlas coordinates, v0 at the top
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  ///< quad in em units from the pen (y up)
  bool empty = true;                     ///< nothing to draw (space)
};

class FontAtlas {
 public:
  FontAtlas();
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  /// Takes the font file bytes; false with `error` set when it is not a font.
  bool Load(FontBytes bytes, int faceIndex, std::string& error);
  bool Load(std::vector<uint8_t> data, int faceIndex, std::string& error) {
    return Load(FontBytes::Own(std::move(data)), faceIndex, error);
  }
  bool loaded() const { return loaded_; }

  // Metrics in em units (1 em = the label's font size).
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }  ///< negative
  float lineGap() const { return lineGap_; }
  float Advance(uint32_t cp) const;
  float Kerning(uint32_t a, uint32_t b) const;
  /// True when the face has a glyph for the code point.
  bool HasGlyph(uint32_t cp) const;

  /// The glyph's atlas entry, rasterised on first use. A full atlas grows
  /// taller (entries keep their place; their v is rescaled); full at kSize
  /// tall it starts over (`generation` grows) and callers re-ask.
  const AtlasGlyph& Glyph(uint32_t cp);

  static constexpr int kSize = 2048;      ///< atlas width and largest height, pixels
  static constexpr int kStartHeight = 256;  ///< height at first (a title's glyphs fit)
  static constexpr int kPixelHeight = 36; ///< rasterisation size of one em
  static constexpr int kPadding = 4;      ///< distance-field reach, pixels
  static constexpr int kOnEdge = 180;     ///< field value on the outline
  /// Atlas pixels, kSize x height(), row 0 at the top.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  int height() const { return height_; }
  bool dirty = false;
  /// Rows changed since the renderer last took them ([top, bottom)).
  int dirtyTop = 0, dirtyBottom = kStartHeight;
  int generation = 0;

 private:
  struct Face;
  void Reset();
  bool Grow();
  std::unique_ptr<Face> face_;
  bool loaded_ = false;
  float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0;
  float scale_ = 1;  // font units -> atlas pixels
  std::vector<uint8_t> pixels_;
  std::unordered_map<uint32_t, AtlasGlyph> glyphs_;
  int penX_ = 1, penY_ = 1, rowH_ = 0;
  int height_ = kStartHeight;
};

}  // namespace mk
