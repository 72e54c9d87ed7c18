#include "platform/sdl/ImageFile.h"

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
  if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * h * 4) {
    error = "No image to write.";
    return false;
  }
  std::filesystem::path p(path);
  std::error_code ec;
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
    error = "Cannot write " + path + (ec ? " (" + ec.message() + ")" : "");
    return false;
  }
  return true;
}

std::shared_ptr<Texture2D> ImageFile::Load(const std::string& path, std::string& error) {
  int w = 0, h = 0, n = 0;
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

}  // namespace mk
