// The window backend's parts that need no display: the virtual gyroscope,
// text layout, WAV clips; and with a display, input events and UI drawing.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>

#include "content/Shapes.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Device.h"
#include "platform/engine/Head.h"
#include "platform/engine/UI.h"
#include "platform/engine/WavFile.h"
#include "platform/engine/World.h"
#include "platform/sdl/AudioOutput.h"
#include "platform/sdl/FontAtlas.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/ImageFile.h"
#include "platform/sdl/TextLayout.h"
#include "platform/sdl/VirtualGyroscope.h"
#include "sdl/SdlTestSupport.h"
#include "support/Capture.h"

namespace mk::test {

// Input is collected by the Add and Set calls and applied by Turn, which takes the current yaw and
// pitch in degrees and the frame time and returns the new pair.
TEST(VirtualGyroscope, MouseKeysGamepadAndTouchTurnTheHead) {
  VirtualGyroscope g;
  EXPECT_FALSE(g.HasInput());
  g.AddMouse(100, 0);  // right
  Vector2 yp = g.Turn({0, 0}, 1.0f / 60);
  // Mouse motion counts 0.12 degrees a pixel, so 100 pixels give 12 degrees. It is not scaled by
  // the frame time; further down, Turn is called with a time of 0 and still moves.
  EXPECT_NEAR(yp.x, 12.0f, 1e-4);
  EXPECT_NEAR(yp.y, 0.0f, 1e-4);
  EXPECT_FALSE(g.HasInput()) << "motion is used once";
  g.AddMouse(0, -50);  // mouse forward looks up
  EXPECT_GT(g.Turn({0, 0}, 0).y, 0);
  g.SetKeys(true, false, false, true);  // held left and down for half a second
  yp = g.Turn({10, 0}, 0.5f);
  // Held keys turn at 90 degrees a second: half a second gives 45, taken from the starting yaw of
  // 10.
  EXPECT_NEAR(yp.x, 10 - 45, 1e-3);
  EXPECT_NEAR(yp.y, -45, 1e-3);
  EXPECT_TRUE(g.HasInput()) << "held keys keep turning";
  // Releases the held keys. Without this HasInput would stay true and the check after the garbled
  // sample could not tell anything.
  g.Clear();
  g.AddGyroRate({0, 1.0f, 0}, 0.1f);  // pad turned left about its y axis
  // The pad reports radians a second: 1.0 for 0.1 s is 0.1 radian, or 5.7296 degrees, and a turn
  // to the left is negative yaw.
  EXPECT_NEAR(g.Turn({0, 0}, 0).x, -5.7296f, 1e-3);
  g.AddGyroRate({NAN, 0, 0}, 0.1f);
  EXPECT_FALSE(g.HasInput()) << "a garbled sample is ignored";
  g.AddTouchDrag(0.25f, 0);  // finger drags the scene right: view turns left
  EXPECT_LT(g.Turn({0, 0}, 0).x, 0);
  // Pitch stops short of straight up; yaw wraps.
  g.AddMouse(0, -100000);
  // 100000 pixels would be 12000 degrees upwards; the pitch is held at 89.
  EXPECT_FLOAT_EQ(g.Turn({0, 0}, 0).y, 89.0f);
  g.AddMouse(1500, 0);  // +180 degrees from 170
  // 1500 pixels are 180 degrees; 170 + 180 = 350, which comes back as -10.
  EXPECT_NEAR(g.Turn({170, 0}, 0).x, -10, 1e-3);
}

// Loads the font once for the whole suite, as reading it is slow compared with the tests. font_ is
// null when no usable font was found, and SetUp then skips, so the test bodies may dereference it
// freely. The atlas is shared: glyphs added by one test are still there in the next.
class TextLayoutTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    FontLocation loc = FontLocator::FindJapaneseFont();
    if (loc.path.empty()) return;
    std::ifstream in(loc.path, std::ios::binary);
    // The whole file is read, and loc.index picks the face, as one font file can hold several.
    std::vector<uint8_t> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string err;
    font_ = new FontAtlas();
    if (!font_->Load(std::move(data), loc.index, err)) {
      // A font that will not load ends in the same state as a missing one: null, and the tests
      // skip.
      delete font_;
      font_ = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete font_;
    font_ = nullptr;
  }
  void SetUp() override {
    if (!font_) GTEST_SKIP() << FontLocator::MissingFontMessage();
  }
  static std::string LineTexts(const TextBlock& b) {
    // Glyphs grouped by baseline, as "line|line".
    std::string out;
    float base = b.glyphs.empty() ? 0 : b.glyphs[0].baseline;
    for (const PlacedGlyph& g : b.glyphs) {
      // Glyphs on one line share a baseline; half a pixel of tolerance keeps rounding from being
      // read as a new line. Spaces have no glyph, so "one two" comes out as "onetwo".
      if (std::fabs(g.baseline - base) > 0.5f) {
        out += '|';
        base = g.baseline;
      }
      Utf8::Append(out, g.cp);
    }
    return out;
  }
  static FontAtlas* font_;
};
FontAtlas* TextLayoutTest::font_ = nullptr;

