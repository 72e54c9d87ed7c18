#include "content/sound/SoundParts.h"

#include <algorithm>
#include <cmath>

namespace mk::sound {

void Add(std::vector<Recipe>& out, const std::string& name, Loudness l, Gen g, int variant, bool loops) {
  out.push_back({name, l, g, variant, loops});
}

void AddArray(std::vector<Recipe>& out, const std::string& prefix, int n, Loudness l, Gen g) {
  for (int i = 0; i < n; ++i) Add(out, prefix + "_" + std::to_string(i), l, g, i);
}

void WoodKnock(Buf& b, float t, float f, float amp) {
  Thump(b, t, 0.09f, f * 0.9f, f * 0.55f, amp * 0.8f);
  Modal(b, t, {.f = f * 2.1f, .ratios = {1.0f, 2.57f, 4.1f}, .decays = {0.035f, 0.02f, 0.012f}, .amps = {1.0f, 0.5f, 0.25f},
               .amp = amp * 0.6f, .strike = 0.5f, .strikeFreq = 2500});
}

void MetalClank(Buf& b, float t, float f, float amp, float ring) {
  Modal(b, t, {.f = f, .ratios = {1.0f, 2.76f, 5.40f, 8.93f, 13.3f}, .decays = {0.35f * ring, 0.22f * ring, 0.12f * ring,
                                                                              0.07f * ring, 0.04f * ring},
               .amps = {1.0f, 0.7f, 0.45f, 0.3f, 0.2f}, .amp = amp, .strike = 0.5f, .strikeFreq = 3500});
  Thump(b, t, 0.08f, f * 0.8f, f * 0.4f, amp * 0.5f);
}

void Ting(Buf& b, float t, float f, float amp, float ring) {
  Modal(b, t, {.f = f, .ratios = {1.0f, 2.32f, 4.25f}, .decays = {0.09f * ring, 0.05f * ring, 0.03f * ring},
               .amps = {1.0f, 0.5f, 0.3f}, .amp = amp, .strike = 0.3f, .strikeFreq = 5000});
}

void Creak(Buf& b, float t, float dur, float p, float amp) {
  // Stick-slip: the hinge catches and lets go. Slowly the catches are heard
  // one by one; as the thing swings faster they fuse into a squeal that
  // wavers with its speed, then break up again as it stops. Small things
  // (a tap, a screw) ring higher resonances than a door.
  float s = std::clamp(p / 300.0f, 0.7f, 2.2f);
  PulseTrain(b, t, dur, {.rate = {p * 0.06f, p * 0.3f, p * 0.85f, p * 1.1f, p * 0.75f, p, p * 0.5f, p * 0.12f},
                         .jitter = 0.02f, .accent = 0.25f, .res = {650 * s, 1350 * s, 2500 * s, 3700 * s},
                         .ring = {0.003f, 0.0025f, 0.002f, 0.0015f}, .gains = {1.0f, 0.8f, 0.5f, 0.3f}, .noise = 0.2f,
                         .amp = amp, .attack = 0.02f, .release = std::min(0.08f, dur * 0.2f)});
}

void Whoosh(Buf& b, float t, float dur, float f0, float f1, float amp) {
  Noise(b, t, dur, {.amp = amp, .attack = dur * 0.4f, .release = dur * 0.5f, .filter = Filter::Band, .f0 = f0, .f1 = f1,
                    .q = 1.4f});
}

void Sparkle(Buf& b, float t, float dur, float baseMidi, int count, float amp) {
  static const int steps[] = {0, 4, 7, 12, 16, 19, 24, 28};
  for (int i = 0; i < count; ++i) {
    float ti = t + dur * static_cast<float>(i) / static_cast<float>(std::max(1, count));
    float m = baseMidi + static_cast<float>(steps[i % 8]);
    Fm(b, ti, 0.45f, {.f = MidiHz(m), .ratio = 3.01f, .index = 1.3f, .indexDecay = 0.1f, .amp = amp, .decay = 0.18f});
  }
}

void Beep(Buf& b, float t, float dur, float f, float amp, Wave w) {
  Tone(b, t, dur, {.f0 = f, .wave = w, .amp = amp, .attack = 0.003f, .release = std::min(0.02f, dur * 0.3f),
                   .lowpass = w == Wave::Sine ? 0.0f : 4000.0f});
}

void PinPon(Buf& b, float t, int hi, int lo, float amp) {
  Fm(b, t, 0.5f, {.f = MidiHz(static_cast<float>(hi)), .ratio = 2.0f, .index = 1.2f, .indexDecay = 0.15f, .amp = amp,
                  .decay = 0.35f});
  Fm(b, t + 0.28f, 0.9f, {.f = MidiHz(static_cast<float>(lo)), .ratio = 2.0f, .index = 1.2f, .indexDecay = 0.2f, .amp = amp,
                          .decay = 0.5f});
}

void Buzz(Buf& b, float t, int n, float f, float pulse, float lastLen, float amp) {
  for (int i = 0; i < n; ++i) {
    float len = i == n - 1 ? lastLen : pulse;
    float ti = t + static_cast<float>(i) * (pulse + 0.07f);
    Tone(b, ti, len, {.f0 = f, .wave = Wave::Saw, .amp = amp, .attack = 0.005f, .release = 0.03f, .lowpass = 1800});
    Tone(b, ti, len, {.f0 = f * 1.5f, .wave = Wave::Square, .amp = amp * 0.4f, .attack = 0.005f, .release = 0.03f,
                      .lowpass = 1800});
  }
}

void Applause(Buf& b, float t, float dur, float rate, float amp) {
  int n = static_cast<int>(dur * rate);
  for (int i = 0; i < n; ++i) {
    float u = b.rng.Range(0.0f, 1.0f);
    float ti = t + u * dur;
    // Swell in, then die out: more claps and louder in the middle.
    float shape = std::sin(3.14159f * std::min(1.0f, u * 1.3f));
    if (b.rng.Range(0.0f, 1.0f) > 0.25f + 0.75f * shape) continue;
    float f = b.rng.Range(900.0f, 2600.0f);
    Noise(b, ti, 0.03f, {.amp = amp * b.rng.Range(0.5f, 1.0f), .attack = 0.0008f, .decay = 0.008f, .release = 0.01f,
                         .f0 = f, .q = 1.3f});
  }
}

void Water(Buf& b, float t, float dur, float amp, float bubbleRate, float bright, float rise) {
  // Water is heard in its bubbles: each a short sine whose pitch climbs as
  // it rises and bursts, big ones low and longer, small ones high and short.
  // Under them a low rush that swells unevenly. Little above 4 kHz, or it
  // turns into hiss.
  Noise(b, t, dur, {.amp = amp * 0.6f, .attack = 0.15f, .release = 0.3f, .filter = Filter::Low, .f0 = 800 * bright,
                    .q = 0.7f, .flutterHz = 3.7f, .flutterDepth = 0.45f});
  Noise(b, t, dur, {.amp = amp * 0.25f, .attack = 0.15f, .release = 0.3f, .filter = Filter::Band, .f0 = 1400 * bright,
                    .q = 1.2f, .flutterHz = 7.3f, .flutterDepth = 0.6f});
  int n = static_cast<int>(dur * bubbleRate);
  for (int i = 0; i < n; ++i) {
    float u = b.rng.Range(0.0f, 1.0f);
    float ti = t + 0.05f + u * std::max(0.05f, dur - 0.15f);
    // Mostly small bubbles, a few big ones; a filling vessel raises them all.
    float size = b.rng.Range(0.0f, 1.0f);
    float f = (250.0f + 1550.0f * size * size) * bright * (1.0f + rise * u);
    float len = std::clamp(0.012f * std::sqrt(900.0f / f), 0.004f, 0.03f);
    Tone(b, ti, len * 3.0f, {.f0 = f, .f1 = f * b.rng.Range(1.3f, 1.9f), .amp = amp * b.rng.Range(0.3f, 1.0f),
                             .attack = 0.001f, .decay = len, .release = len});
  }
}

void Droplets(Buf& b, float t, float dur, float rate, float amp) {
  // Spray: tiny high bubbles, too many to tell apart.
  int n = static_cast<int>(dur * rate);
  for (int i = 0; i < n; ++i) {
    float ti = t + 0.05f + b.rng.Range(0.0f, std::max(0.05f, dur - 0.15f));
    float f = b.rng.Range(1500.0f, 4200.0f);
    Tone(b, ti, 0.012f, {.f0 = f, .f1 = f * 1.4f, .amp = amp * b.rng.Range(0.2f, 1.0f), .attack = 0.0005f,
                         .decay = 0.003f, .release = 0.004f});
  }
}

void Hum(Buf& b, float t, float dur, float f, float amp) {
  Tone(b, t, dur, {.f0 = f, .wave = Wave::Saw, .amp = amp, .attack = 0.08f, .release = 0.12f, .vibHz = 3, .vibDepth = 0.004f,
                   .lowpass = 500});
  Tone(b, t, dur, {.f0 = f * 2, .amp = amp * 0.4f, .attack = 0.08f, .release = 0.12f});
}

void Scrape(Buf& b, float t, float dur, float f, float amp, float flutterHz) {
  Noise(b, t, dur, {.amp = amp, .attack = 0.06f, .release = 0.15f, .filter = Filter::Band, .f0 = f, .f1 = f * 0.85f,
                    .q = 0.9f, .flutterHz = flutterHz, .flutterDepth = 0.6f});
  Noise(b, t, dur, {.amp = amp * 0.7f, .attack = 0.06f, .release = 0.15f, .filter = Filter::Low, .f0 = f * 0.3f, .q = 0.7f});
}

}  // namespace mk::sound
