/*
 * Draws font glyphs on demand as signed distance fields and packs them into one single-channel
 * image. Load checks the font's table layout before stb_truetype reads it, stores the metrics as
 * fractions of the em and empties the atlas. Glyph returns a cached entry or rasterises a new one
 * at the pen position, in rows from top to bottom. When the rows run out the image doubles in
 * height up to kSize, and after that it starts over. The dirty range tells which rows need sending
 * to the texture, and generation changes when earlier positions no longer hold.
 */
#include "platform/sdl/FontAtlas.h"

#include <algorithm>
#include <cstring>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace mk {

// The shared pointer travels with the raw one, so the bytes live as long as any copy of the
// result.
FontBytes FontBytes::Own(std::vector<uint8_t> bytes) {
  auto owned = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
  return {owned->data(), owned->size(), owned};
}

// stbtt_fontinfo points into the font bytes without copying them, so both are kept together.
struct FontAtlas::Face {
  FontBytes bytes;
  stbtt_fontinfo info{};
  float unitsPerEm = 1;  // ascent - descent, the size a label's fontSize names
};

namespace {

// Font files store numbers with the high byte first.
uint32_t ReadU32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

// stb_truetype trusts every offset in the file, so a cut or damaged font would
// read past its end. Check the parts it walks first: the collection header,
// the table directory and that every table lies inside the file. Returns the
// face's offset, or -1 with `error` set.
long CheckedFaceOffset(const uint8_t* data, size_t size, int faceIndex, std::string& error) {
  size_t offset = 0;
  // A collection has a 12-byte header and then a 4-byte offset per face: face 1 is read at 16 and
  // needs 20 bytes. The caller has made sure of the first 12.
  if (std::memcmp(data, "ttcf", 4) == 0) {
    uint32_t faces = ReadU32(data + 8);
    if (static_cast<uint32_t>(faceIndex) >= faces || 12 + 4 * (static_cast<size_t>(faceIndex) + 1) > size) {
      error = "the font collection has no face " + std::to_string(faceIndex);
      return -1;
    }
    offset = ReadU32(data + 12 + 4 * static_cast<size_t>(faceIndex));
  }
  // The first test keeps the subtraction in the second from wrapping around.
  if (offset > size || size - offset < 12) {
    error = "the font file is cut short (no table directory)";
    return -1;
  }
  size_t tables = ReadU16(data + offset + 4);
  // Each entry takes 16 bytes after the 12-byte header, so 100 bytes from offset 0 hold at most 88
  // / 16 = 5 entries.
  if ((size - offset - 12) / 16 < tables) {
    error = "the font file is cut short (table directory)";
    return -1;
  }
  for (size_t i = 0; i < tables; ++i) {
    const uint8_t* entry = data + offset + 12 + 16 * i;
    // 64-bit values keep the sum of two 32-bit numbers from wrapping past the check. Table offsets
    // count from the start of the file, also inside a collection.
    uint64_t start = ReadU32(entry + 8), length = ReadU32(entry + 12);
    if (start + length > size) {
      error = "the font file is cut short or damaged (table '" + std::string(reinterpret_cast<const char*>(entry), 4) +
              "' ends past the end of the file)";
      return -1;
    }
  }
  return static_cast<long>(offset);
}

}  // namespace

FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;

// Works on a new Face and touches the members only once all checks have passed, so a failed load
// leaves the earlier font in use.
bool FontAtlas::Load(FontBytes bytes, int faceIndex, std::string& error) {
  auto face = std::make_unique<Face>();
  face->bytes = std::move(bytes);
  if (!face->bytes.data || face->bytes.size < 12) {
    error = "the file is too short to be a font";
    return false;
  }
  long offset = CheckedFaceOffset(face->bytes.data, face->bytes.size, std::max(0, faceIndex), error);
  if (offset < 0) return false;
  if (!stbtt_InitFont(&face->info, face->bytes.data, static_cast<int>(offset))) {
    error = "not a TrueType or OpenType font";
    return false;
  }
  int a = 0, d = 0, g = 0;
  stbtt_GetFontVMetrics(&face->info, &a, &d, &g);
  // The descent is normally negative: 800 and -200 give an em of 1000.
  float em = static_cast<float>(a - d);
  if (em <= 0) {
    error = "the font has no vertical metrics";
    return false;
  }
  face->unitsPerEm = em;
  ascent_ = static_cast<float>(a) / em;
  descent_ = static_cast<float>(d) / em;
  lineGap_ = static_cast<float>(g) / em;
  scale_ = static_cast<float>(kPixelHeight) / em;
  face_ = std::move(face);
  loaded_ = true;
  height_ = kStartHeight;
  Reset();
  return true;
}

void FontAtlas::Reset() {
  pixels_.assign(static_cast<size_t>(kSize) * height_, 0);
  glyphs_.clear();
  // Starting at 1 leaves an empty pixel along the top and left edges, so neighbours do not bleed
  // in when the texture is filtered.
  penX_ = penY_ = 1;
  rowH_ = 0;
  dirty = true;
  dirtyTop = 0;
  dirtyBottom = height_;
  ++generation;
}

