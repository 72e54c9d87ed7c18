// Keeps the whole 1280 x 720 menu layout on screen at any phone shape: wide
// screens scale by height (extra room at the sides), narrow ones by width.
#pragma once

#include <vector>

#include "platform/engine/Object.h"

namespace mk {

class Canvas;

class MenuCanvasFit : public Behaviour {
 public:
  std::vector<Ref<Canvas>> canvases;
  void Awake() override { Fit(); }
  void LateUpdate() override { Fit(); }
  /// The match value that fits the reference layout on the current screen.
  static float MatchFor(int screenWidth, int screenHeight);

 private:
  void Fit();
};

}  // namespace mk
