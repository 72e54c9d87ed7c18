// Screenshots of the gaze demo for eyes: not a test, run with
//   ./build/mirekko_tests --gtest_filter='SdlShots*' --gtest_also_run_disabled_tests
#include <gtest/gtest.h>

#include "platform/engine/Device.h"
#include "platform/sdl/ImageFile.h"
#include "sdl/SdlTestSupport.h"

namespace {
// The centre of the frame blown up, to see the reticle's pixels.
void WriteZoom(mk::test::SdlScene& s, const std::string& path, int cx, int cy, int half = 24, int k = 8) {
  mk::test::Frame f = s.Grab();
  std::vector<uint8_t> out(static_cast<size_t>(half * 2 * k) * half * 2 * k * 4);
  int W = half * 2 * k;
  for (int y = 0; y < W; ++y)
    for (int x = 0; x < W; ++x) {
      int sx = cx - half + x / k, sy = cy - half + y / k;
      for (int c = 0; c < 4; ++c)
        out[(static_cast<size_t>(y) * W + x) * 4 + c] = f.px[(static_cast<size_t>(sy) * f.w + sx) * 4 + c];
    }
  std::string err;
  mk::ImageFile::WritePng(path, W, W, out, err);
}
}  // namespace

namespace mk::test {

TEST(SdlShots, DISABLED_GazeDemo) {
  std::string why;
  if (!EnsureDisplay(why)) GTEST_SKIP() << why;
  SdlOptions o = SdlScene::Defaults();
  o.width = 1280;
  o.height = 720;
  {
    SdlScene s(o);
    ASSERT_TRUE(s.ok()) << s.error();
    ASSERT_TRUE(s.Load("gaze_demo"));
    s.Step(3);
    s.backend().Screenshot("/tmp/shots/window_idle.png");
    WriteZoom(s, "/tmp/shots/zoom_idle.png", 640, 360);
    s.AimAt("CubeLeft");
    s.StepSeconds(0.8f);
    s.backend().Screenshot("/tmp/shots/window_filling.png");
    WriteZoom(s, "/tmp/shots/zoom_filling.png", 640, 360);
    s.StepSeconds(1.0f);
    s.backend().Screenshot("/tmp/shots/window_after.png");
  }
  {
    SdlScene s(o);
    ASSERT_TRUE(s.ok()) << s.error();
    ASSERT_TRUE(s.Load("sdl_label_test"));
    s.Step(2);
    s.backend().Screenshot("/tmp/shots/labels.png");
    ASSERT_TRUE(s.Load("sdl_ui_test"));
    s.Step(2);
    s.backend().Screenshot("/tmp/shots/ui.png");
    ASSERT_TRUE(s.Load("sdl_blend_test"));
    s.Step(2);
    s.backend().Screenshot("/tmp/shots/blend.png");
  }
  {
    o.display = DisplayMode::Goggles;
    SdlScene s(o);
    ASSERT_TRUE(s.ok()) << s.error();
    ASSERT_TRUE(s.Load("gaze_demo"));
    s.AimAt("CubeRight");
    s.StepSeconds(0.7f);
    s.backend().Screenshot("/tmp/shots/goggles.png");
  }
}

}  // namespace mk::test