// The width is fixed, so added rows leave the existing pixels where they are and only v changes:
// going from 256 to 512 rows turns 0.5 into 0.25.
bool FontAtlas::Grow() {
  if (height_ >= kSize) return false;
  int old = height_;
  height_ = std::min(kSize, height_ * 2);
  pixels_.resize(static_cast<size_t>(kSize) * height_, 0);
  float k = static_cast<float>(old) / static_cast<float>(height_);
  for (auto& [cp, g] : glyphs_) {
    g.v0 *= k;
    g.v1 *= k;
  }
  // A new size means a new texture: all of it is sent again.
  dirty = true;
  dirtyTop = 0;
  dirtyBottom = height_;
  return true;
}

// The result is a fraction of the font size; half an em stands in while no font is loaded.
float FontAtlas::Advance(uint32_t cp) const {
  if (!face_) return 0.5f;
  int adv = 0, lsb = 0;
  stbtt_GetCodepointHMetrics(&face_->info, static_cast<int>(cp), &adv, &lsb);
  return static_cast<float>(adv) / face_->unitsPerEm;
}

float FontAtlas::Kerning(uint32_t a, uint32_t b) const {
  if (!face_ || a > 0xFFFF || b > 0xFFFF) return 0;
  return static_cast<float>(stbtt_GetCodepointKernAdvance(&face_->info, static_cast<int>(a), static_cast<int>(b))) /
         face_->unitsPerEm;
}

bool FontAtlas::HasGlyph(uint32_t cp) const {
  return face_ && stbtt_FindGlyphIndex(&face_->info, static_cast<int>(cp)) != 0;
}

const AtlasGlyph& FontAtlas::Glyph(uint32_t cp) {
  auto it = glyphs_.find(cp);
  if (it != glyphs_.end()) return it->second;
  AtlasGlyph g;
  // An empty entry is cached as well, here and below, so a space is not rasterised at each
  // request.
  if (!face_) return glyphs_[cp] = g;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  // The field is kOnEdge at the outline and falls to 0 at kPadding pixels outside it, which uses
  // the whole padding.
  unsigned char* sdf = stbtt_GetCodepointSDF(&face_->info, scale_, static_cast<int>(cp), kPadding,
                                             static_cast<unsigned char>(kOnEdge),
                                             static_cast<float>(kOnEdge) / kPadding, &w, &h, &xoff, &yoff);
  if (!sdf || w <= 0 || h <= 0) {
    if (sdf) stbtt_FreeSDF(sdf, nullptr);
    return glyphs_[cp] = g;
  }
  // No room left in this row: the next starts below the tallest glyph of this one, with a pixel
  // between.
  if (penX_ + w + 1 > kSize) {
    penX_ = 1;
    penY_ += rowH_ + 1;
    rowH_ = 0;
  }
  while (penY_ + h + 1 > height_ && Grow()) {
  }
  if (penY_ + h + 1 > height_) {
    // Full: start over; this frame's earlier glyphs are re-rasterised as asked.
    stbtt_FreeSDF(sdf, nullptr);
    // The reset puts the pen back at the top, and the second call rasterises this glyph again for
    // its new place.
    Reset();
    return Glyph(cp);
  }
  for (int y = 0; y < h; ++y)
    std::memcpy(&pixels_[static_cast<size_t>(penY_ + y) * kSize + penX_], sdf + static_cast<size_t>(y) * w,
                static_cast<size_t>(w));
  stbtt_FreeSDF(sdf, nullptr);
  // height_ is read only now because Grow may have changed it above.
  float inv = 1.0f / static_cast<float>(kSize), invH = 1.0f / static_cast<float>(height_);
  g.u0 = static_cast<float>(penX_) * inv;
  g.v0 = static_cast<float>(penY_) * invH;
  g.u1 = static_cast<float>(penX_ + w) * inv;
  g.v1 = static_cast<float>(penY_ + h) * invH;
  float px = 1.0f / static_cast<float>(kPixelHeight);
  g.x0 = static_cast<float>(xoff) * px;
  g.x1 = static_cast<float>(xoff + w) * px;
  // With yoff -30 and h 40 the glyph reaches from 10 pixels below the baseline to 30 above, before
  // px scales it to the em.
  g.y0 = -static_cast<float>(yoff + h) * px;  // stb's y grows downwards
  g.y1 = -static_cast<float>(yoff) * px;
  g.empty = false;
  // The range only widens here, so rows of earlier glyphs that are still unsent stay covered.
  dirtyTop = std::min(dirtyTop, penY_);
  dirtyBottom = std::max(dirtyBottom, penY_ + h);
  penX_ += w + 1;
  rowH_ = std::max(rowH_, h);
  dirty = true;
  return glyphs_[cp] = g;
}

}  // namespace mk
