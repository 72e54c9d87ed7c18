// Render tests need a display: use the one set in DISPLAY, or start a
// private Xvfb for this test run, with Mesa's software renderer. A scene is
// stepped with the window backend the way SceneFixture steps it headless.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/sdl/SdlBackend.h"

namespace mk::test {

/// True when a display can be had; otherwise `why` says what is missing.
bool EnsureDisplay(std::string& why);

/// RGBA8 frame with helpers for pixel checks.
struct Frame {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  Color At(int x, int y) const;
  /// Mean colour of a box centred on (x, y).
  Color Mean(int x, int y, int halfSize) const;
  /// Pixels in the box that differ from `c` by more than `tol` (0..1 per channel).
  int CountDiffering(int x0, int y0, int x1, int y1, Color c, float tol) const;
};

class SdlScene {
 public:
  explicit SdlScene(SdlOptions o = Defaults());
  ~SdlScene();
  static SdlOptions Defaults();
  bool ok() const { return ok_; }
  const std::string& error() const { return backend_->lastError(); }
  bool Load(const std::string& scene);
  void Step(int frames = 1);
  void StepSeconds(float s);
  /// Turns the head so the camera looks at the object's collider centre.
  void AimAt(const std::string& objectName);
  Frame Grab();
  SdlBackend& backend() { return *backend_; }
  Engine& engine() { return engine_; }

 private:
  Engine engine_;
  std::unique_ptr<SdlBackend> backend_;
  bool ok_ = false;
};

}  // namespace mk::test
