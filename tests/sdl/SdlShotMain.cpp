// Screenshots of the gaze demo for eyes: not a test, run with
//   ./build/mirekko_tests --gtest_filter='SdlShots*' --gtest_also_run_disabled_tests
#include <gtest/gtest.h>

#include "platform/engine/Device.h"
#include "platform/engine/Object.h"
#include "platform/engine/UI.h"
#include "content/Shapes.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/World.h"
#include "platform/sdl/ImageFile.h"
#include "sdl/SdlTestSupport.h"

namespace {
// The centre of the frame blown up, to see the reticle's pixels.
void WriteZoom(mk::test::SdlScene& s, const std::string& path, int cx, int cy, int half = 24, int k = 8) {
  // Reads the frame back once, so the loops below index one copy instead of asking the backend for
  // each pixel.
  mk::test::Frame f = s.Grab();
  // The output is a square of side half * 2 * k in RGBA. With the defaults that is 24 * 2 * 8 =
  // 384 pixels a side, or 589824 bytes.
  std::vector<uint8_t> out(static_cast<size_t>(half * 2 * k) * half * 2 * k * 4);
  int W = half * 2 * k;
  for (int y = 0; y < W; ++y)
    for (int x = 0; x < W; ++x) {
      // Integer division repeats one source pixel over k columns and k rows. With the defaults x =
      // 0..7 reads column cx - 24 and x = 383 reads cx + 23. Nothing is clamped, so callers keep
      // the box of cx, cy plus or minus half inside the frame.
      int sx = cx - half + x / k, sy = cy - half + y / k;
      for (int c = 0; c < 4; ++c)
        out[(static_cast<size_t>(y) * W + x) * 4 + c] = f.px[(static_cast<size_t>(sy) * f.w + sx) * 4 + c];
    }
  std::string err;
  mk::ImageFile::WritePng(path, W, W, out, err);
}
}  // namespace

namespace mk::test {

TEST(SdlShots, DISABLED_SmallText) {
  std::string why;
  if (!EnsureDisplay(why)) GTEST_SKIP() << why;
  // Registration has to come before Load, which is given the same name.
  SceneRegistry::Register("sdl_small_text", [] {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>([](Camera& c) { c.clearFlags = CameraClearFlags::SolidColor; c.backgroundColor = Color::Hex(0x2A3A50); });
    GameObject* canvas = content::CreateScreenCanvas("Canvas");
    // Each label moves the next one down by its own size plus 20, so the rows sit at y = 300, 270,
    // 238, 204, 166 and 122.
    int y = 300;
    for (int size : {10, 12, 14, 18, 24, 40}) {
      content::CreateLabel("L", canvas->transform(), "look here to walk instead 日本語", {0, static_cast<float>(y)}, {1200, 60}, size, Color::white());
      y -= size + 20;
    }
  });
  SdlOptions o = SdlScene::Defaults();
  o.width = 1280;
  o.height = 720;
  SdlScene s(o);
  ASSERT_TRUE(s.ok());
  ASSERT_TRUE(s.Load("sdl_small_text"));
  s.Step(2);
  // Cuts 200 by 200 pixels around (640, 120) and triples them to a 600 by 600 image.
  WriteZoom(s, "/tmp/shots/zoom_small_text.png", 640, 120, 100, 3);
}

TEST(SdlShots, DISABLED_GazeDemo) {
  std::string why;
  if (!EnsureDisplay(why)) GTEST_SKIP() << why;
  SdlOptions o = SdlScene::Defaults();
  o.width = 1280;
  o.height = 720;
  {
    // The block ends each scene before the next one opens its own window.
    SdlScene s(o);
    ASSERT_TRUE(s.ok()) << s.error();
    ASSERT_TRUE(s.Load("gaze_demo"));
    s.Step(3);
    s.backend().Screenshot("/tmp/shots/window_idle.png");
    WriteZoom(s, "/tmp/shots/zoom_idle.png", 640, 360);
    s.AimAt("CubeLeft");
    // At the default step of 1/60 s this is about 48 frames. The later 1.0 s continues from here,
    // so the last picture is taken about 1.8 s after aiming.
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
    if (auto* f = GameObject::Find("Field")->GetComponent<InputField>()) {
      f->ActivateInputField();
      // The composition is written straight into the field, with no input method involved. The
      // step after it draws a frame that contains it.
      f->composition = "ですね";
      s.Step(1);
      WriteZoom(s, "/tmp/shots/zoom_ime.png", 330, 110, 60, 3);
    }
    ASSERT_TRUE(s.Load("sdl_blend_test"));
    s.Step(2);
    s.backend().Screenshot("/tmp/shots/blend.png");
  }
  {
    // The scenes above took their options by value, so this change reaches just the scene built
    // below.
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
