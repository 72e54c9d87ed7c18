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

// An elephant's trumpet: a sudden blaring blast through the trunk. The
// pitch leaps up at once and wavers; the sound is overdriven (harmonics far
// up the spectrum), rough from a second, slightly mistuned vibration, and
// breathy.
void Trumpet(Buf& b, float t, float dur, float p0, float p1, float p2, float amp) {
  VoiceSpec v{.p0 = p0 * 0.75f, .p1 = p1, .p2 = p2, .peakAt = 0.15f, .fa = {500, 1500, 2900}, .fb = {900, 2100, 3500},
              .fc = {600, 1700, 3000}, .q = 3.5f, .amp = amp, .attack = 0.02f, .release = dur * 0.25f, .vibHz = 9,
              .vibDepth = 0.03f, .breath = 0.1f, .buzz = 0.35f, .jitter = 0.01f, .buzzHz = 71, .drive = 2.5f};
  Voice(b, t, dur, v);
  v.p0 *= 1.017f, v.p1 *= 1.017f, v.p2 *= 1.017f, v.amp *= 0.5f, v.vibHz = 6.3f, v.buzzHz = 53;
  Voice(b, t, dur, v);
  Noise(b, t, dur, {.amp = amp * 0.15f, .attack = 0.01f, .decay = dur * 0.5f, .release = dur * 0.25f,
                    .filter = Filter::Band, .f0 = 1800, .q = 0.7f});
}

// A horse's whinny: a high squeal (with a second, lower voice under it, as
// a horse's throat makes both at once) that breaks into a falling,
// bleating trill, each beat of it a puff of breath, then a breathy end.
void Whinny(Buf& b, float t, float dur, float high, float low, float trillHz, float amp) {
  float sq = dur * 0.3f;
  Voice(b, t, sq + 0.05f, {.p0 = high * 0.85f, .p1 = high * 1.1f, .p2 = high, .peakAt = 0.35f, .fa = {700, 1600, 2900},
                           .fb = {1000, 2100, 3300}, .fc = {900, 1900, 3000}, .q = 4, .amp = amp, .attack = 0.03f,
                           .release = 0.04f, .vibHz = trillHz * 0.6f, .vibDepth = 0.04f, .breath = 0.35f,
                           .jitter = 0.02f, .drive = 1.5f});
  Voice(b, t, dur * 0.5f, {.p0 = high * 0.4f, .p1 = high * 0.46f, .p2 = low * 0.8f, .peakAt = 0.4f, .fa = {600, 1300, 2600},
                           .fb = {700, 1500, 2700}, .fc = {500, 1200, 2500}, .q = 4, .amp = amp * 0.4f, .attack = 0.04f,
                           .release = dur * 0.15f, .vibHz = trillHz, .vibDepth = 0.05f, .breath = 0.3f,
                           .buzz = 0.5f, .buzzHz = trillHz});
  Voice(b, t + sq, dur - sq, {.p0 = high, .p1 = (high + low) * 0.5f, .p2 = low, .peakAt = 0.35f, .fa = {900, 1800, 2900},
                              .fb = {700, 1400, 2600}, .fc = {450, 1100, 2400}, .q = 4, .amp = amp, .attack = 0.02f,
                              .release = (dur - sq) * 0.35f, .vibHz = trillHz, .vibDepth = 0.12f, .breath = 0.4f,
                              .buzz = 0.8f, .jitter = 0.03f, .buzzHz = trillHz, .drive = 1.5f});
  Noise(b, t + dur * 0.8f, 0.25f, {.amp = amp * 0.3f, .attack = 0.02f, .release = 0.12f, .filter = Filter::Band,
                                   .f0 = 900, .q = 1.0f, .flutterHz = trillHz, .flutterDepth = 0.6f});
}

void Snort(Buf& b, float t, float amp) {
  Noise(b, t, 0.22f, {.amp = amp, .attack = 0.01f, .decay = 0.08f, .release = 0.06f, .filter = Filter::Band, .f0 = 650,
                      .q = 2.0f, .flutterHz = 32, .flutterDepth = 0.85f});
  Noise(b, t, 0.22f, {.amp = amp * 0.5f, .attack = 0.01f, .decay = 0.08f, .release = 0.06f, .filter = Filter::Low,
                      .f0 = 300, .q = 0.7f});
}

// A crowd cheering. Not a choir: many people, each a short breathy shout
// ("yeah!", "woo!") that leaps up and falls at its own pitch, men and women
// starting at different moments, some shouting again; under them the roar
// of the rest and clapping, and a fan's two-note whistle.
void Crowd(Buf& b, float dur, float amp) {
  static const float e[3] = {500, 1800, 2500}, a[3] = {800, 1250, 2600}, o[3] = {500, 900, 2400};
  for (int i = 0; i < 22; ++i) {
    bool low = i % 2 == 0;
    float p = low ? b.rng.Range(120.0f, 200.0f) : b.rng.Range(220.0f, 420.0f);
    // Most start at once; the rest join one after another (evenly, give or
    // take), so the roar never thins out in the middle.
    float later = 0.2f + (dur * 0.6f - 0.2f) * static_cast<float>(i - 8) / 14.0f;
    float t = i < 8 ? b.rng.Range(0.0f, 0.25f) : later + b.rng.Range(0.0f, 0.08f);
    float d = b.rng.Range(0.35f, 0.8f);
    Voice(b, t, d, {.p0 = p, .p1 = p * b.rng.Range(1.3f, 1.7f), .p2 = p * b.rng.Range(0.6f, 0.85f),
                    .peakAt = b.rng.Range(0.2f, 0.4f), .fa = {e[0], e[1], e[2]}, .fb = {a[0], a[1], a[2]},
                    .fc = {o[0], o[1], o[2]}, .q = 3, .amp = amp * b.rng.Range(0.15f, 0.3f), .attack = 0.03f,
                    .release = d * 0.45f, .vibHz = b.rng.Range(3.0f, 6.0f), .vibDepth = 0.02f, .breath = 0.6f,
                    .jitter = 0.02f});
  }
  Noise(b, 0.0f, dur, {.amp = amp * 0.45f, .attack = 0.1f, .release = dur * 0.5f, .filter = Filter::Band, .f0 = 900,
                       .q = 0.6f, .flutterHz = 1.3f, .flutterDepth = 0.15f});
  Noise(b, 0.0f, dur, {.amp = amp * 0.12f, .attack = 0.1f, .release = dur * 0.5f, .filter = Filter::Band, .f0 = 2200,
                       .q = 1.0f, .flutterHz = 4.1f, .flutterDepth = 0.4f});
  Applause(b, 0.05f, dur, 90, amp * 0.55f);
  Tone(b, 0.4f, 0.35f, {.f0 = 2200, .f1 = 2900, .amp = amp * 0.2f, .attack = 0.03f, .release = 0.05f, .glideTime = 0.15f});
  Tone(b, 0.78f, 0.3f, {.f0 = 2900, .f1 = 2000, .amp = amp * 0.2f, .attack = 0.02f, .release = 0.12f});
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
