/*
 * Writes RGBA8 buffers as PNG files, decodes pictures into textures and halves images for mipmaps.
 * The two stb headers are compiled into this unit by the implementation macros, which must come
 * before their includes. Pixels are tightly packed, four bytes each, throughout. File errors come
 * back as text in `error` beside a false or null result.
 */
#include "platform/sdl/ImageFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/engine/Rendering.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace mk {

bool ImageFile::WritePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba, std::string& error) {
  // Widening to size_t first keeps the product from overflowing int. A 2 x 2 picture needs 16
  // bytes; a longer buffer is accepted and its tail ignored.
  if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * h * 4) {
    error = "No image to write.";
    return false;
  }
  std::filesystem::path p(path);
  std::error_code ec;
  // A failure here is not final: the write decides, and `ec` only adds the reason to its message.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
    error = "Cannot write " + path + (ec ? " (" + ec.message() + ")" : "");
    return false;
  }
  return true;
}

std::shared_ptr<Texture2D> ImageFile::Load(const std::string& path, std::string& error) {
  int w = 0, h = 0, n = 0;
  // The last argument forces four channels whatever the file holds, so the copy below can count on
  // w * h * 4 bytes; `n` receives the file's own channel count.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!data) {
    error = "Cannot read the picture " + path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown");
    return nullptr;
  }
  auto t = std::make_shared<Texture2D>(w, h);
  t->pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
  t->name = std::filesystem::path(path).stem().string();
  stbi_image_free(data);
  return t;
}

namespace {
// The source rows (or columns) [first, last] of output row i: two each, and an
// odd one left over at the end joins the last box.
void Span(int i, int outSize, int inSize, int& first, int& last) {
  // Five rows into two: row 0 takes 0..1, row 1 takes 2..4. A single row gives 0..0.
  first = std::min(inSize - 1, i * 2);
  last = i == outSize - 1 ? inSize - 1 : first + 1;
}
}  // namespace

std::vector<uint8_t> ImageFile::HalfSize(const std::vector<uint8_t>& src, int w, int h) {
  int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
  std::vector<uint8_t> out(static_cast<size_t>(nw) * nh * 4);
  for (int y = 0; y < nh; ++y) {
    int y0, y1;
    Span(y, nh, h, y0, y1);
    for (int x = 0; x < nw; ++x) {
      int x0, x1;
      Span(x, nw, w, x0, x1);
      uint32_t weighted[3] = {0, 0, 0}, plain[3] = {0, 0, 0}, alpha = 0, n = 0;
      for (int sy = y0; sy <= y1; ++sy)
        for (int sx = x0; sx <= x1; ++sx) {
          const uint8_t* p = &src[(static_cast<size_t>(sy) * w + sx) * 4];
          for (int c = 0; c < 3; ++c) {
            // One opaque texel of red 255 with three clear black ones sums to 65025 over alpha
            // 255, so red stays 255 while alpha becomes (255 + 2) / 4 = 64.
            weighted[c] += p[c] * p[3];
            plain[c] += p[c];
          }
          alpha += p[3];
          ++n;
        }
      uint8_t* q = &out[(static_cast<size_t>(y) * nw + x) * 4];
      // A wholly clear box keeps its plain average colour.
      for (int c = 0; c < 3; ++c)
        q[c] = static_cast<uint8_t>(alpha ? (weighted[c] + alpha / 2) / alpha : (plain[c] + n / 2) / n);
      q[3] = static_cast<uint8_t>((alpha + n / 2) / n);
    }
  }
  return out;
}

}  // namespace mk
