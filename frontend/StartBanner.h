// The title banner pictures, painted at start-up: a door, a key and the
// game's name in block letters, one picture per language.
#pragma once

#include <memory>

namespace mk {

class Texture2D;

/// Width and height of a banner picture, pixels.
inline constexpr int START_BANNER_WIDTH = 640;
inline constexpr int START_BANNER_HEIGHT = 160;

/// The banner with the name in katakana (true) or in Latin letters (false).
std::shared_ptr<Texture2D> MakeStartBanner(bool japanese);

}  // namespace mk
