/*
 * Sets the match value of the menu canvases again every frame, so a change of screen size is
 * picked up.
 */
#include "frontend/MenuCanvasFit.h"

#include "platform/engine/Device.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/UI.h"

namespace mk {

MK_REGISTER_TYPE(MenuCanvasFit);

float MenuCanvasFit::MatchFor(int w, int h) {
  if (w <= 0 || h <= 0) return 0.5f;
  // Compares w/h with 16/9 without dividing: 2400 x 1080 gives 21600 >= 17280, so 1 (height); 1024
  // x 768 gives 9216 < 12288, so 0 (width).
  return static_cast<float>(w) * 9.0f >= static_cast<float>(h) * 16.0f ? 1.0f : 0.0f;
}

void MenuCanvasFit::Fit() {
  float match = MatchFor(Screen::width(), Screen::height());
  for (auto& c : canvases)
    if (c) c->matchWidthOrHeight = match;
}

}  // namespace mk
