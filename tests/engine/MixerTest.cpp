// The mixer never cuts a wave mid-swing: voices rise at their start and fade
// after a stop or when a source's Play replaces its voice.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/Audio.h"

namespace mk::test {
namespace {

std::shared_ptr<AudioClip> Level(float value) {
  auto c = std::make_shared<AudioClip>();
  c->sampleRate = 48000;
  c->samples.assign(48000, value);
  return c;
}

// The largest jump between neighbouring left-channel samples: a click.
float LargestStep(const std::vector<float>& stereo, float before) {
  float step = 0, last = before;
  for (size_t i = 0; i < stereo.size(); i += 2) {
    step = std::max(step, std::fabs(stereo[i] - last));
    last = stereo[i];
  }
  return step;
}

}  // namespace

TEST(Mixer, StartsStopsAndReplacementsFadeInsteadOfClicking) {
  Mixer& m = Mixer::Instance();
  m.SetOutputRate(48000);
  struct Case {
    const char* what;
    bool replace;  // Play of another clip on the same source, rather than Stop
  };
  for (const Case& c : {Case{"stop", false}, Case{"replace", true}}) {
    m.StopAll();
    std::vector<float> buf(1024 * 2);
    m.StartVoice(7, Level(1.0f), 0.5f, true, true);
    m.Mix(buf.data(), 1024);
    EXPECT_LT(std::fabs(buf[0]), 0.05f) << c.what << ": the start rises from silence";
    EXPECT_NEAR(buf[2 * 1000], 0.5f, 1e-4f) << c.what;
    EXPECT_LT(LargestStep(buf, 0), 0.03f) << c.what;

    if (c.replace) m.StartVoice(7, Level(-1.0f), 0.5f, true, true);
    else m.StopSource(7);
    EXPECT_EQ(m.activeVoices(), c.replace ? 1u : 0u) << c.what << ": a fading voice no longer counts";
    m.Mix(buf.data(), 1024);
    EXPECT_LT(LargestStep(buf, 0.5f), 0.03f) << c.what << ": no click where the old voice ends";
    EXPECT_NEAR(buf[2 * 1000], c.replace ? -0.5f : 0.0f, 1e-4f) << c.what << ": the old voice is gone after 5 ms";
  }
  m.StopAll();
}

}  // namespace mk::test
