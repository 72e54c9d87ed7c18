#include "platform/sdl/GlRenderer.h"

namespace mk {

class GlRendererImpl {
 public:
  gl::Functions gl;
};

GlRenderer::GlRenderer() : impl_(std::make_unique<GlRendererImpl>()) {}
GlRenderer::~GlRenderer() = default;

bool GlRenderer::Init(gl::ProcGetter get, std::string& error) {
  std::string missing;
  if (!impl_->gl.Load(get, &missing)) {
    error = "OpenGL 3.3 functions missing: " + missing;
    return false;
  }
  return true;
}

void GlRenderer::Shutdown() {}
bool GlRenderer::SetFont(std::vector<uint8_t>, int, std::string&) { return false; }
bool GlRenderer::hasFont() const { return false; }

void GlRenderer::Render(int w, int h, DisplayMode, RenderStats&) {
  impl_->gl.Viewport(0, 0, w, h);
  impl_->gl.ClearColor(0.1f, 0.1f, 0.1f, 1);
  impl_->gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

bool GlRenderer::ReadPixels(std::vector<uint8_t>&, int&, int&) { return false; }

}  // namespace mk