TEST_F(TextLayoutTest, BreaksAtSpacesBetweenJapaneseCharactersAndAtNewlines) {
  // Widths in em of the start of each text, so the cases hold for any font.
  auto width = [&](const std::string& s) {
    float w = 0;
    // Advance is in em, so it is multiplied by 40, the font size set for the cases below; the two
    // must change together. The extra half pixel returned keeps a line that fits exactly from
    // breaking through rounding.
    for (uint32_t cp : Utf8::Decode(s)) w += font_->Advance(cp) * 40;
    return w + 0.5f;
  };
  // Each text is laid out in a box just wide enough for the wanted first line. In the "。" case
  // five characters fit, but the sixth may not begin a line, so the fifth moves down with it and
  // four stay.
  struct Case {
    std::string text;
    float width;
    std::string firstLine;  // up to the first break
    bool breaks;
  } cases[] = {
      {"one two three", 10000, "onetwothree", false},
      {"one two three", width("one two"), "onetwo", true},
      {"a\nb", 10000, "a", true},
      {"ありがとうございました", width("ありがとう"), "ありがとう", true},
      {"ありがとう。ございます", width("ありがとう"), "ありがと", true},  // "。" never starts a line
      {"abcdefghijklmnop", width("abcdefghij"), "abcdefghij", true},  // a long word breaks where it must
  };
  for (const Case& c : cases) {
    TextStyle st;
    st.fontSize = 40;
    st.alignment = TextAnchor::UpperLeft;
    TextBlock b = TextLayout::Layout(*font_, c.text, {0, 0, c.width, 400}, st);
    std::string got = LineTexts(b);
    // Without a break, find gives npos and substr takes the whole text, so one comparison serves
    // both kinds of case.
    EXPECT_EQ(got.substr(0, got.find('|')), c.firstLine) << c.text;
    EXPECT_EQ(got.find('|') != std::string::npos, c.breaks) << c.text;
    std::string all;
    // Compares bytes after dropping the line marks, spaces and newlines. That is sound for the
    // Japanese texts too, as no byte of a multi-byte UTF-8 character equals an ASCII one.
    for (char ch : got)
      if (ch != '|') all += ch;
    std::string want;
    for (char ch : c.text)
      if (ch != ' ' && ch != '\n') want += ch;
    EXPECT_EQ(all, want) << "nothing lost: " << c.text;
    // Checks the right edge of every glyph, not only where the lines break.
    for (const PlacedGlyph& g : b.glyphs) EXPECT_LE(g.x + font_->Advance(g.cp) * 40, c.width + 0.5f) << c.text;
  }
}

TEST_F(TextLayoutTest, AlignmentSizeAndStylePlaceGlyphs) {
  TextStyle st;
  st.fontSize = 40;
  Rect r{100, 100, 400, 200};
  // wantX counts from the left (0, 1, 2) and wantY from the bottom, so UpperLeft is 0, 2. The box
  // spans x 100 to 500 and y 100 to 300.
  for (auto [anchor, wantX, wantY] : {std::tuple{TextAnchor::UpperLeft, 0, 2}, {TextAnchor::MiddleCenter, 1, 1},
                                      {TextAnchor::LowerRight, 2, 0}}) {
    st.alignment = anchor;
    TextBlock b = TextLayout::Layout(*font_, "日本", r, st);
    ASSERT_EQ(b.glyphs.size(), 2u);
    // Kanji are taken as one em wide, so the right edge is the last glyph's x plus the font size.
    float left = b.glyphs[0].x, right = b.glyphs[1].x + 40;
    float midX = (left + right) / 2;
    if (wantX == 0) {
      EXPECT_NEAR(left, 100, 1);
    }
    if (wantX == 1) {
      EXPECT_NEAR(midX, 300, 1);
    }
    if (wantX == 2) {
      EXPECT_NEAR(right, 500, 1);
    }
    float base = b.glyphs[0].baseline;
    if (wantY == 2) {
      EXPECT_GT(base, 250);  // y up: upper means a high baseline
    }
    if (wantY == 1) {
      // The line's box is centred on y = 200, not its baseline. Descent is negative: with an
      // ascent of 0.88 and a descent of -0.12 the baseline would be 200 - 40 * 0.76 / 2 = 184.8.
      EXPECT_NEAR(base, 200 - 40 * (font_->ascent() + font_->descent()) / 2, 3);
    }
    if (wantY == 0) {
      EXPECT_LT(base, 120);
    }
  }
  st.alignment = TextAnchor::UpperLeft;
  TextBlock b = TextLayout::Layout(*font_, "a<size=80>b</size><color=#00ff00><b>c</b></color><i>d</i>", r, st);
  // Tags leave no glyphs, only the four letters do. Each style must end with its closing tag.
  ASSERT_EQ(b.glyphs.size(), 4u);
  EXPECT_EQ(b.glyphs[1].size, 80);
  EXPECT_TRUE(b.glyphs[2].bold);
  EXPECT_EQ(b.glyphs[2].color, Color(0, 1, 0, 1));
  EXPECT_TRUE(b.glyphs[3].italic);
  EXPECT_FALSE(b.glyphs[0].italic);
  // Rich text off: the tags are text.
  st.rich = false;
  // Three characters for the opening tag, one for x and four for the closing tag.
  EXPECT_EQ(TextLayout::Layout(*font_, "<b>x</b>", r, st).glyphs.size(), 8u);
  // Unknown code points and an empty string lay out without trouble.
  EXPECT_TRUE(TextLayout::Layout(*font_, "", r, st).glyphs.empty());
  // The first four bytes are one code point outside the basic plane and the last byte is invalid
  // UTF-8; each still gives one glyph.
  EXPECT_EQ(TextLayout::Layout(*font_, "\xF0\x9F\x98\x80\xFF", r, st).glyphs.size(), 2u);
}

