// The synthesized sound bank: every clip the managers name exists and is a
// clean, audible, unclipped sound; the WAV export writes readable files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "content/sound/SoundBank.h"
#include "content/sound/SoundRecipes.h"
#include "content/sound/SoundTools.h"
#include "sound/SoundTestSupport.h"

namespace {

using mk::AudioClip;
using mk::SoundBank;

float Peak(const AudioClip& c) {
  float p = 0;
  for (float x : c.samples) p = std::max(p, std::fabs(x));
  return p;
}

// Largest magnitude over the first / last `ms` milliseconds.
float EdgeLevel(const AudioClip& c, float ms, bool start) {
  size_t n = std::min(c.samples.size(), static_cast<size_t>(static_cast<float>(c.sampleRate) * ms / 1000.0f));
  float m = 0;
  for (size_t i = 0; i < n; ++i) m = std::max(m, std::fabs(c.samples[start ? i : c.samples.size() - 1 - i]));
  return m;
}

TEST(SoundBank, EveryClipAManagerNamesIsInTheBank) {
  std::set<std::string> named = mk::test::AllManagerClipNames();
  ASSERT_GT(named.size(), 100u);
  for (const std::string& n : named) EXPECT_TRUE(SoundBank::Has(n)) << "no clip in the bank for " << n;
}

TEST(SoundBank, EveryClipIsAudibleUnclippedAndStartsAndEndsAtRest) {
  std::vector<std::string> names = SoundBank::Names();
  ASSERT_GT(names.size(), 100u);
  for (const std::string& n : names) {
    auto c = SoundBank::Get(n);
    ASSERT_TRUE(c) << n;
    SCOPED_TRACE(n);
    EXPECT_EQ(c->name, n);
    EXPECT_EQ(c->channels, 1);
    EXPECT_GT(c->length(), 0.05f);
    EXPECT_LT(c->length(), 12.0f);
    float peak = Peak(*c);
    EXPECT_GT(peak, 0.1f) << "nearly silent";
    // Levelled by gain alone: a peak stays at or below the target, never
    // squashed to get there.
    EXPECT_LE(peak, mk::sound::kPeakTarget + 1e-4f) << "peak above the target";
    for (float x : c->samples) ASSERT_TRUE(std::isfinite(x));
    if (SoundBank::Loops(n)) continue;  // a loop's ends meet each other (next test)
    EXPECT_FLOAT_EQ(c->samples.front(), 0.0f);
    EXPECT_FLOAT_EQ(c->samples.back(), 0.0f);
    // No click: the first and last quarter millisecond are all but silent.
    EXPECT_LT(EdgeLevel(*c, 0.25f, true), 0.02f);
    EXPECT_LT(EdgeLevel(*c, 0.25f, false), 0.02f);
  }
}

// RMS of `len` samples from `start`, read around the clip as a loop plays it.
float LoopRms(const std::vector<float>& s, long start, long len) {
  const long n = static_cast<long>(s.size());
  double acc = 0;
  for (long i = 0; i < len; ++i) {
    float x = s[static_cast<size_t>(((start + i) % n + n) % n)];
    acc += static_cast<double>(x) * x;
  }
  return static_cast<float>(std::sqrt(acc / static_cast<double>(len)));
}

TEST(SoundBank, LoopsRunOnThroughTheirWrapPoint) {
  int loops = 0;
  for (const std::string& n : SoundBank::Names()) {
    if (!SoundBank::Loops(n)) continue;
    ++loops;
    SCOPED_TRACE(n);
    const std::vector<float>& s = SoundBank::Get(n)->samples;
    const long w = static_cast<long>(SoundBank::Get(n)->sampleRate / 100);  // 10 ms
    std::vector<float> levels;
    for (long i = 0; i + w < static_cast<long>(s.size()); i += w) levels.push_back(LoopRms(s, i, w));
    std::sort(levels.begin(), levels.end());
    float median = levels[levels.size() / 2];
    // No step from the last sample to the first, and no fade or gap either
    // side of the wrap (a dip there is heard at every repeat).
    EXPECT_LT(std::fabs(s.back() - s.front()), 0.05f);
    for (long k = -3; k < 3; ++k) EXPECT_GT(LoopRms(s, k * w, w), 0.3f * median) << "10 ms window " << k;
  }
  EXPECT_GE(loops, 6);
}

TEST(SoundBank, LoudnessIsConsistentWithinEachClass) {
  // Each clip lands near its class's level (a very peaky one is held a
  // little below it by its peak, never above).
  for (const mk::sound::Recipe& r : mk::sound::AllRecipes()) {
    auto c = SoundBank::Get(r.name);
    float l = mk::sound::MeasureLoudness(c->samples, c->sampleRate);
    float target = mk::sound::TargetLoudness(r.loudness);
    EXPECT_GT(l, target * 0.6f) << r.name;
    EXPECT_LT(l, target * 1.15f) << r.name;
  }
}

TEST(SoundBank, IsDeterministicAndCachesClips) {
  const mk::sound::Recipe* r = mk::sound::FindRecipe("cat_1");
  ASSERT_NE(r, nullptr);
  AudioClip a = mk::sound::Render(*r), b = mk::sound::Render(*r);
  EXPECT_EQ(a.samples, b.samples);
  EXPECT_EQ(SoundBank::Get("cat_1").get(), SoundBank::Get("cat_1").get());
  EXPECT_EQ(SoundBank::Get("no_such_clip"), nullptr);
  EXPECT_TRUE(SoundBank::Loops("music_base"));
  EXPECT_FALSE(SoundBank::Loops("cat_1"));
}

TEST(SoundBank, WarmOnThreadsGivesTheSameClipsAsRenderingAlone) {
  SoundBank::Warm(4);
  for (const char* n : {"music_base", "cheer", "water_put", "ashioto_single"}) {
    auto c = SoundBank::Get(n);
    ASSERT_TRUE(c) << n;
    EXPECT_EQ(c->samples, mk::sound::Render(*mk::sound::FindRecipe(n)).samples) << n;
  }
  SoundBank::Warm(2);  // a second warm renders nothing again
  EXPECT_EQ(SoundBank::Get("cheer").get(), SoundBank::Get("cheer").get());
}

TEST(SoundTools, WavImageHasAHeaderAndSixteenBitSamples) {
  AudioClip c;
  c.sampleRate = 22050;
  c.samples = {0.0f, 0.5f, -1.0f, 2.0f};  // the last one is clamped
  std::vector<uint8_t> w = mk::EncodeWav(c);
  ASSERT_EQ(w.size(), 44u + 8u);
  EXPECT_EQ(std::string(w.begin(), w.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(w.begin() + 8, w.begin() + 12), "WAVE");
  EXPECT_EQ(std::string(w.begin() + 36, w.begin() + 40), "data");
  auto u16 = [&](size_t i) { return static_cast<int16_t>(w[i] | (w[i + 1] << 8)); };
  auto u32 = [&](size_t i) { return static_cast<uint32_t>(w[i] | (w[i + 1] << 8) | (w[i + 2] << 16) | (w[i + 3] << 24)); };
  EXPECT_EQ(u16(20), 1);   // PCM
  EXPECT_EQ(u16(22), 1);   // mono
  EXPECT_EQ(u32(24), 22050u);
  EXPECT_EQ(u16(34), 16);  // bits
  EXPECT_EQ(u32(40), 8u);
  EXPECT_EQ(u16(44), 0);
  EXPECT_EQ(u16(46), 16384);
  EXPECT_EQ(u16(48), -32767);
  EXPECT_EQ(u16(50), 32767);
}

TEST(SoundTools, ExportWritesEveryClipAndReportsABadDirectory) {
  // MIREKKO_SOUND_EXPORT_DIR keeps the files for listening.
  const char* keep = std::getenv("MIREKKO_SOUND_EXPORT_DIR");
  std::filesystem::path dir = keep ? std::filesystem::path(keep)
                                   : std::filesystem::temp_directory_path() / ("mirekko_sounds_" + std::to_string(::getpid()));
  std::ostringstream log;
  ASSERT_TRUE(mk::ExportSounds(dir.string(), log)) << log.str();
  for (const std::string& n : mk::SoundTestOrder()) {
    std::filesystem::path f = dir / (n + ".wav");
    ASSERT_TRUE(std::filesystem::exists(f)) << f;
    EXPECT_EQ(std::filesystem::file_size(f), 44u + SoundBank::Get(n)->samples.size() * 2) << n;
  }
  EXPECT_NE(log.str().find("cat_1"), std::string::npos);
  if (!keep) std::filesystem::remove_all(dir);

  // A path under a regular file cannot be a directory: a message, not a crash.
  std::filesystem::path file = std::filesystem::temp_directory_path() / ("mirekko_notadir_" + std::to_string(::getpid()));
  std::ofstream(file) << "x";
  std::ostringstream log2;
  EXPECT_FALSE(mk::ExportSounds((file / "sub").string(), log2));
  EXPECT_NE(log2.str().find("cannot make directory"), std::string::npos);
  std::filesystem::remove(file);
}

TEST(SoundTools, SoundTestPlaysEveryClipOnceWithItsName) {
  std::vector<mk::SoundTestEntry> list = mk::SoundTestPlaylist();
  std::vector<std::string> order = mk::SoundTestOrder();
  ASSERT_EQ(list.size(), order.size());
  std::set<std::string> seen;
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i].name, order[i]);
    EXPECT_TRUE(list[i].clip);
    EXPECT_NE(list[i].label.find(list[i].name), std::string::npos);
    EXPECT_GT(list[i].waitSeconds, 0.3f);
    EXPECT_LE(list[i].waitSeconds, 8.5f);
    EXPECT_TRUE(seen.insert(list[i].name).second) << "twice: " << list[i].name;
  }
  EXPECT_EQ(seen.size(), SoundBank::Names().size());
}

}  // namespace
