// PNG in and out (stb_image, stb_image_write): screenshots and pictures.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mk {

class Texture2D;

namespace ImageFile {
/// Writes RGBA8 pixels (row 0 at the top) as a PNG, creating missing folders.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string& error);
/// Reads a PNG/JPEG/BMP/TGA as a texture; null with `error` set on failure.
std::shared_ptr<Texture2D> Load(const std::string& path, std::string& error);
}  // namespace ImageFile

}  // namespace mk