TEST_F(TextLayoutTest, AtlasKeepsGlyphsAndStartsOverWhenFull) {
  const AtlasGlyph& a = font_->Glyph(0x65E5);  // 日
  EXPECT_FALSE(a.empty);
  EXPECT_LT(a.u0, a.u1);
  EXPECT_GT(a.x1 - a.x0, 0.5f) << "an em-wide glyph";
  EXPECT_TRUE(font_->Glyph(' ').empty);
  // The generation goes up when the atlas is emptied, which is what makes texture coordinates
  // handed out earlier worthless.
  int gen = font_->generation;
  // It grows taller as glyphs come; those already in keep their pixels.
  int h0 = font_->height();
  // A copy, because the entry's v coordinates are rewritten when the atlas grows and the old
  // values are needed for comparison.
  AtlasGlyph before = a;
  auto pixelAt = [&](const AtlasGlyph& g) {
    // Samples the middle of the glyph. u is relative to the fixed width and v to the current
    // height, so the height has to be read afresh at each call.
    int x = static_cast<int>((g.u0 + g.u1) * 0.5f * FontAtlas::kSize);
    int y = static_cast<int>((g.v0 + g.v1) * 0.5f * static_cast<float>(font_->height()));
    return font_->pixels()[static_cast<size_t>(y) * FontAtlas::kSize + x];
  };
  uint8_t inkBefore = pixelAt(before);
  uint32_t cp = 0x4E00;
  // Adds kanji until the atlas gets taller. The limit ends the loop if it never does, and the
  // ASSERT below then reports it.
  for (; font_->height() == h0 && cp < 0x4E00 + 2000; ++cp) font_->Glyph(cp);
  ASSERT_GT(font_->height(), h0);
  EXPECT_EQ(font_->generation, gen) << "growing is not starting over";
  const AtlasGlyph& after = font_->Glyph(0x65E5);
  EXPECT_FLOAT_EQ(after.u0, before.u0);
  // v is a fraction of the height, so it shrinks as the atlas grows: at twice the height v0 is
  // halved. The pixel row, v0 times the height, has to stay put.
  EXPECT_NEAR(after.v0 * static_cast<float>(font_->height()), before.v0 * static_cast<float>(h0), 0.01f);
  EXPECT_EQ(pixelAt(after), inkBefore);
  // Thousands of kanji overflow the full 2048 x 2048; it starts over and goes on.
  for (; cp < 0x4E00 + 6000 && font_->generation == gen; ++cp) font_->Glyph(cp);
  EXPECT_GT(font_->generation, gen);
  EXPECT_EQ(font_->height(), FontAtlas::kSize);
  // Starting over threw this glyph out; asking for it again draws it anew.
  EXPECT_FALSE(font_->Glyph(0x65E5).empty);
}

