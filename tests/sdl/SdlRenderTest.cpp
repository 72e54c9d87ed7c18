// Pixel checks of frames the window backend draws (Xvfb, software GL).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>

#include "content/Shapes.h"
#include "gaze/PlayerRig.h"
#include "platform/engine/Device.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/World.h"
#include "sdl/SdlTestSupport.h"
#include "support/Capture.h"

namespace mk::test {

namespace {

// Sum of the absolute channel differences, alpha left out, so two colours in 0..1 are at most 3
// apart. Red against black gives 1.
float Dist(Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }
// The weights add up to 1, so white gives 1 and black 0. Pure green alone reaches 0.59, pure red
// 0.3 and pure blue 0.11, which matters when choosing a threshold for a tinted pixel.
float Luma(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// A macro, because GTEST_SKIP returns from the function it stands in: inside a helper it would
// leave only the helper, and the test would run on without a display. The do/while makes it one
// statement and keeps why_ local.
#define NEED_DISPLAY()                                  \
  do {                                                  \
    std::string why_;                                   \
    if (!EnsureDisplay(why_)) GTEST_SKIP() << why_;     \
  } while (0)

// Starts from the suite's defaults, so a test that asks for a size still gets the other options
// unchanged.
SdlOptions Size(int w, int h) {
  SdlOptions o = SdlScene::Defaults();
  o.width = w;
  o.height = h;
  return o;
}

// A camera looking along +z from the origin over a solid background.
void BareRig(Color background) {
  // The tag has to stay: the goggles test looks its camera up by "MainCamera", and the probes here
  // project world points through Camera::main().
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>([&](Camera& c) {
    c.clearFlags = CameraClearFlags::SolidColor;
    c.backgroundColor = background;
    c.nearClipPlane = 0.05f;
  });
}

// Laid out for a 1280 x 720 window, where canvas (x, y) is pixel (640 + x, 360 - y). "Ja" at
// (-300, 200) is therefore centred on pixel (340, 160), "Red" on (940, 560) and "Empty" on (940,
// 160). The label test repeats these centres as numbers, so moving a label means changing them
// too.
void BuildLabelTest() {
    BareRig(Color::white());
    GameObject* canvas = content::CreateScreenCanvas("Canvas");
    content::CreateLabel("Ja", canvas->transform(), "日本語のテキスト", {-300, 200}, {600, 120}, 60, Color::black());
    // Only the first two characters are inside the colour tag. The rest falls back to the label's
    // black, so one label has to yield both red and black pixels.
    content::CreateLabel("Red", canvas->transform(), "<color=#f00>赤い</color>文字", {300, -200}, {600, 120}, 60,
                         Color::black());
    content::CreateLabel("Empty", canvas->transform(), "", {300, 200}, {600, 120}, 60, Color::black());
  }
// A namespace-scope object, so the scene is registered under this name during static
// initialisation, before the tests run. The string must match the one passed to Load.
SceneRegistration BuildLabelTestReg("sdl_label_test", &BuildLabelTest);

void BuildBlendTest() {
    // Opaque blue, so each blend result can be worked out by hand: half red over it gives (0.5, 0,
    // 0.5), and half green over that gives (0.25, 0.5, 0.25).
    BareRig(Color(0, 0, 1, 1));
    using namespace content;
    // Created near first, so drawing in creation order would get it wrong.
    CreateShape("NearGreen", nullptr, {.shape = Shape::Quad, .position = {0.5f, 0, 3}, .scale = {2, 2, 1},
                                       .color = Color(0, 1, 0, 0.5f), .shader = "UnlitTransparent"});
    // Spans x -2 to 1 at depth 5 and overlaps the green quad, which spans -0.5 to 1.5 at depth 3.
    // Both overlapping and red-only pixels must remain, since the test probes one of each.
    CreateShape("FarRed", nullptr, {.shape = Shape::Quad, .position = {-0.5f, 0, 5}, .scale = {3, 3, 1},
                                    .color = Color(1, 0, 0, 0.5f), .shader = "UnlitTransparent"});
    // An opaque block in front of part of the red quad hides it.
    CreateShape("Wall", nullptr, {.shape = Shape::Cube, .position = {-1.6f, 0, 4}, .scale = {0.5f, 3, 0.1f},
                                  .color = Color(1, 1, 1, 1), .shader = "Unlit"});
  }
SceneRegistration BuildBlendTestReg("sdl_blend_test", &BuildBlendTest);

// Every kind of UI element, on a screen canvas and a world canvas.
void BuildUiTest() {
  using namespace content;
  BareRig(Color::Hex(0x404850));
  // The world board is 2.0 by 0.5, and its panel of 2000 by 500 has the same 4:1 shape, so panel
  // and text cover the board.
  GameObject* world = CreateWorldCanvas("Board", nullptr, {0, 0.4f, 3}, {0, 0, 0}, 2.0f, 0.5f);
  CreatePanel("BoardBack", world->transform(), {0, 0}, {2000, 500}, Color::Hex(0xF0E8D8));
  CreateLabel("BoardText", world->transform(), "ようこそ <b>Mirekko</b>", {0, 0}, {2000, 500}, 200, Color::black());

  GameObject* canvas = CreateScreenCanvas("Canvas");
  CreateButton("Normal", canvas->transform(), "ボタン", {-400, -150}, {300, 100});
  Button* hovered = CreateButton("Hovered", canvas->transform(), "Hover", {0, -150}, {300, 100});
  hovered->hovered = true;
  // Red is 0xB0 (about 0.69) and blue 0xFF (1.0). That gap of about 0.31 is what the hover check
  // measures, with 0.2 as its limit.
  hovered->highlightedColor = Color::Hex(0xB0D0FF);
  Button* off = CreateButton("Disabled", canvas->transform(), "Off", {400, -150}, {300, 100});
  off->interactable = false;

  GameObject* tg = GameObject::Create("Toggle", canvas->transform());
  tg->AddComponent<RectTransform>([](RectTransform& r) {
    r.anchoredPosition = {-400, -290};
    r.sizeDelta = {60, 60};
  });
  Image* box = tg->AddComponent<Image>([](Image& i) { i.color = Color::white(); });
  Image* check = CreatePanel("Check", tg->transform(), {0, 0}, {40, 40}, Color::Hex(0x30A050));
  // Nothing here sets the toggle's value. The test expects the green check mark to show, so it
  // relies on a new Toggle starting switched on.
  tg->AddComponent<Toggle>([&](Toggle& t) {
    t.targetGraphic = box;
    t.graphic = check;
  });

  GameObject* sl = GameObject::Create("Slider", canvas->transform());
  sl->AddComponent<RectTransform>([](RectTransform& r) {
    r.anchoredPosition = {100, -290};
    r.sizeDelta = {500, 30};
  });
  sl->AddComponent<Image>([](Image& i) { i.color = Color::Hex(0x202020); });
  Image* fill = CreatePanel("Fill", sl->transform(), {0, 0}, {0, 0}, Color::Hex(0xE0A020));
  fill->GetComponent<RectTransform>()->Stretch();
  Image* handle = CreatePanel("Handle", sl->transform(), {0, 0}, {30, 50}, Color::white());
  // The slider places its fill and handle through these two rects, so they are assigned in the
  // callback and SetValue follows on the returned component. At 0.3 the fill covers the first 150
  // of the track's 500 units.
  sl->AddComponent<Slider>([&](Slider& s) {
    s.fillRect = fill->GetComponent<RectTransform>();
    s.handleRect = handle->GetComponent<RectTransform>();
  })->SetValue(0.3f);

  GameObject* fgo = GameObject::Create("Field", canvas->transform());
  fgo->AddComponent<RectTransform>([](RectTransform& r) {
    r.anchoredPosition = {-300, 250};
    r.sizeDelta = {500, 80};
  });
  fgo->AddComponent<Image>();
  InputField* field = fgo->AddComponent<InputField>();
  // Starts empty, as the text arrives through SetTextAsTyped below. Left alignment keeps the typed
  // text at one end and leaves the rest of the field free for the composition that the test adds
  // later.
  field->textComponent = CreateLabel("FieldText", fgo->transform(), "", {0, 0}, {480, 80}, 40, Color::black(),
                                     TextAnchor::MiddleLeft);
  field->SetTextAsTyped("入力中");

  // One texture shared by the sprite and the raw image. Texels with an odd x + y are red, which is
  // 32 of the 64, so about half of the picture's pixels should count as red.
  auto tex = std::make_shared<Texture2D>(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) tex->SetPixel(x, y, (x + y) % 2 ? Color::Hex(0xD04040) : Color::white());
  // Each texel covers 20 x 20 px of the 160 px picture. Smooth filtering would mix pinks along the
  // borders, and many of those would fail the test's limit on green.
  tex->filterNearest = true;
  Image* pic = CreatePanel("Picture", canvas->transform(), {350, 250}, {160, 160}, Color::white());
  pic->sprite = tex;
  GameObject* raw = GameObject::Create("Raw", canvas->transform());
  raw->AddComponent<RectTransform>([](RectTransform& r) {
    r.anchoredPosition = {550, 250};
    r.sizeDelta = {160, 160};
  });
  raw->AddComponent<RawImage>([&](RawImage& r) {
    r.texture = tex;
    // A quarter of the texture, 4 x 4 texels, stretched over 160 px, so its squares are twice as
    // wide as those of the picture beside it.
    r.uvRect = {0, 0, 0.5f, 0.5f};
  });
}
SceneRegistration BuildUiTestReg("sdl_ui_test", &BuildUiTest);

// Sorting order beats distance; particles show as round billboards.
void BuildOrderTest() {
  using namespace content;
  BareRig(Color::black());
  GameObject* nearQ = CreateShape("NearLow", nullptr, {.shape = Shape::Quad, .position = {-0.6f, 0, 3}, .scale = {1, 1, 1},
                                                        .color = Color(0, 1, 0, 0.9f), .shader = "UnlitTransparent"});
  GameObject* farQ = CreateShape("FarHigh", nullptr, {.shape = Shape::Quad, .position = {-0.6f, 0, 6}, .scale = {4, 4, 1},
                                                       .color = Color(1, 0, 0, 0.9f), .shader = "UnlitTransparent"});
  nearQ->GetComponent<MeshRenderer>()->sortingOrder = 0;
  // With the higher order the red quad is blended last, although it is twice as far away: 0.9 red
  // over 0.9 green on black gives about (0.9, 0.09, 0). Sorting by distance alone would give about
  // (0.09, 0.9, 0).
  farQ->GetComponent<MeshRenderer>()->sortingOrder = 5;
  GameObject* fx = CreateEmpty("Sparks", nullptr, {1.2f, 0, 3});
  // One particle by hand instead of a running emitter: zero speed holds it at the emitter and the
  // lifetime of 100 far outlasts the test's single step, so its place and size are known exactly.
  fx->AddComponent<ParticleSystem>([](ParticleSystem& p) {
    p.playOnAwake = false;
    p.startSpeed = 0;
    p.startSize = 0.6f;
    p.startLifetime = 100;
    p.startColor = p.endColor = Color(1, 1, 1, 1);
  })->Emit(1);
}
SceneRegistration BuildOrderTestReg("sdl_order_test", &BuildOrderTest);

// A picture on a quad (top-left texel red) and a glowing cube with no light.
void BuildMaterialTest() {
  using namespace content;
  BareRig(Color::black());
  // Without ambient or a light, the black cube has only its emission to show. The setting is
  // static, not part of the scene's objects, so the value can outlast this scene.
  RenderSettings::ambientLight = Color(0, 0, 0, 1);
  auto tex = std::make_shared<Texture2D>(2, 2);
  tex->filterNearest = true;
  tex->SetPixel(0, 0, Color::red());    // row 0 is the top row
  tex->SetPixel(1, 0, Color::green());
  tex->SetPixel(0, 1, Color::blue());
  tex->SetPixel(1, 1, Color::white());
  CreateShape("Picture", nullptr, {.shape = Shape::Quad, .position = {-0.8f, 0, 3}, .scale = {1, 1, 1},
                                   .shader = "Unlit", .texture = tex});
  CreateShape("Glow", nullptr, {.shape = Shape::Cube, .position = {0.8f, 0, 3}, .scale = {0.6f, 0.6f, 0.6f},
                                .color = Color::black(), .emission = Color(1, 0.5f, 0, 1)});
  // Damaged meshes a script might build: skipped or drawn, never a crash.
  auto bad = std::make_shared<Mesh>();
  bad->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // The mesh has three vertices, so index 999 points past the end. The test counts on this mesh
  // being left out of meshesDrawn.
  bad->triangles = {0, 1, 999};
  GameObject* b = CreateEmpty("BadIndices", nullptr, {0, -1, 3});
  b->AddComponent<MeshFilter>()->mesh = bad;
  b->AddComponent<MeshRenderer>()->material = MakeMaterial(Color::white());
  auto bare = std::make_shared<Mesh>();  // no normals, UVs or bounds
  // Wound clockwise as the camera sees it. It fills the upper left half of a 0.4 square, so a
  // probe must keep its local y above its local x to hit it.
  bare->vertices = {{-0.2f, -0.2f, 0}, {-0.2f, 0.2f, 0}, {0.2f, 0.2f, 0}};
  bare->triangles = {0, 1, 2};
  GameObject* n = CreateEmpty("Bare", nullptr, {0, 0.7f, 3});
  n->AddComponent<MeshFilter>()->mesh = bare;
  // Unlit, so that the missing normals and the black ambient cannot darken it and white is the
  // expected colour.
  n->AddComponent<MeshRenderer>()->material = MakeMaterial(Color::white(), "Unlit");
}
SceneRegistration BuildMaterialTestReg("sdl_material_test", &BuildMaterialTest);

// A white lit wall in the dark with one point light before its left end.
void BuildPointLightTest() {
  using namespace content;
  BareRig(Color::black());
  RenderSettings::ambientLight = Color(0, 0, 0, 1);
  CreateShape("Wall", nullptr, {.shape = Shape::Quad, .position = {0, 0, 3}, .scale = {4, 2, 1}});
  // Half a unit in front of the wall, which stands at z = 3. With a range of 1.5 the light reaches
  // about 1.41 units along the wall to either side of x = -1.2, so the right half stays unlit.
  GameObject* bulb = CreateEmpty("Bulb", nullptr, {-1.2f, 0, 2.5f});
  bulb->AddComponent<Light>([](Light& l) {
    l.type = LightType::Point;
    l.range = 1.5f;
  });
}
SceneRegistration BuildPointLightTestReg("sdl_point_light_test", &BuildPointLightTest);

}  // namespace

TEST(SdlRender, UiElementsDrawWithTheirStateLooks) {
  NEED_DISPLAY();
  SdlScene s(Size(1280, 720));
  ASSERT_TRUE(s.ok()) << s.error();
  ASSERT_TRUE(s.Load("sdl_ui_test"));
  Input::SetMousePosition({-100, -100});  // no real pointer over the window
  s.Step(2);
  // Set again just before the step whose frame is grabbed, so the tint does not depend on what the
  // two earlier steps did to the flag.
  GameObject::Find("Hovered")->GetComponent<Button>()->hovered = true;
  s.Step(1);
  Frame f = s.Grab();
  // Canvas 1280 x 720 at scale 1: canvas (x, y) is pixel (640 + x, 360 - y).
  auto at = [&](float x, float y) { return f.Mean(static_cast<int>(640 + x), static_cast<int>(360 - y), 2); };
  // Each probe sits 120 right of and 35 above its button's centre. The buttons are 300 x 100, so
  // that is 30 px from the right edge and 15 px from the top, on the background and away from the
  // centred label.
  Color normal = at(-400 + 120, -150 + 35), hover = at(0 + 120, -150 + 35), off = at(400 + 120, -150 + 35);
  EXPECT_GT(Luma(normal), 0.9f);
  EXPECT_GT(hover.b, hover.r + 0.2f) << "hover tint";
  EXPECT_LT(Luma(off), Luma(normal) - 0.2f) << "a disabled button is dimmed";
  EXPECT_GT(f.CountDiffering(640 - 400 - 100, 360 + 150 - 40, 640 - 400 + 100, 360 + 150 + 40, normal, 0.4f), 200)
      << "the button's Japanese label";
  // Toggle on shows its check mark; slider at 0.3 fills 30 % of its track.
  Color check = at(-400, -290);
  EXPECT_GT(check.g, check.r + 0.2f);
  // The track runs from x = -150 to 350 and the 30 % mark lies at 0. The probes at 15 % and 70 %
  // are x = -75 and 200, both well clear of the 30-wide handle.
  Color filled = at(100 - 250 + 500 * 0.15f, -290), empty = at(100 - 250 + 500 * 0.7f, -290);
  EXPECT_GT(filled.r, 0.7f);
  EXPECT_LT(Luma(empty), 0.2f);
  // The picture's checkerboard and the raw image's quarter of it.
  int red = 0;
  // Covers 70 px each way from the picture's centre, 10 px short of its edges, so nothing around
  // it is counted. Half of these 19600 pixels should be red; asking for a third leaves room for
  // edge pixels.
  for (int y = 360 - 250 - 70; y < 360 - 250 + 70; ++y)
    for (int x = 640 + 350 - 70; x < 640 + 350 + 70; ++x)
      if (f.At(x, y).r > 0.7f && f.At(x, y).g < 0.4f) ++red;
  EXPECT_GT(red, 140 * 140 / 3);
  // The field's typed text.
  EXPECT_GT(f.CountDiffering(640 - 540, 360 - 280, 640 - 300, 360 - 220, Color::white(), 0.4f), 150);
  // The world-space board above the middle of the view, with its text.
  Vector3 bp = Camera::main()->WorldToScreenPoint({0, 0.4f, 3});
  // The projected y serves directly as a frame row, without a flip, so by - 40 lies above the
  // board's centre. The other projected probes rely on the same convention.
  int bx = static_cast<int>(bp.x), by = static_cast<int>(bp.y);
  // At depth 3 with a 60 degree view the board is about 416 x 104 px, so 180 left and 40 up is
  // still on the panel but above the line of text.
  Color board = f.Mean(bx - 180, by - 40, 2);
  EXPECT_GT(board.r, 0.85f);
  int ink = 0;
  for (int y = by - 40; y < by + 40; ++y)
    for (int x = bx - 200; x < bx + 200; ++x)
      if (Luma(f.At(x, y)) < 0.15f) ++ink;
  EXPECT_GT(ink, 300) << "world-space glyphs";

  // An input method's composition shows after the typed text, underlined.
  auto* field = GameObject::Find("Field")->GetComponent<InputField>();
  // The rectangle starts at x = 230, 130 px right of the label's left edge, past the three typed
  // characters of about 40 px each. The same area is counted again below, so the growth comes from
  // the composition and not from the typed text.
  int before = f.CountDiffering(640 - 410, 360 - 280, 640 - 60, 360 - 220, Color::white(), 0.4f);
  field->ActivateInputField();
  field->composition = "ですね";
  s.Step(1);
  int during = s.Grab().CountDiffering(640 - 410, 360 - 280, 640 - 60, 360 - 220, Color::white(), 0.4f);
  EXPECT_GT(during, before + 300);
  field->DeactivateInputField();
  s.Step(1);

  // Pressed look while the pointer holds the button down.
  Button* normalB = GameObject::Find("Normal")->GetComponent<Button>();
  normalB->pressed = true;
  s.Step(1);
  Frame p = s.Grab();
  // The same pixel as the first probe, (360, 475), so the only change between the two readings is
  // the button's state.
  Color pressed = p.Mean(640 - 400 + 120, 360 + 150 - 35, 2);
  EXPECT_LT(Luma(pressed), Luma(normal) - 0.1f);
}

TEST(SdlRender, ReticleIsADotThatOpensIntoARingOnAGazeTarget) {
  NEED_DISPLAY();
  SdlScene s(Size(1280, 720));
  ASSERT_TRUE(s.ok()) << s.error();
  ASSERT_TRUE(s.Load("gaze_demo"));
  // The plain block has no trigger: a small solid dot.
  s.AimAt("PlainBlock");
  // About 0.67 s, long enough for the reticle to settle in its idle look before the frame is
  // taken.
  s.Step(40);
  Frame idle = s.Grab();
  EXPECT_TRUE(s.backend().stats().reticleDrawn);
  Color centre = idle.At(640, 360);
  EXPECT_GT(Luma(centre), 0.9f) << "the dot is white at the centre";
  Color beside = idle.Mean(640, 330, 3);
  EXPECT_LT(Luma(beside), 0.7f) << "and small: 30 px above is the block";

  // An interactive cube: the ring opens (hollow centre, white ring around).
  s.AimAt("CubeLeft");
  // The number of steps matters: it must be enough for the ring to open and fill past three
  // o'clock, yet end before the 1.5 s dwell completes.
  s.Step(40);
  Frame ring = s.Grab();
  EXPECT_LT(Luma(ring.At(640, 360)), 0.8f) << "the ring's centre shows the cube";
  int white = 0;
  for (int y = 340; y < 380; ++y)
    for (int x = 620; x < 660; ++x)
      if (Luma(ring.At(x, y)) > 0.9f) ++white;
  EXPECT_GT(white, 40) << "a filled arc of white pixels around the centre";
  // Filled clockwise from twelve o'clock: after ~0.67 s of 1.5 s the right side
  // is solid white, the left side still the translucent track.
  float radius = 0;
  // Walks right from the centre to the first white pixel, which is the inner edge of the ring at
  // three o'clock. About 0.67 of 1.5 s fills 44 % of the circle, some 160 degrees clockwise: three
  // o'clock (90) is filled, nine o'clock (270) is not.
  for (int x = 640; x < 680; ++x)
    if (Luma(ring.At(x, 360)) > 0.9f) {
      radius = static_cast<float>(x - 640);
      break;
    }
  // Catches two failures at once: no white pixel found, which leaves 0, and a dot that never
  // opened, where the walk stops at or near the centre.
  ASSERT_GT(radius, 3);
  EXPECT_GT(Luma(ring.At(640 + static_cast<int>(radius), 360)), 0.9f);
  // The centre of a 1280 px row lies between pixels 639 and 640, so pixel 640 + r mirrors to 639 -
  // r. The neighbour is read as well, to allow for rounding, and both must be darker than the
  // fill.
  Color left = ring.At(640 - static_cast<int>(radius) - 1, 360);
  Color left2 = ring.At(640 - static_cast<int>(radius), 360);
  EXPECT_LT(std::max(Luma(left), Luma(left2)), 0.9f) << "the left half is not filled yet";
}

TEST(SdlRender, ScriptedGazeChangesTheCubesColourInPixels) {
  NEED_DISPLAY();
  SdlScene s;
  ASSERT_TRUE(s.ok()) << s.error();
  ASSERT_TRUE(s.Load("gaze_demo"));
  s.AimAt("CubeLeft");
  s.Step(2);
  Frame before = s.Grab();
  // Beside the reticle, still on the cube.
  int x = before.w / 2 - 14, y = before.h / 2 + 12;
  Color c0 = before.Mean(x, y, 2);
  // Longer than the 1.5 s dwell, so the gaze has triggered by the time the second frame is
  // grabbed.
  s.StepSeconds(1.7f);
  Frame after = s.Grab();
  Color c1 = after.Mean(x, y, 2);
  EXPECT_GT(Dist(c0, c1), 0.25f) << "before " << c0.r << "," << c0.g << "," << c0.b << " after " << c1.r << ","
                                 << c1.g << "," << c1.b;
  // The palette's second colour is a strong red.
  EXPECT_GT(c1.r, c1.g + 0.15f);
}

TEST(SdlRender, GogglesDrawTwoEyeViewsAndTheDivider) {
  NEED_DISPLAY();
  SdlScene s;
  ASSERT_TRUE(s.ok()) << s.error();
  ASSERT_TRUE(s.Load("gaze_demo"));
  s.AimAt("CubeRight");
  s.Step(2);
  Frame win = s.Grab();
  EXPECT_FALSE(s.backend().stats().stereo);

  // The engine's XR layer, as the game switches it on: load, then enable.
  XRSettings::LoadDeviceByName("cardboard");
  // Gives the load a frame to take effect before stereo is enabled.
  s.Step(1);
  XRSettings::SetEnabled(true);
  // Aimed again after the mode change, so the eye views are measured on the same cube as the
  // window view.
  s.AimAt("CubeRight");
  s.Step(2);
  Frame vr = s.Grab();
  EXPECT_TRUE(s.backend().stats().stereo);
  int w = vr.w, h = vr.h;
  // The divider: a grey column at the middle, top to bottom.
  for (int y : {5, h / 2, h - 5}) {
    Color d = vr.At(w / 2, y);
    EXPECT_NEAR(d.r, 0.55f, 0.05f) << "y " << y;
    EXPECT_NEAR(d.r, d.b, 0.02f);
  }
  // Each eye shows the scene around its own centre: the gazed cube and the ring.
  Color le = vr.Mean(w / 4 - 20, h / 2 + 20, 3), re = vr.Mean(3 * w / 4 - 20, h / 2 + 20, 3);
  EXPECT_LT(Dist(le, re), 0.15f);
  // Two black halves would also match each other, so the views must show something as well.
  EXPECT_GT(Luma(le), 0.05f);
  // The lens pass darkens the corners of each eye.
  EXPECT_LT(Luma(vr.At(2, 2)), 0.05f);
  // The top left corner of the right eye, taken 3 px past the middle to stay off the divider
  // column.
  EXPECT_LT(Luma(vr.At(w / 2 + 3, 2)), 0.05f);
  // The window frame had no divider there.
  EXPECT_GT(Dist(win.At(w / 2, 5), vr.At(w / 2, 5)), 0.05f);

  // The room's own goggles set-up: eye cameras on, the main camera off.
  XRSettings::SetEnabled(false);
  GameObject* cam = GameObject::FindWithTag("MainCamera");
  ASSERT_NE(cam, nullptr);
  // Only the Camera component goes off. The object itself has to stay active, because the eye
  // cameras and the centre line switched on next are its children.
  cam->GetComponent<Camera>()->SetEnabled(false);
  for (const char* n : {"LeftEye", "RightEye", "CanvasCenterLine"}) cam->transform()->Find(n)->gameObject()->SetActive(true);
  s.Step(2);
  EXPECT_TRUE(s.backend().stats().stereo);
  Frame eyes = s.Grab();
  EXPECT_NEAR(eyes.At(w / 2, h / 2 - 40).r, 0.55f, 0.08f);
}

TEST(SdlRender, JapaneseLabelDrawsGlyphsWhereItStands) {
  NEED_DISPLAY();
  SdlScene s(Size(1280, 720));
  ASSERT_TRUE(s.ok()) << s.error();
  ASSERT_TRUE(s.Load("sdl_label_test"));
  s.Step(2);
  Frame f = s.Grab();
  // The two labels with text must count. The empty one may or may not, hence "at least".
  EXPECT_GE(s.backend().stats().textsDrawn, 2);
  // "Ja" stands left of centre in the upper half (canvas y up: +200 is above).
  int dark = f.CountDiffering(340 - 300, 160 - 60, 340 + 300, 160 + 60, Color::white(), 0.5f);
  EXPECT_GT(dark, 1500) << "glyph pixels in the label's rect";
  EXPECT_LT(dark, 600 * 120 / 2) << "not a filled box";
  // Exactly zero with a tight tolerance: even a faint box or stray glyph for the empty string
  // would fail.
  EXPECT_EQ(f.CountDiffering(940 - 300, 160 - 60, 940 + 300, 160 + 60, Color::white(), 0.1f), 0) << "the empty label";
  // Rich text: red glyphs, then black ones, in the lower right label.
  int red = 0, black = 0;
  for (int y = 560 - 60; y < 560 + 60; ++y)
    for (int x = 940 - 300; x < 940 + 300; ++x) {
      Color c = f.At(x, y);
      // Both limits are strict, so the blended pixels at glyph edges count for neither colour.
      if (c.r > 0.8f && c.g < 0.3f && c.b < 0.3f) ++red;
      if (c.r < 0.2f && c.g < 0.2f && c.b < 0.2f) ++black;
    }
  EXPECT_GT(red, 300);
  EXPECT_GT(black, 300);
}

TEST(SdlRender, HalfTransparentQuadsBlendBackToFront) {
  NEED_DISPLAY();
  SdlScene s(Size(640, 360));
  ASSERT_TRUE(s.ok()) << s.error();
  ASSERT_TRUE(s.Load("sdl_blend_test"));
  s.Step(1);
  Frame f = s.Grab();
  // Finds the pixel from the world point through the live camera instead of fixed numbers, then
  // averages a small patch around it.
  auto px = [&](Vector3 world) {
    Camera* cam = Camera::main();
    Vector3 p = cam->WorldToScreenPoint(world);
    return f.Mean(static_cast<int>(p.x), static_cast<int>(p.y), 1);
  };
  // On its way to depth 5 this line of sight passes depth 3 at x = -0.72, left of the green quad's
  // edge at -0.5, so only red lies over the blue.
  Color redOnly = px({-1.2f, 0.8f, 5});
  EXPECT_NEAR(redOnly.r, 0.5f, 0.04f);
  EXPECT_NEAR(redOnly.b, 0.5f, 0.04f);
  // Continued to depth 5 this line of sight reaches x = 0.33, inside the red quad, so both layers
  // lie over the background here.
  Color both = px({0.2f, 0, 3});
  // green over (red over blue): (0.25, 0.5, 0.25); the wrong order gives (0.5, 0.25, 0.25).
  EXPECT_NEAR(both.r, 0.25f, 0.04f);
  EXPECT_NEAR(both.g, 0.5f, 0.04f);
  EXPECT_NEAR(both.b, 0.25f, 0.04f);
  EXPECT_EQ(s.backend().stats().meshesDrawn, 3) << "the objects behind the camera are culled";
  // The wall's front face is at z = 3.95, so this point lies just before it.
  Color wall = px({-1.6f, 0, 3.94f});
  EXPECT_GT(wall.r, 0.95f);
  EXPECT_GT(wall.b, 0.95f) << "the opaque wall in front is not tinted by the red behind it";
}

TEST(SdlRender, SortingOrderWinsOverDistanceAndParticlesAreRoundBillboards) {
  NEED_DISPLAY();
  SdlScene s(Size(640, 360));
  ASSERT_TRUE(s.ok()) << s.error();
  ASSERT_TRUE(s.Load("sdl_order_test"));
  s.Step(1);
  Frame f = s.Grab();
  Camera* cam = Camera::main();
  Vector3 q = cam->WorldToScreenPoint({-0.6f, 0, 3});
  Color c = f.At(static_cast<int>(q.x), static_cast<int>(q.y));
  EXPECT_GT(c.r, 0.8f) << "the far quad with the higher sorting order draws over the near one";
  EXPECT_LT(c.g, 0.2f);
  Vector3 p = cam->WorldToScreenPoint({1.2f, 0, 3});
  int px = static_cast<int>(p.x), py = static_cast<int>(p.y);
  EXPECT_GT(Luma(f.At(px, py)), 0.9f) << "the particle's centre";
  // Half a size out along the diagonal is outside the round dot.
  float halfPx = 0.3f / (3 * std::tan(30 * Mathf::Deg2Rad)) * 180;
  int d = static_cast<int>(halfPx * 0.85f);
  // d is 26, so this corner probe is about 37 px from the centre: outside the circle of 31 but
  // inside the square around it. A square billboard would fail here. Half of d straight to the
  // side, 13 px, must still be lit.
  EXPECT_LT(Luma(f.At(px + d, py + d)), 0.1f);
  EXPECT_GT(Luma(f.At(px + d / 2, py)), 0.5f);
}

TEST(SdlRender, MainTextureKeepsItsOrientationAndEmissionGlowsInTheDark) {
  NEED_DISPLAY();
  SdlScene s(Size(640, 360));
  ASSERT_TRUE(s.ok()) << s.error();
  ASSERT_TRUE(s.Load("sdl_material_test"));
  s.Step(1);
  Frame f = s.Grab();
  Camera* cam = Camera::main();
  auto px = [&](Vector3 w) {
    Vector3 p = cam->WorldToScreenPoint(w);
    return f.Mean(static_cast<int>(p.x), static_cast<int>(p.y), 2);
  };
  // The quad is one unit wide with two texels a side, so a texel's centre is 0.25 from the quad's
  // centre each way. Four different colours expose a flip or a turn of the picture.
  struct Texel {
    float dx, dy;
    Color want;
  } texels[] = {{-0.25f, 0.25f, Color::red()}, {0.25f, 0.25f, Color::green()},
                {-0.25f, -0.25f, Color::blue()}, {0.25f, -0.25f, Color::white()}};
  for (const Texel& t : texels) {
    Color c = px({-0.8f + t.dx, t.dy, 3});
    EXPECT_LT(Dist(c, t.want), 0.15f) << t.dx << "," << t.dy << ": " << c.r << " " << c.g << " " << c.b;
  }
  EXPECT_EQ(s.backend().stats().meshesDrawn, 3) << "the mesh with a bad index is skipped";
  // Relative to the bare triangle's centre this is (-0.1, 0.05), on the filled side of its
  // diagonal.
  Color bare = px({-0.1f, 0.75f, 3});
  EXPECT_GT(Luma(bare), 0.9f) << "a mesh without normals or bounds still draws";
  RenderSettings::ambientLight = Color(0.35f, 0.35f, 0.38f, 1);  // the engine's default, for later tests
  // The cube is 0.6 deep and centred on z = 3, so its front face is at 2.7. Frame f was grabbed
  // before the ambient light was restored, so the pixel still shows emission alone.
  Color glow = px({0.8f, 0, 2.7f});
  EXPECT_NEAR(glow.r, 1.0f, 0.05f);
  EXPECT_NEAR(glow.g, 0.5f, 0.05f);
  EXPECT_LT(glow.b, 0.05f);
}

TEST(SdlRender, PointLightsFadeWithDistanceToNothingAtTheirRange) {
  NEED_DISPLAY();
  SdlScene s(Size(640, 360));
  ASSERT_TRUE(s.ok()) << s.error();
  ASSERT_TRUE(s.Load("sdl_point_light_test"));
  s.Step(1);
  Frame f = s.Grab();
  RenderSettings::ambientLight = Color(0.35f, 0.35f, 0.38f, 1);  // the engine's default, for later tests
  Camera* cam = Camera::main();
  auto luma = [&](float x) {
    Vector3 p = cam->WorldToScreenPoint({x, 0, 3});
    return Luma(f.Mean(static_cast<int>(p.x), static_cast<int>(p.y), 2));
  };
  // The bulb is 0.5 from the first point, about 0.94 from the second and about 2.45 from the
  // third, against a range of 1.5.
  float under = luma(-1.2f), aside = luma(-0.4f), beyond = luma(1.2f);
  EXPECT_GT(under, 0.6f) << "the wall right in front of the bulb";
  EXPECT_LT(aside, under - 0.2f) << "dimmer farther away";
  // Still lit at 0.94 of 1.5, so a light that is cut off too early fails as well.
  EXPECT_GT(aside, 0.02f);
  EXPECT_LT(beyond, 0.02f) << "out of range stays dark";
}

TEST(SdlRender, AVisibleWindowDrawsToItsBackBufferAndScreenshotsReadIt) {
  NEED_DISPLAY();
  SdlOptions o = Size(640, 360);
  o.hidden = false;
  // No waiting for the display's refresh, so the steps run at full speed.
  o.vsync = false;
  SdlScene s(o);
  ASSERT_TRUE(s.ok()) << s.error();
  ASSERT_TRUE(s.Load("sdl_material_test"));
  s.Step(2);
  Frame f = s.Grab();
  ASSERT_EQ(f.w, 640);
  // The centre of the picture's top left texel, which is red.
  Vector3 p = Camera::main()->WorldToScreenPoint({-0.8f - 0.25f, 0.25f, 3});
  Color c = f.At(static_cast<int>(p.x), static_cast<int>(p.y));
  EXPECT_GT(c.r, 0.9f);
  EXPECT_LT(c.g, 0.1f);
  std::string path = testing::TempDir() + "/visible.png";
  EXPECT_TRUE(s.backend().Screenshot(path)) << s.backend().lastError();
  float dt;
  s.backend().NewFrame(dt);  // shown now: the back buffer is no longer this frame
  // Once the frame is presented, a capture has to be refused with a reason and not return whatever
  // the buffer holds.
  EXPECT_FALSE(s.backend().Screenshot(path));
  EXPECT_FALSE(s.backend().lastError().empty());
}

TEST(SdlRender, UnusableFontRunsWithAClearMessageAndNoLabels) {
  NEED_DISPLAY();
  // Declared before the scene, since the font message is logged while the scene is being
  // constructed.
  LogCapture log;
  SdlOptions o = SdlScene::Defaults();
  // A file that exists but cannot be parsed as a font, so this covers a failed parse and not a
  // missing path.
  o.fontPath = MIREKKO_SOURCE_DIR "/CMakeLists.txt";  // not a font
  SdlScene s(o);
  // A bad font must not stop the backend: it starts, explains itself in the log and runs without
  // text.
  ASSERT_TRUE(s.ok()) << s.error();
  EXPECT_TRUE(log.Contains("fonts-ipafont-gothic")) << log.Joined();
  ASSERT_TRUE(s.Load("sdl_label_test"));
  s.Step(2);
  EXPECT_EQ(s.backend().stats().textsDrawn, 0);
  EXPECT_TRUE(s.backend().Screenshot(testing::TempDir() + "/nofont.png"));
}


namespace {
// Reads the first two fields of statm, total and resident size in pages, and turns the second into
// kB. With 4096-byte pages, 2500 resident pages give 10000. The result is 0 if the file cannot be
// opened or read, which the test below takes as "not available".
long ResidentKb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}
}  // namespace

// Screenshot runs never swap; their frames must not pile up in the driver.
TEST(SdlRender, HiddenWindowFramesDoNotPileUpInMemory) {
  NEED_DISPLAY();
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer holds freed memory back, so the resident size says nothing here";
#endif
  SdlScene s(Size(1280, 720));
  ASSERT_TRUE(s.ok()) << s.error();
  ASSERT_TRUE(s.Load("gaze_demo"));
  // Warm-up, so that what is allocated in the first frames is already part of the starting figure.
  s.Step(30);
  long before = ResidentKb();
  if (before == 0) GTEST_SKIP() << "no /proc/self/statm here";
  s.Step(200);
  // 20 MB over 200 frames is about 100 kB each. One 1280 x 720 frame at 4 bytes a pixel is 3600
  // kB, so keeping even a small share of the frames would go over the limit, while ordinary
  // allocator noise should not.
  EXPECT_LT(ResidentKb() - before, 20 * 1024) << "kB grown over 200 frames";
}

}  // namespace mk::test
