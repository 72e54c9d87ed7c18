// Small types shared by the window backend and its renderer (no SDL, no GL).
#pragma once

namespace mk {

/// How the backend decides between one view and two eye views.
enum class DisplayMode {
  Auto,     ///< goggles while the XR layer is enabled with "cardboard" loaded, or both eye cameras are on
  Window,   ///< always one view
  Goggles,  ///< always two eye views (scenes started directly with --goggles)
};

/// What the last frame drew (tests and benchmarks read it).
struct RenderStats {
  long frame = 0;
  int drawCalls = 0;
  int meshesDrawn = 0;
  int textsDrawn = 0;
  bool stereo = false;        ///< two eye views were drawn
  bool reticleDrawn = false;  ///< a "Reticle" material was drawn
};

}  // namespace mk