// Texture mipmaps are made on the CPU: sizes down to 1 x 1, box averages,
// and clear texels that do not tint what is seen through them.
TEST(ImageHalfSize, AveragesBoxesKeepsOddEdgesAndWeighsColourByAlpha) {
  using Px = std::array<uint8_t, 4>;
  auto image = [](int w, int h, const std::vector<Px>& px) {
    std::vector<uint8_t> v;
    for (int i = 0; i < w * h; ++i) v.insert(v.end(), px[i % px.size()].begin(), px[i % px.size()].end());
    return v;
  };
  // The expected pixels are worked out by hand. Three pixels of 0, 0 and 255 average to 85. Opaque
  // red beside clear green stays pure red, as colour is weighted by alpha, while alpha itself
  // averages to 127.5, rounded to 128. With no alpha at all there is no weight to use, so the
  // plain mean remains.
  struct Case {
    const char* what;
    int w, h;
    std::vector<Px> px;  // repeated over the image row by row
    int outW, outH;
    Px first;            // the output's first pixel
  };
  const Case cases[] = {
      {"2x2 box", 2, 2, {{0, 0, 0, 255}, {200, 100, 40, 255}}, 1, 1, {100, 50, 20, 255}},
      {"an odd column joins the last box", 3, 1, {{0, 0, 0, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}}, 1, 1,
       {85, 85, 85, 255}},
      {"one wide stays one wide", 1, 4, {{10, 20, 30, 255}}, 1, 2, {10, 20, 30, 255}},
      {"clear texels do not tint", 2, 1, {{255, 0, 0, 255}, {0, 255, 0, 0}}, 1, 1, {255, 0, 0, 128}},
      {"all clear keeps the plain colour", 2, 1, {{255, 0, 0, 0}, {0, 0, 255, 0}}, 1, 1, {128, 0, 128, 0}},
      {"640x160 banner size", 640, 160, {{7, 8, 9, 255}}, 320, 80, {7, 8, 9, 255}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> out = ImageFile::HalfSize(image(c.w, c.h, c.px), c.w, c.h);
    ASSERT_EQ(out.size(), static_cast<size_t>(c.outW) * c.outH * 4) << c.what;
    // One step of tolerance leaves the rounding of a mean open.
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(out[k], c.first[k], 1) << c.what << " channel " << k;
  }
  // Halving again and again ends at one pixel of the mean colour.
  std::vector<uint8_t> v = image(5, 3, {{40, 80, 120, 255}});
  int w = 5, h = 3;
  while (w > 1 || h > 1) {
    v = ImageFile::HalfSize(v, w, h);
    // Follows the size HalfSize gives its output, rounding down but never below 1: 5 x 3, then 2 x
    // 1, then 1 x 1. A size out of step with the buffer would be passed to the next call.
    w = std::max(1, w / 2), h = std::max(1, h / 2);
  }
  EXPECT_EQ(v, (std::vector<uint8_t>{40, 80, 120, 255}));
}

TEST(FontLocator, FindsAJapaneseFontOrNamesThePackages) {
  // Checked before the skip, so the message is tested on machines with and without a font.
  EXPECT_NE(FontLocator::MissingFontMessage().find("fonts-ipafont-gothic"), std::string::npos);
  FontLocation loc = FontLocator::FindJapaneseFont();
  if (loc.path.empty()) GTEST_SKIP() << FontLocator::MissingFontMessage();
  EXPECT_TRUE(std::ifstream(loc.path).good()) << loc.path;
}

// The font file is mapped, not copied: the same bytes, and clear failures.
TEST(FontLocator, MapsAFileOrSaysWhyNot) {
  std::string path = testing::TempDir() + "/mapped.bin";
  std::ofstream(path, std::ios::binary) << "0123456789abcdef";
  std::string err;
  {
    FontBytes b = FontLocator::MapFile(path, err);
    ASSERT_TRUE(b.data) << err;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data), b.size), "0123456789abcdef");
    FontAtlas atlas;
    // The bytes are moved in, so the atlas takes over the mapping even though it then refuses it.
    EXPECT_FALSE(atlas.Load(std::move(b), 0, err)) << "sixteen bytes are no font";
  }
  std::ofstream(testing::TempDir() + "/empty.bin", std::ios::binary);
  // Three different failures: no such file, a directory, and a file with nothing in it to map.
  for (std::string bad : {std::string("/nonexistent/font.ttf"), testing::TempDir(), testing::TempDir() + "/empty.bin"}) {
    // Cleared for each case, or the reason from the one before would pass the check below.
    err.clear();
    EXPECT_FALSE(FontLocator::MapFile(bad, err).data) << bad;
    EXPECT_FALSE(err.empty()) << bad;
  }
}

