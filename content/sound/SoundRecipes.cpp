#include "content/sound/SoundRecipes.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace mk::sound {

namespace {

uint32_t NameSeed(const std::string& name) {
  uint32_t h = 2166136261u;  // FNV-1a: the same name gives the same noise on every run
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h ? h : 1u;
}

// y[n] = x[n] - x[n-1] + R y[n-1], four samples a step: each output is
// worked out from the last one of the previous step, so the loop waits on
// one multiply-add per four samples instead of per sample.
void HighPassInPlace(std::vector<float>& s, float R, float xp, float yp) {
  const float R2 = R * R, R3 = R2 * R, R4 = R3 * R;
  size_t i = 0;
  for (; i + 4 <= s.size(); i += 4) {
    float d0 = s[i] - xp, d1 = s[i + 1] - s[i], d2 = s[i + 2] - s[i + 1], d3 = s[i + 3] - s[i + 2];
    xp = s[i + 3];
    s[i] = R * yp + d0;
    s[i + 1] = R2 * yp + (R * d0 + d1);
    s[i + 2] = R3 * yp + (R2 * d0 + R * d1 + d2);
    yp = R4 * yp + (R3 * d0 + R2 * d1 + R * d2 + d3);
    s[i + 3] = yp;
  }
  for (; i < s.size(); ++i) {
    float y = s[i] - xp + R * yp;
    xp = s[i];
    yp = y;
    s[i] = y;
  }
}

// Four running maxima, so the loop does not wait on one register.
float Peak(const std::vector<float>& s) {
  float p[4] = {0, 0, 0, 0};
  size_t i = 0;
  for (; i + 4 <= s.size(); i += 4)
    for (size_t k = 0; k < 4; ++k) p[k] = std::max(p[k], std::fabs(s[i + k]));
  for (; i < s.size(); ++i) p[0] = std::max(p[0], std::fabs(s[i]));
  return std::max(std::max(p[0], p[1]), std::max(p[2], p[3]));
}

void RaisedCosFade(std::vector<float>& s, size_t n, bool in) {
  n = std::min(n, s.size());
  for (size_t i = 0; i < n; ++i) {
    float u = static_cast<float>(i) / static_cast<float>(n);
    float g = 0.5f - 0.5f * SinT(0.25f + 0.5f * u);  // 0 -> 1
    if (in) s[i] *= g;
    else s[s.size() - 1 - i] *= g;
  }
}

}  // namespace

float TargetLoudness(Loudness l) {
  switch (l) {
    case Loudness::Effect: return 0.15f;
    case Loudness::Soft: return 0.10f;
    case Loudness::Voice: return 0.14f;
    case Loudness::Fanfare: return 0.15f;
    case Loudness::Music: return 0.11f;
    case Loudness::Ambience: return 0.09f;
  }
  return 0.15f;
}

float MeasureLoudness(const std::vector<float>& s, int rate) {
  const size_t w = static_cast<size_t>(std::max(1, rate / 20));  // 50 ms
  std::vector<float> rms;
  for (size_t i = 0; i < s.size(); i += w) {
    size_t e = std::min(s.size(), i + w);
    double acc = 0;
    for (size_t j = i; j < e; ++j) acc += static_cast<double>(s[j]) * s[j];
    if (e > i) rms.push_back(static_cast<float>(std::sqrt(acc / static_cast<double>(e - i))));
  }
  if (rms.empty()) return 0;
  std::sort(rms.begin(), rms.end());
  // The loud part: the window at the 80th percentile, so short clicks and
  // long pads are judged by their body, not their silence.
  return rms[std::min(rms.size() - 1, rms.size() * 8 / 10)];
}

const std::vector<Recipe>& AllRecipes() {
  static const std::vector<Recipe> recipes = [] {
    std::vector<Recipe> r;
    AddEffectRecipes(r);
    AddMachineRecipes(r);
    AddVoiceRecipes(r);
    AddMusicRecipes(r);
    return r;
  }();
  return recipes;
}

const Recipe* FindRecipe(const std::string& name) {
  static const std::unordered_map<std::string, const Recipe*> index = [] {
    std::unordered_map<std::string, const Recipe*> m;
    for (const Recipe& r : AllRecipes()) m.emplace(r.name, &r);
    return m;
  }();
  auto it = index.find(name);
  return it == index.end() ? nullptr : it->second;
}

AudioClip Render(const Recipe& r) {
  AudioClip c;
  c.name = r.name;
  c.sampleRate = kSampleRate;
  c.channels = 1;
  Buf b(kSampleRate, NameSeed(r.name));
  if (r.generate) r.generate(b, r.variant);
  std::vector<float>& s = b.s;
  if (s.empty()) s.assign(static_cast<size_t>(kSampleRate / 10), 0.0f);

  // DC and rumble below hearing off (25 Hz one-pole high-pass). A loop's
  // filter is first run over its last part, so it enters the clip in the
  // state the wrap leaves it in and the loop point gets no step.
  {
    const float R = 1.0f - 2.0f * 3.14159265f * 25.0f / static_cast<float>(kSampleRate);
    float xp = 0, yp = 0;
    if (r.loops)
      for (size_t i = s.size() - std::min(s.size(), static_cast<size_t>(kSampleRate / 4)); i < s.size(); ++i) {
        yp = s[i] - xp + R * yp;
        xp = s[i];
      }
    HighPassInPlace(s, R, xp, yp);
  }

  // Trailing near-silence (decay tails of struck sounds) is cut, 10 ms kept.
  float peak = Peak(s);
  if (!r.loops && peak > 0) {
    size_t last = s.size();
    while (last > 1 && std::fabs(s[last - 1]) < peak * 0.003f) --last;
    s.resize(std::min(s.size(), last + static_cast<size_t>(kSampleRate / 100)));
  }

  // Loudness by class, but never so loud that a peak passes kPeakTarget:
  // a struck sound keeps its attack instead of having it squashed by a
  // limiter, and nothing comes near the ceiling.
  float loud = MeasureLoudness(s, kSampleRate);
  if (loud > 1e-6f) {
    float g = std::min(TargetLoudness(r.loudness) / loud, kPeakTarget / peak);
    for (float& x : s) x *= g;
  }

  // Clean ends: no click at the start or the end. A loop is left whole: its
  // end runs on into its start, and a fade there would dip every repeat.
  if (!r.loops) {
    RaisedCosFade(s, static_cast<size_t>(kSampleRate * 0.004f), true);
    RaisedCosFade(s, std::max<size_t>(static_cast<size_t>(kSampleRate * 0.015f), s.size() / 50), false);
    s.front() = 0;
    s.back() = 0;
  }
  c.samples = std::move(s);
  return c;
}

}  // namespace mk::sound
