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
/// The next smaller mipmap level of RGBA8 pixels (`width` x `height`, rows in
/// either order): max(1, size / 2) each way, 2x2 boxes (an odd last row or
/// column joins the box beside it). Colour is weighted by alpha, so clear
/// texels do not tint a picture's edges.
std::vector<uint8_t> HalfSize(const std::vector<uint8_t>& rgba, int width, int height);
}  // namespace ImageFile

}  // namespace mk