// A cut or damaged font file is refused with a reason instead of being read
// past its end (the font reader trusts the file's offsets).
TEST(FontAtlasLoad, RefusesCutAndDamagedFontFiles) {
  FontLocation loc = FontLocator::FindJapaneseFont();
  if (loc.path.empty()) GTEST_SKIP() << FontLocator::MissingFontMessage();
  std::ifstream in(loc.path, std::ios::binary);
  const std::vector<uint8_t> whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Makes sure the header bytes read below exist and that the cuts really remove something.
  ASSERT_GT(whole.size(), 4096u);
  std::vector<uint8_t> wrongCount = whole;
  // A font collection starts with "ttcf" and a 12-byte header, followed by a 4-byte offset for
  // each face: the offset of face 1 is at byte 16. A single font has its table directory at byte
  // 0.
  size_t face = std::memcmp(whole.data(), "ttcf", 4) == 0 ? 12 + 4 * static_cast<size_t>(loc.index) : 0;
  if (face) {
    size_t at = face;
    // Font files are big-endian, so the offset is put together by hand, whatever the machine's
    // byte order.
    face = size_t(whole[at]) << 24 | size_t(whole[at + 1]) << 16 | size_t(whole[at + 2]) << 8 | whole[at + 3];
  }
  // The table count is a 16-bit number four bytes into the directory. Setting its high byte makes
  // it at least 0xff00 = 65280, whatever the low byte holds.
  wrongCount[face + 4] = 0xff;  // claims 65 thousand tables
  struct Case { const char* what; std::vector<uint8_t> bytes; };
  const Case cases[] = {
      {"cut in half", {whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2)}},
      {"only the directory's start", {whole.begin(), whole.begin() + 40}},
      {"directory counting too many tables", wrongCount},
  };
  for (const Case& c : cases) {
    FontAtlas atlas;
    std::string err;
    EXPECT_FALSE(atlas.Load(FontBytes::Own(c.bytes), loc.index, err)) << c.what;
    EXPECT_NE(err.find("font"), std::string::npos) << c.what << ": " << err;
  }
  FontAtlas atlas;
  std::string err;
  // The same bytes undamaged do load, so the refusals above come from the damage and not from the
  // font.
  EXPECT_TRUE(atlas.Load(FontBytes::Own(whole), loc.index, err)) << err;
}

namespace {
// Builds a WAV file with the plain 44-byte header. Nothing is checked, so the tests can also ask
// for headers no reader should accept, such as a rate of 0.
std::vector<uint8_t> Wav(int format, int channels, int rate, int bits, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> b;
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i))); };
  auto u16 = [&](uint16_t v) { b.push_back(static_cast<uint8_t>(v)), b.push_back(static_cast<uint8_t>(v >> 8)); };
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 bytes of header plus the
  // samples.
  u32(static_cast<uint32_t>(36 + data.size()));
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  u32(16);
  u16(static_cast<uint16_t>(format));
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  // Bytes a second, then below it bytes a frame. For 16-bit stereo at 22050 that is 88200 and 4.
  u32(static_cast<uint32_t>(rate * channels * bits / 8));
  u16(static_cast<uint16_t>(channels * bits / 8));
  u16(static_cast<uint16_t>(bits));
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  u32(static_cast<uint32_t>(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}
}  // namespace

TEST(WavFile, ReadsCommonEncodingsAndRefusesDamagedFiles) {
  std::string err;
  // 16-bit stereo: full scale negative left, half positive right.
  auto c = WavFile::Parse(Wav(1, 2, 22050, 16, {0x00, 0x80, 0x00, 0x40}), "s16", err);
  ASSERT_TRUE(c) << err;
  EXPECT_EQ(c->channels, 2);
  EXPECT_EQ(c->sampleRate, 22050);
  // Little-endian 0x8000 is -32768, which divided by 32768 is -1; 0x4000 is 16384, so 0.5.
  EXPECT_FLOAT_EQ(c->samples[0], -1.0f);
  EXPECT_FLOAT_EQ(c->samples[1], 0.5f);
  auto u8 = WavFile::Parse(Wav(1, 1, 8000, 8, {128, 255, 0}), "u8", err);
  ASSERT_TRUE(u8);
  EXPECT_EQ(u8->frames(), 3u);
  // 8-bit samples are unsigned with silence at 128, so the byte 0 is the negative end, not
  // silence.
  EXPECT_FLOAT_EQ(u8->samples[0], 0.0f);
  EXPECT_LT(u8->samples[2], -0.99f);
  auto s24 = WavFile::Parse(Wav(1, 1, 48000, 24, {0, 0, 0x40}), "s24", err);
  ASSERT_TRUE(s24);
  // 0x400000 out of 0x800000. The only byte set is the last one, so this also checks the byte
  // order.
  EXPECT_FLOAT_EQ(s24->samples[0], 0.5f);
  float half = 0.25f;
  std::vector<uint8_t> fb(4);
  std::memcpy(fb.data(), &half, 4);
  // Format 3 is floating point; the sample comes through unscaled.
  auto f32 = WavFile::Parse(Wav(3, 1, 44100, 32, fb), "f32", err);
  ASSERT_TRUE(f32);
  EXPECT_FLOAT_EQ(f32->samples[0], 0.25f);

  struct Bad {
    std::vector<uint8_t> bytes;
    const char* says;
  } bad[] = {
      {{}, "not a WAV"},
      {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a WAV"},
      {Wav(2, 1, 44100, 4, {1, 2}), "unsupported"},  // ADPCM
      {Wav(1, 1, 0, 16, {1, 2}), "unsupported"},
  };
  for (const Bad& b : bad) {
    err.clear();
    EXPECT_FALSE(WavFile::Parse(b.bytes, "bad", err));
    EXPECT_NE(err.find(b.says), std::string::npos) << err;
  }
  // Cut off in the middle of the samples: plays what arrived.
  auto full = Wav(1, 1, 44100, 16, {1, 0, 2, 0, 3, 0});
  // Three of the six data bytes are left while the header still claims six: one whole 16-bit frame
  // and half of another, which is dropped.
  full.resize(full.size() - 3);
  auto cut = WavFile::Parse(full, "cut", err);
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->frames(), 1u);
  EXPECT_FALSE(WavFile::Load("/nonexistent/x.wav", err));
}

