// Draws the engine's world with OpenGL 3.3 core (shaders in the GLSL ES 3.00
// subset, so WebGL2 can run them): lit and unlit meshes, transparency sorted
// back to front, the gaze reticle, particles as billboards, world- and
// screen-space UI and text, and goggles mode's two eye views through a lens
// pass. It issues GL calls only: the window and context belong to whoever
// created them (SDL on the desktop, a browser canvas later).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/FontAtlas.h"
#include "platform/sdl/GlLoader.h"
#include "platform/sdl/RenderTypes.h"

namespace mk {

class GlRendererImpl;

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  /// Loads the GL entry points and builds shaders and buffers; false with
  /// `error` set when the context lacks something.
  bool Init(gl::ProcGetter getProc, std::string& error);
  void Shutdown();
  /// A TrueType/OpenType font (file bytes, face `index` of a collection) for
  /// every label; false when the data is not a font. Without a font labels
  /// are not drawn.
  bool SetFont(FontBytes fontData, int index, std::string& error);
  bool hasFont() const;
  /// Draws the current world, `width` x `height` pixels, into the window's
  /// back buffer, or with `offscreen` into a framebuffer of its own (a hidden
  /// window's pixels are not reliably kept by every driver).
  void Render(int width, int height, DisplayMode mode, RenderStats& stats, bool offscreen);
  /// The last drawn frame, RGBA8, row 0 at the top; false before a frame.
  /// Drawn to the window, it must be read before the buffers are swapped.
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);

 private:
  std::unique_ptr<GlRendererImpl> impl_;
};

}  // namespace mk
