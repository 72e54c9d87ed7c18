// Animal voices (cats, the chick, the elephant, the zebra) and people
// (cheers, applause).
#include <cmath>

#include "content/sound/SoundParts.h"

namespace mk::sound {

namespace {
constexpr Loudness V = Loudness::Voice, E = Loudness::Effect, F = Loudness::Fanfare;

// A meow: the mouth opens from "m/i" to "a" and closes to "u".
void Meow(Buf& b, float t, float dur, float p0, float p1, float p2, float peakAt, float amp) {
  Voice(b, t, dur, {.p0 = p0, .p1 = p1, .p2 = p2, .peakAt = peakAt, .fa = {450, 2300, 3400}, .fb = {1000, 1700, 3000},
                    .fc = {500, 950, 2700}, .q = 5, .amp = amp, .attack = 0.05f, .release = dur * 0.3f, .vibHz = 6,
                    .vibDepth = 0.025f, .breath = 0.05f});
}

// An elephant's trumpet: a brassy buzzing call with a rasp.
void Trumpet(Buf& b, float t, float dur, float p0, float p1, float p2, float amp) {
  VoiceSpec v{.p0 = p0, .p1 = p1, .p2 = p2, .peakAt = 0.3f, .fa = {600, 1250, 2500}, .fb = {750, 1600, 2900},
              .fc = {650, 1400, 2600}, .q = 4, .amp = amp, .attack = 0.06f, .release = dur * 0.3f, .vibHz = 7,
              .vibDepth = 0.035f, .breath = 0.2f, .buzz = 0.45f};
  Voice(b, t, dur, v);
  v.p0 *= 1.012f, v.p1 *= 1.012f, v.p2 *= 1.012f, v.amp *= 0.6f, v.vibHz = 6.3f;
  Voice(b, t, dur, v);
}

// A horse's whinny: a squeal that breaks into a falling trill.
void Whinny(Buf& b, float t, float dur, float high, float low, float trillHz, float amp) {
  float sq = dur * 0.35f;
  Voice(b, t, sq + 0.05f, {.p0 = high * 0.8f, .p1 = high * 1.15f, .p2 = high, .peakAt = 0.4f, .fa = {800, 1800, 3000},
                           .fb = {1000, 2000, 3200}, .fc = {900, 1900, 3000}, .q = 5, .amp = amp, .attack = 0.04f,
                           .release = 0.06f, .vibHz = trillHz, .vibDepth = 0.03f, .breath = 0.08f});
  Voice(b, t + sq, dur - sq, {.p0 = high, .p1 = (high + low) * 0.5f, .p2 = low, .peakAt = 0.3f, .fa = {900, 1800, 2900},
                              .fb = {750, 1500, 2700}, .fc = {500, 1200, 2500}, .q = 4.5f, .amp = amp, .attack = 0.03f,
                              .release = (dur - sq) * 0.4f, .vibHz = trillHz, .vibDepth = 0.09f, .breath = 0.15f,
                              .buzz = 0.55f});
}

void Snort(Buf& b, float t, float amp) {
  Noise(b, t, 0.22f, {.amp = amp, .attack = 0.01f, .decay = 0.08f, .release = 0.06f, .filter = Filter::Band, .f0 = 650,
                      .q = 2.0f, .flutterHz = 32, .flutterDepth = 0.85f});
  Noise(b, t, 0.22f, {.amp = amp * 0.5f, .attack = 0.01f, .decay = 0.08f, .release = 0.06f, .filter = Filter::Low,
                      .f0 = 300, .q = 0.7f});
}

// A crowd cheering: many voices shouting "yay"/"wow" on open vowels, breath,
// clapping, and one fan's whistle riding on top.
void Crowd(Buf& b, float dur, float amp) {
  static const float vowels[3][3] = {{750, 1250, 2600}, {550, 950, 2400}, {600, 1700, 2600}};  // a, o, e
  for (int i = 0; i < 8; ++i) {
    const float* f = vowels[i % 3];
    float p = b.rng.Range(160.0f, 430.0f);
    float t = b.rng.Range(0.0f, 0.3f);
    float d = dur * b.rng.Range(0.55f, 0.9f);
    Voice(b, t, d, {.p0 = p, .p1 = p * b.rng.Range(1.2f, 1.45f), .p2 = p * 0.8f, .peakAt = b.rng.Range(0.15f, 0.35f),
                    .fa = {f[0] * 0.8f, f[1], f[2]}, .fb = {f[0], f[1], f[2]}, .fc = {f[0] * 0.85f, f[1] * 0.9f, f[2]},
                    .q = 4, .amp = amp * 0.3f, .attack = 0.08f, .release = d * 0.5f, .vibHz = b.rng.Range(4.0f, 7.0f),
                    .vibDepth = 0.035f, .breath = 0.35f});
  }
  Noise(b, 0.0f, dur, {.amp = amp * 0.2f, .attack = 0.15f, .release = dur * 0.5f, .filter = Filter::Band, .f0 = 1100,
                       .q = 0.7f, .flutterHz = 3.3f, .flutterDepth = 0.3f});
  Applause(b, 0.05f, dur, 75, amp * 0.6f);
  Tone(b, 0.35f, 0.6f, {.f0 = 1700, .f1 = 2700, .amp = amp * 0.3f, .attack = 0.05f, .release = 0.2f, .vibHz = 9,
                        .vibDepth = 0.01f, .glideTime = 0.25f});
}
}  // namespace

void AddVoiceRecipes(std::vector<Recipe>& out) {
  Add(out, "cat_1", V, [](Buf& b, int) { Meow(b, 0.0f, 0.75f, 520, 780, 480, 0.35f, 0.5f); });
  Add(out, "cat_2", V, [](Buf& b, int) { Meow(b, 0.0f, 0.32f, 700, 900, 680, 0.35f, 0.5f); });
  Add(out, "cat_3", V, [](Buf& b, int) { Meow(b, 0.0f, 0.95f, 450, 680, 380, 0.3f, 0.5f); });
  Add(out, "cat_4", V, [](Buf& b, int) {
    // Pleading: longer, higher, rising again at the end.
    Voice(b, 0.0f, 1.15f, {.p0 = 560, .p1 = 820, .p2 = 760, .peakAt = 0.55f, .fa = {400, 2400, 3400}, .fb = {900, 1800, 3000},
                           .fc = {600, 1500, 2900}, .q = 6, .amp = 0.5f, .attack = 0.08f, .release = 0.3f, .vibHz = 7,
                           .vibDepth = 0.04f, .breath = 0.06f});
  });
  Add(out, "hiyo1", V, [](Buf& b, int) {
    // "Piyo piyo": two quick chirps up and down.
    for (int i = 0; i < 2; ++i) {
      float t = 0.22f * static_cast<float>(i);
      Tone(b, t, 0.04f, {.f0 = 3000, .f1 = 4200, .amp = 0.5f, .attack = 0.004f, .release = 0.008f});
      Tone(b, t + 0.035f, 0.11f, {.f0 = 4200, .f1 = 2700, .amp = 0.5f, .attack = 0.004f, .release = 0.04f, .vibHz = 30,
                                  .vibDepth = 0.02f});
    }
  });

  Add(out, "elephant_1", V, [](Buf& b, int) { Trumpet(b, 0.0f, 1.3f, 330, 520, 420, 0.5f); });
  Add(out, "elephant_2", V, [](Buf& b, int) { Trumpet(b, 0.0f, 0.85f, 430, 640, 590, 0.5f); });
  Add(out, "elephant_3", V, [](Buf& b, int) { Trumpet(b, 0.0f, 1.6f, 300, 480, 340, 0.5f); });
  Add(out, "elephant_be_a_friend", V, [](Buf& b, int) {
    Trumpet(b, 0.0f, 1.0f, 380, 600, 560, 0.5f);
    for (int i = 0; i < 4; ++i) Note(b, 1.0f + 0.12f * static_cast<float>(i), 0.35f, 72 + (i == 3 ? 12 : i * 4), Inst::Bell, 0.3f);
  });
  Add(out, "elephant_break_wall_happy", V, [](Buf& b, int) {
    Trumpet(b, 0.0f, 0.6f, 420, 640, 600, 0.5f);
    Trumpet(b, 0.65f, 0.9f, 450, 700, 520, 0.5f);
    for (int i = 0; i < 3; ++i) Note(b, 1.4f + 0.1f * static_cast<float>(i), 0.4f, 79 + i * 5, Inst::Marimba, 0.35f);
  });

  Add(out, "zebra_inanaki_long", V, [](Buf& b, int) { Whinny(b, 0.0f, 1.8f, 1100, 380, 10, 0.5f); });
  Add(out, "zebra_inanaki_normal", V, [](Buf& b, int) { Whinny(b, 0.0f, 1.2f, 1000, 420, 10, 0.5f); });
  Add(out, "zebra_inanaki_calm_down", V, [](Buf& b, int) {
    Whinny(b, 0.0f, 0.9f, 700, 320, 8, 0.45f);
    Snort(b, 0.95f, 0.3f);
  });
  Add(out, "zebra_inanaki_high_tension", V, [](Buf& b, int) { Whinny(b, 0.0f, 1.4f, 1400, 520, 13, 0.5f); });
  Add(out, "zebra_get_a_friend", V, [](Buf& b, int) {
    Whinny(b, 0.0f, 1.0f, 1100, 450, 11, 0.5f);
    for (int i = 0; i < 4; ++i) Note(b, 1.0f + 0.12f * static_cast<float>(i), 0.4f, 76 + (i == 3 ? 12 : i * 3), Inst::Bell, 0.3f);
  });
  Add(out, "zebra_snort", V, [](Buf& b, int) {
    Snort(b, 0.0f, 0.6f);
    Snort(b, 0.28f, 0.45f);
  });
  Add(out, "zebra_swallow_carrot", E, [](Buf& b, int) {
    Tone(b, 0.0f, 0.2f, {.f0 = 380, .f1 = 140, .amp = 0.6f, .attack = 0.01f, .release = 0.06f});
    Noise(b, 0.0f, 0.15f, {.amp = 0.2f, .attack = 0.01f, .release = 0.05f, .filter = Filter::Low, .f0 = 600});
    Thump(b, 0.15f, 0.15f, 120, 70, 0.4f);
  });
  Add(out, "zebra_eat_carrot", E, [](Buf& b, int) {
    // Crunch, crunch: each bite a burst of tiny cracks.
    for (float t : {0.0f, 0.32f, 0.58f}) {
      for (int i = 0; i < 7; ++i) Tick(b, t + b.rng.Range(0.0f, 0.05f), b.rng.Range(0.3f, 0.6f), b.rng.Range(1800.0f, 3500.0f), 0.008f);
      Noise(b, t, 0.12f, {.amp = 0.3f, .attack = 0.002f, .decay = 0.04f, .release = 0.04f, .f0 = 2500, .q = 0.9f});
      Thump(b, t, 0.06f, 200, 120, 0.2f);
    }
  });
  Add(out, "zebra_dash_single", E, [](Buf& b, int) {
    // One stride of the gallop: three hooves, the last one strongest.
    const float ts[] = {0.0f, 0.075f, 0.15f};
    const float as[] = {0.5f, 0.6f, 0.9f};
    for (int i = 0; i < 3; ++i) {
      Thump(b, ts[i], 0.09f, 190, 100, as[i]);
      Noise(b, ts[i], 0.05f, {.amp = as[i] * 0.3f, .attack = 0.001f, .decay = 0.012f, .release = 0.02f,
                              .filter = Filter::Low, .f0 = 1500});
    }
  });

  Add(out, "cheer", F, [](Buf& b, int) { Crowd(b, 2.4f, 0.6f); });
  Add(out, "seikai_fruit_input_cheer", F, [](Buf& b, int) { Crowd(b, 2.2f, 0.6f); });
  Add(out, "kigo_seikai_hakusyu", F, [](Buf& b, int) { Applause(b, 0.0f, 2.4f, 80, 0.6f); });
}

}  // namespace mk::sound