TEST(AudioOutput, PullsTheMixerOrRunsSilentWithOneWarning) {
  // SDL's dummy driver runs the audio callback without sound hardware. The variable is read when
  // audio is opened, so it has to be set first.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string why;
  {
    auto out = AudioOutput::Open(why);
    ASSERT_TRUE(out) << why;
    EXPECT_GT(out->sampleRate(), 0);
    EXPECT_EQ(Mixer::Instance().outputRate(), out->sampleRate());
    // A one-shot started through the engine drains as the callback pulls.
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = out->sampleRate();
    // A twentieth of a second at the device's own rate, for example 2400 samples at 48000.
    clip->samples.assign(static_cast<size_t>(out->sampleRate() / 20), 0.5f);
    Mixer::Instance().StartVoice(999, clip, 1, false, false);
    // The callback runs on SDL's side, so the test can only wait: at most 100 times 10 ms, and
    // less once the voice has ended.
    for (int i = 0; i < 100 && Mixer::Instance().activeVoices() > 0; ++i) SDL_Delay(10);
    EXPECT_EQ(Mixer::Instance().activeVoices(), 0u) << "the device pulled the clip through the mixer";
  }
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto none = AudioOutput::Open(why);
  EXPECT_FALSE(none);
  EXPECT_FALSE(why.empty());
  // The environment belongs to the whole process, so later tests get the working driver back.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST(SdlInput, EventsReachTheEngineAndAClickPressesAButton) {
  std::string why;
  if (!EnsureDisplay(why)) GTEST_SKIP() << why;
  LogCapture log;
  SdlOptions o = SdlScene::Defaults();
  o.audio = true;
  // The bad driver name is needed only while the scene opens its audio, and is replaced right
  // after.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlScene s(o);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(s.ok()) << s.error();
  EXPECT_FALSE(s.backend().audioOpen());
  int warnings = 0;
  for (const auto& l : log.lines)
    if (l.find("runs silent") != std::string::npos) ++warnings;
  // Exactly one: the missing sound must be mentioned, but not again and again.
  EXPECT_EQ(warnings, 1) << log.Joined();

  int clicks = 0;
  Button* button = nullptr;
  InputField* field = nullptr;
  // The lambda fills in button and field when the scene is loaded; before Load they are null.
  SceneRegistry::Register("sdl_input_test", [&] {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    GameObject* canvas = content::CreateScreenCanvas("Canvas");
    button = content::CreateButton("Ok", canvas->transform(), "OK", {0, 0}, {300, 120});
    button->AddListener([&] { ++clicks; });
    GameObject* fgo = GameObject::Create("Field", canvas->transform());
    fgo->AddComponent<RectTransform>([](RectTransform& r) {
      r.anchoredPosition = {0, 250};
      r.sizeDelta = {400, 80};
    });
    fgo->AddComponent<Image>();
    field = fgo->AddComponent<InputField>();
    field->textComponent = content::CreateLabel("T", fgo->transform(), "", {0, 0}, {400, 80}, 30, Color::black());
  });
  ASSERT_TRUE(s.Load("sdl_input_test"));
  s.Step(1);

  // SDL copies the event into its queue, so e can be reused straight away. Nothing reacts until
  // the next Step handles the queue.
  auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
  SDL_Event e{};
  // The back key.
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_ESCAPE;
  push(e);
  s.Step(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  e.type = SDL_KEYUP;
  push(e);
  s.Step(1);
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));

  // A click on the button (window pixels; the canvas is 640 x 360 here).
  int bx = s.backend().width() / 2, by = s.backend().height() / 2;
  e = {};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = bx;
  e.motion.y = by;
  push(e);
  s.Step(1);
  EXPECT_TRUE(button->hovered);
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = bx;
  e.button.y = by;
  push(e);
  s.Step(1);
  EXPECT_TRUE(button->pressed);
  // A press alone is no click; it counts once the button is released over it.
  EXPECT_EQ(clicks, 0);
  e.type = SDL_MOUSEBUTTONUP;
  push(e);
  s.Step(1);
  EXPECT_EQ(clicks, 1);

  // Typing into a focused field goes through SDL text input (input methods commit here).
  field->ActivateInputField();
  // The backend sees the focus change during a frame, and only then turns SDL's text input on.
  s.Step(1);
  EXPECT_TRUE(SDL_IsTextInputActive());
  e = {};
  e.type = SDL_TEXTEDITING;
  std::strcpy(e.edit.text, "にほん");
  push(e);
  s.Step(1);
  EXPECT_EQ(field->composition, "にほん") << "shown while the input method composes";
  // Text still being composed is kept apart, so leaving the input method halfway would not put it
  // into the field.
  EXPECT_EQ(field->text, "");
  e = {};
  e.type = SDL_TEXTINPUT;
  std::strcpy(e.text.text, "日本");
  push(e);
  s.Step(2);
  EXPECT_EQ(field->text, "日本");
  EXPECT_EQ(field->composition, "");
  field->DeactivateInputField();
  s.Step(1);
  EXPECT_FALSE(SDL_IsTextInputActive());

  // A click on empty scene takes the pointer for looking around; its motion turns the head.
  SdlOptions look = SdlScene::Defaults();
  look.playerHeadInput = true;
  look.hidden = false;  // a shown window can hold the pointer
  SdlScene s2(look);
  ASSERT_TRUE(s2.ok());
  ASSERT_TRUE(s2.Load("gaze_demo"));
  s2.Step(1);
  Transform* head = Head::CameraTransform();
  float yaw0 = Head::YawPitchOf(head->localRotation()).x;
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  // Near the corner, clear of any button, so the click is free to take the pointer.
  e.button.x = 10;
  e.button.y = 10;
  push(e);
  s2.Step(1);
  e = {};
  e.type = SDL_MOUSEMOTION;
  // While the pointer is held only relative motion counts. 100 pixels at 0.12 degrees each are the
  // 12 degrees expected below.
  e.motion.xrel = 100;
  push(e);
  s2.Step(1);
  // Under Xvfb relative mode may be refused; the arrow keys turn the head in any case.
  float yaw1 = Head::YawPitchOf(Head::CameraTransform()->localRotation()).x;
  if (SDL_GetRelativeMouseMode()) {
    EXPECT_NEAR(yaw1 - yaw0, 12, 0.5);
  } else {
    ADD_FAILURE() << "the click did not capture the pointer";
  }
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_TAB;
  push(e);
  s2.Step(1);
  EXPECT_FALSE(SDL_GetRelativeMouseMode()) << "Tab gives the pointer back";

  // A room that keeps the screen awake turns the screen saver off.
  Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
  // The setting is only stored by the engine; the backend hands it to SDL on the next frame.
  s2.Step(1);
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  Screen::SetSleepTimeout(SleepTimeout::SystemSetting);
  s2.Step(1);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());

  // A resized window: the screen size follows on the next frame.
  SDL_Window* win = SDL_GL_GetCurrentWindow();
  ASSERT_NE(win, nullptr);
  SDL_SetWindowSize(win, 500, 300);
  s2.Step(2);
  EXPECT_EQ(Screen::width(), s2.backend().width());
  EXPECT_EQ(s2.backend().width(), 500);
  EXPECT_EQ(s2.Grab().w, 500) << "frames are drawn at the new size";
  // F11 toggles desktop fullscreen.
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_F11;
  push(e);
  s2.Step(1);
  EXPECT_TRUE(SDL_GetWindowFlags(win) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace mk::test

namespace mk::test {

// Forty copies of one tone start together, so their waves add up in step to a peak of 0.9 * 40 =
// 36. The mixer has to bring that down to 1 by lowering the level, not by cutting off the tops.
TEST(MixerOutput, ManyOverlappingOneShotsStayCleanAndInRange) {
  Mixer& m = Mixer::Instance();
  // The mixer is shared by the whole process; a voice left by another test would spoil the
  // measured levels.
  m.StopAll();
  m.SetOutputRate(48000);
  auto tone = std::make_shared<AudioClip>();
  tone->sampleRate = 48000;
  for (int i = 0; i < 48000; ++i) tone->samples.push_back(0.9f * std::sin(2 * 3.14159265f * 440 * i / 48000.0f));
  for (int v = 0; v < 40; ++v) m.StartVoice(1000 + v, tone, 1.0f, false, false);
  // Interleaved stereo: 1024 frames of two samples.
  std::vector<float> buf(1024 * 2);
  float peak = 0;
  double minCrest = 10;
  // 20 * 1024 = 20480 frames, less than the 48000 in the clip, so all forty voices sound
  // throughout.
  for (int block = 0; block < 20; ++block) {
    m.Mix(buf.data(), 1024);
    double sq = 0;
    float bp = 0;
    for (float s : buf) {
      ASSERT_TRUE(std::isfinite(s));
      bp = std::max(bp, std::fabs(s));
      sq += static_cast<double>(s) * s;
    }
    peak = std::max(peak, bp);
    double rms = std::sqrt(sq / buf.size());
    // The first block counts towards the peak but not towards the shape of the wave.
    if (block > 0) minCrest = std::min(minCrest, bp / rms);
  }
  EXPECT_LE(peak, 1.0f);
  // A sine's peak is 1.41 times its RMS; clipping flattens it towards 1.
  EXPECT_GT(minCrest, 1.3) << "forty voices at once still sound like the tone, not a square wave";
  m.StopAll();
  // One quiet voice afterwards plays at its own level again.
  m.StartVoice(1, tone, 0.5f, false, false);
  m.Mix(buf.data(), 1024);
  float p1 = 0;
  for (float s : buf) p1 = std::max(p1, std::fabs(s));
  // 0.9 * 0.5 = 0.45: the level must not stay lowered after the loud passage. One period at 440 Hz
  // is about 109 frames, so a block holds several full peaks.
  EXPECT_NEAR(p1, 0.45f, 0.02f);
  m.StopAll();
}

}  // namespace mk::test

namespace mk::test {

// The browser build reuses the renderer and the mixer: neither may include SDL.
TEST(BackendSeams, RendererAndMixerFilesIncludeNoSdlHeader) {
  for (const char* f : {"platform/sdl/GlRenderer.cpp", "platform/sdl/GlRenderer.h", "platform/sdl/Shaders.cpp",
                        "platform/sdl/GlLoader.h", "platform/sdl/GlLoader.cpp", "platform/sdl/FontAtlas.cpp",
                        "platform/sdl/TextLayout.cpp", "platform/sdl/VirtualGyroscope.cpp", "platform/sdl/RenderTypes.h",
                        "platform/engine/Audio.h", "platform/engine/Audio.cpp", "platform/engine/WavFile.cpp"}) {
    std::ifstream in(std::string(MIREKKO_SOURCE_DIR) + "/" + f);
    // A renamed or moved file must fail here; otherwise there would be no lines to check and the
    // test would pass.
    ASSERT_TRUE(in.good()) << f;
    std::string line;
    while (std::getline(in, line))
      if (line.rfind("#include", 0) == 0) {
        // The case matters: the project's own "platform/sdl/" headers are allowed, while <SDL.h>
        // or "SDL_video.h" is caught.
        EXPECT_EQ(line.find("SDL"), std::string::npos) << f << ": " << line;
      }
  }
}

}  // namespace mk::test

namespace mk::test {

// A slider has two ways to show its value: it resizes a plain fill inside its track, or sets the
// amount of an image of the Filled type and leaves its rectangle alone.
TEST(SliderVisuals, StretchedFillFollowsTheValueAndAFilledImageGetsItsAmount) {
  Engine engine;
  Slider* stretched = nullptr;
  Slider* filled = nullptr;
  SceneRegistry::Register("sdl_slider_test", [&] {
    GameObject* canvas = content::CreateScreenCanvas("Canvas");
    auto make = [&](const char* name, bool filledImage) {
      Image* track = content::CreatePanel(name, canvas->transform(), {0, 0}, {400, 20}, Color::gray());
      Image* fill = content::CreatePanel("Fill", track->transform(), {0, 0}, {400, 20}, Color::white());
      // This is the one difference between the two sliders. The plain fill is stretched to its
      // track so that its width can follow.
      if (filledImage) fill->type = Image::Type::Filled;
      else fill->GetComponent<RectTransform>()->Stretch();
      Slider* s = track->gameObject()->AddComponent<Slider>();
      s->fillRect = fill->GetComponent<RectTransform>();
      return s;
    };
    stretched = make("A", false);
    filled = make("B", true);
  });
  ASSERT_TRUE(engine.LoadScene("sdl_slider_test"));
  stretched->SetValue(0.25f);
  filled->SetValue(0.25f);
  Rect track = stretched->GetComponent<RectTransform>()->canvasRect();
  Rect fill = stretched->fillRect->canvasRect();
  EXPECT_FLOAT_EQ(fill.x, track.x);
  // A quarter of the 400-wide track is 100, and the fill starts at the same left edge.
  EXPECT_FLOAT_EQ(fill.width, track.width * 0.25f);
  Image* img = filled->fillRect->GetComponent<Image>();
  EXPECT_FLOAT_EQ(img->fillAmount, 0.25f);
  EXPECT_FLOAT_EQ(filled->fillRect->canvasRect().width, 400) << "a filled image keeps its rect";
}

}  // namespace mk::test
