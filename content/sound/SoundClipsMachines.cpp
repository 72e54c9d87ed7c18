// Machines and heavy things: shutters, walls, metal sheets, printers,
// screws, bicycles, elevators, cages, stones, water.
#include <cmath>

#include "content/sound/SoundParts.h"

namespace mk::sound {

namespace {
constexpr Loudness E = Loudness::Effect, A = Loudness::Ambience;

void Shutter(Buf& b, float dur, bool up) {
  // Slats rattling in their rails over a motor.
  Noise(b, 0.0f, dur, {.amp = 0.5f, .attack = 0.1f, .release = 0.25f, .filter = Filter::Band, .f0 = 1100, .q = 1.2f,
                       .flutterHz = 16, .flutterDepth = 0.7f});
  Noise(b, 0.0f, dur, {.amp = 0.3f, .attack = 0.1f, .release = 0.25f, .filter = Filter::Band, .f0 = 2600, .q = 2.0f,
                       .flutterHz = 23, .flutterDepth = 0.8f});
  Tone(b, 0.0f, dur, {.f0 = up ? 70.0f : 85.0f, .f1 = up ? 85.0f : 70.0f, .wave = Wave::Saw, .amp = 0.25f, .attack = 0.15f,
                      .release = 0.25f, .lowpass = 400});
  int n = static_cast<int>(dur * 9.0f);
  for (int i = 1; i < n; ++i) Tick(b, static_cast<float>(i) / 9.0f + b.rng.Range(0.0f, 0.02f), 0.15f, 1800, 0.006f);
}

// A stepper motor: its steps (`rate`, steps a second along the sound) ring
// the casing; `f` sets the casing's pitch.
void StepperWhirr(Buf& b, float t, float dur, std::vector<float> rate, float f, float amp) {
  PulseTrain(b, t, dur, {.rate = std::move(rate), .jitter = 0.02f, .res = {f, f * 2.2f, f * 3.8f},
                         .ring = {0.004f, 0.003f, 0.002f}, .gains = {1.0f, 0.6f, 0.35f}, .amp = amp, .attack = 0.01f,
                         .release = 0.03f});
}

void Bicycle(Buf& b, float dur) {
  // Freewheel ticking, the chain, and the pedals' rhythm.
  int n = static_cast<int>(dur * 14.0f);
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / 14.0f;
    float swell = 0.6f + 0.4f * std::sin(2.0f * 3.14159f * 1.4f * t);
    Tick(b, t, 0.25f * swell, 3200, 0.004f);
  }
  Noise(b, 0.0f, dur, {.amp = 0.25f, .attack = 0.2f, .release = 0.4f, .filter = Filter::Band, .f0 = 1500, .q = 1.0f,
                       .flutterHz = 1.4f, .flutterDepth = 0.6f});
  Noise(b, 0.0f, dur, {.amp = 0.2f, .attack = 0.2f, .release = 0.4f, .filter = Filter::Low, .f0 = 250, .q = 0.7f,
                       .flutterHz = 2.8f, .flutterDepth = 0.5f});
}

void StoneThud(Buf& b, float t, float f, float amp) {
  Thump(b, t, 0.35f, f, f * 0.5f, amp);
  Noise(b, t, 0.4f, {.amp = amp * 0.4f, .attack = 0.002f, .decay = 0.1f, .release = 0.15f, .filter = Filter::Low,
                     .f0 = 900, .q = 0.7f});
  Modal(b, t, {.f = f * 3.1f, .ratios = {1.0f, 2.2f, 3.7f}, .decays = {0.05f, 0.03f, 0.02f}, .amps = {1.0f, 0.5f, 0.3f},
               .amp = amp * 0.3f, .strike = 0.6f, .strikeFreq = 1500});
}

void CrashFragments(Buf& b, float t, int n, float lo, float hi, float amp, bool metal) {
  for (int i = 0; i < n; ++i) {
    float ti = t + b.rng.Range(0.0f, 0.35f) * b.rng.Range(0.2f, 1.0f);
    float f = b.rng.Range(lo, hi);
    if (metal) MetalClank(b, ti, f, amp * b.rng.Range(0.3f, 1.0f), 0.4f);
    else WoodKnock(b, ti, f, amp * b.rng.Range(0.3f, 1.0f));
  }
}

void Gears(Buf& b, float t, float dur, float rate, float amp) {
  int n = static_cast<int>(dur * rate);
  for (int i = 0; i < n; ++i) {
    float ti = t + static_cast<float>(i) / rate;
    Tick(b, ti, amp, i % 2 ? 1600.0f : 2100.0f, 0.006f);
    Modal(b, ti, {.f = 900, .ratios = {1.0f, 2.7f}, .decays = {0.02f, 0.01f}, .amps = {1.0f, 0.4f}, .amp = amp * 0.3f,
                  .strike = 0.0f});
  }
}
}  // namespace

void AddMachineRecipes(std::vector<Recipe>& out) {
  Add(out, "shatter", E, [](Buf& b, int) { Shutter(b, 2.4f, false); });
  Add(out, "open_shatter", E, [](Buf& b, int) { Shutter(b, 2.0f, true); });
  Add(out, "shatter_stop", E, [](Buf& b, int) {
    MetalClank(b, 0.0f, 170, 0.6f, 1.2f);
    Thump(b, 0.0f, 0.2f, 110, 50, 0.45f);
    Noise(b, 0.01f, 0.25f, {.amp = 0.2f, .attack = 0.002f, .decay = 0.06f, .release = 0.08f, .f0 = 1200, .q = 1.0f,
                            .flutterHz = 25, .flutterDepth = 0.8f});
  });
  Add(out, "stop_shatter", E, [](Buf& b, int) {
    MetalClank(b, 0.0f, 190, 0.6f, 1.4f);
    Thump(b, 0.0f, 0.2f, 120, 55, 0.25f);
  });

  Add(out, "teppan_hit", E, [](Buf& b, int) {
    // A fist on a steel sheet: a dull bong that wobbles.
    Modal(b, 0.0f, {.f = 140, .ratios = {1.0f, 1.58f, 2.31f, 3.07f, 4.5f, 6.2f}, .decays = {0.35f, 0.25f, 0.18f, 0.12f, 0.08f, 0.05f},
                    .amps = {1.0f, 0.6f, 0.45f, 0.3f, 0.2f, 0.12f}, .amp = 0.6f, .strike = 0.2f, .strikeFreq = 1500});
    Thump(b, 0.0f, 0.15f, 120, 60, 0.25f);
  });
  Add(out, "teppan_bakin_punch_high1", E, [](Buf& b, int) {
    Modal(b, 0.0f, {.f = 260, .ratios = {1.0f, 1.62f, 2.41f, 3.3f, 4.9f, 7.1f}, .decays = {0.5f, 0.35f, 0.25f, 0.15f, 0.1f, 0.06f},
                    .amps = {1.0f, 0.6f, 0.5f, 0.35f, 0.22f, 0.15f}, .amp = 0.6f, .strike = 0.3f, .strikeFreq = 2500});
    Thump(b, 0.0f, 0.2f, 150, 55, 0.25f);
    Noise(b, 0.0f, 0.08f, {.amp = 0.25f, .attack = 0.001f, .decay = 0.02f, .release = 0.03f, .f0 = 1200, .q = 0.7f});
  });
  Add(out, "teppan_bakibaki_single_kick_low", E, [](Buf& b, int) {
    // Metal bending and cracking: snaps over a low groan.
    Thump(b, 0.0f, 0.2f, 90, 45, 0.5f);
    for (int i = 0; i < 5; ++i) Tick(b, 0.02f + 0.045f * static_cast<float>(i) + b.rng.Range(0.0f, 0.015f), 0.35f,
                                     b.rng.Range(900.0f, 2200.0f), 0.008f);
    Modal(b, 0.0f, {.f = 95, .ratios = {1.0f, 1.7f, 2.6f}, .decays = {0.2f, 0.12f, 0.08f}, .amps = {1.0f, 0.6f, 0.4f},
                    .amp = 0.4f, .strike = 0.3f, .strikeFreq = 800});
  });
  Add(out, "teppan_break_ko", E, [](Buf& b, int) {
    Thump(b, 0.0f, 0.3f, 100, 40, 0.9f);
    Noise(b, 0.0f, 0.4f, {.amp = 0.5f, .attack = 0.001f, .decay = 0.1f, .release = 0.15f, .f0 = 1800, .f1 = 600, .q = 0.6f});
    CrashFragments(b, 0.02f, 8, 400, 1600, 0.35f, true);
  });
  Add(out, "teppan_fall_on_floor_down", E, [](Buf& b, int) {
    // The sheet falls flat: a heavy slap, then it rocks and rattles still.
    Thump(b, 0.0f, 0.4f, 85, 35, 1.0f);
    Modal(b, 0.0f, {.f = 110, .ratios = {1.0f, 1.55f, 2.2f, 3.1f, 4.6f}, .decays = {0.5f, 0.35f, 0.25f, 0.15f, 0.1f},
                    .amps = {1.0f, 0.7f, 0.5f, 0.35f, 0.25f}, .amp = 0.45f, .strike = 0.6f, .strikeFreq = 1200});
    const float ts[] = {0.25f, 0.4f, 0.5f, 0.57f, 0.62f};
    for (int i = 0; i < 5; ++i) MetalClank(b, ts[i], 160, 0.35f * (1.0f - 0.15f * static_cast<float>(i)), 0.3f);
  });

  Add(out, "paper_into_printer", E, [](Buf& b, int) {
    // The feed rollers' stepper spins up and draws the sheet in (a papery
    // rustle), then the sheet clicks home.
    Tick(b, 0.0f, 0.4f, 2000, 0.006f);
    StepperWhirr(b, 0.03f, 0.8f, {150, 420, 460, 460, 380}, 500, 0.35f);
    Noise(b, 0.12f, 0.6f, {.amp = 0.12f, .attack = 0.05f, .release = 0.15f, .filter = Filter::Band, .f0 = 3000, .q = 0.8f,
                           .flutterHz = 11, .flutterDepth = 0.6f});
    WoodKnock(b, 0.84f, 850, 0.25f);
  });
  Add(out, "paper_printing", E, [](Buf& b, int) {
    // The carriage's stepper sweeps the head across (speeding up, running,
    // slowing down), knocks on its stop, and the line feed turns the paper.
    for (int i = 0; i < 4; ++i) {
      float t = 0.55f * static_cast<float>(i);
      StepperWhirr(b, t, 0.42f, {250, 900, 1000, 1000, 900, 250}, 900, 0.35f);
      Noise(b, t, 0.42f, {.amp = 0.05f, .attack = 0.03f, .release = 0.06f, .filter = Filter::Band, .f0 = 1500, .q = 1.0f});
      WoodKnock(b, t + 0.42f, 950, 0.22f);
      StepperWhirr(b, t + 0.45f, 0.09f, {120, 320, 120}, 450, 0.3f);
    }
  });

  Add(out, "nejiDriver", E, [](Buf& b, int) {
    // Three turns of a ratchet screwdriver: the screw squeaks as it turns
    // in the wood, then the handle swings back over the ratchet's clicks.
    for (int turn = 0; turn < 3; ++turn) {
      float t = 0.34f * static_cast<float>(turn);
      PulseTrain(b, t, 0.22f, {.rate = {90, 260, 300, 180}, .jitter = 0.06f, .accent = 0.5f, .res = {1700, 3100, 4600, 420},
                               .ring = {0.004f, 0.003f, 0.002f, 0.012f}, .gains = {1.0f, 0.7f, 0.4f, 0.6f}, .noise = 0.3f,
                               .amp = 0.5f, .attack = 0.015f, .release = 0.04f});
      for (int k = 0; k < 4; ++k) {
        float tk = t + 0.235f + 0.024f * static_cast<float>(k);
        Tick(b, tk, 0.35f, 4200, 0.003f);
        Ting(b, tk, 3600, 0.12f, 0.3f);
      }
    }
  });
  Add(out, "nejiPon", E, [](Buf& b, int) {
    Tone(b, 0.0f, 0.18f, {.f0 = 900, .f1 = 350, .amp = 0.7f, .attack = 0.002f, .decay = 0.06f, .release = 0.04f,
                          .glideTime = 0.06f});
    Tick(b, 0.0f, 0.4f, 3000, 0.004f);
  });
  Add(out, "nejiRakka", E, [](Buf& b, int) {
    // A screw falling and bouncing on the floor.
    const float ts[] = {0.0f, 0.24f, 0.41f, 0.53f, 0.61f, 0.66f, 0.69f};
    for (int i = 0; i < 7; ++i) Ting(b, ts[i], 3100.0f + 90.0f * static_cast<float>(i % 3), 0.6f * std::pow(0.75f, static_cast<float>(i)), 0.8f);
  });

  Add(out, "stop_wall_robot_foot_step2_kako", E, [](Buf& b, int) {
    // A servo settles: whirr down, then a hard clack ("kako").
    Tone(b, 0.0f, 0.25f, {.f0 = 600, .f1 = 250, .wave = Wave::Square, .amp = 0.15f, .attack = 0.01f, .release = 0.05f,
                          .lowpass = 1500});
    Thump(b, 0.22f, 0.2f, 90, 45, 0.8f);
    MetalClank(b, 0.22f, 380, 0.5f, 0.25f);
    Tick(b, 0.33f, 0.5f, 2000, 0.006f);
    MetalClank(b, 0.33f, 520, 0.3f, 0.2f);
  });
  Add(out, "open_wall_bicycle_run", E, [](Buf& b, int) { Bicycle(b, 2.8f); });
  Add(out, "bicycle_4sec", E, [](Buf& b, int) { Bicycle(b, 4.0f); });
  Add(out, "bicycle_3sec", E, [](Buf& b, int) { Bicycle(b, 3.0f); });

  Add(out, "open_last_door", E, [](Buf& b, int) {
    // A heavy door rolling open on its motor, ending with a clunk.
    Scrape(b, 0.0f, 2.0f, 300, 0.45f, 9);
    Hum(b, 0.0f, 2.0f, 55, 0.3f);
    Thump(b, 2.0f, 0.4f, 80, 40, 0.9f);
    MetalClank(b, 2.0f, 240, 0.3f, 0.5f);
  });
  Add(out, "stop_move_wall", E, [](Buf& b, int) { StoneThud(b, 0.0f, 80, 0.9f); });
  Add(out, "stop_wall", E, [](Buf& b, int) { StoneThud(b, 0.0f, 95, 0.9f); });
  Add(out, "push_wall", E, [](Buf& b, int) { Scrape(b, 0.0f, 1.2f, 450, 0.5f, 6); });
  Add(out, "lion_open_mouse", E, [](Buf& b, int) {
    Scrape(b, 0.0f, 1.4f, 350, 0.45f, 5);
    Tone(b, 0.0f, 1.4f, {.f0 = 50, .f1 = 42, .wave = Wave::Saw, .amp = 0.3f, .attack = 0.2f, .release = 0.3f, .lowpass = 300});
    StoneThud(b, 1.35f, 100, 0.5f);
  });
  Add(out, "zebra_pass_pyramid_rot", E, [](Buf& b, int) {
    Scrape(b, 0.0f, 0.7f, 600, 0.4f, 12);
    StoneThud(b, 0.7f, 140, 0.4f);
  });
  Add(out, "zebra_pass_pyramid_rot_moving", E, [](Buf& b, int) {
    Gears(b, 0.0f, 1.0f, 12, 0.3f);
    Hum(b, 0.0f, 1.0f, 90, 0.2f);
  });
  Add(out, "stone_hitted", E, [](Buf& b, int) {
    Modal(b, 0.0f, {.f = 380, .ratios = {1.0f, 2.24f, 3.71f, 5.3f}, .decays = {0.06f, 0.04f, 0.025f, 0.015f},
                    .amps = {1.0f, 0.6f, 0.4f, 0.2f}, .amp = 0.6f, .strike = 0.4f, .strikeFreq = 2500});
    Thump(b, 0.0f, 0.1f, 180, 90, 0.4f);
  });
  Add(out, "stone_fall", E, [](Buf& b, int) {
    // A rock tumbling down: rumble and bounces.
    Noise(b, 0.0f, 1.0f, {.amp = 0.3f, .attack = 0.05f, .release = 0.3f, .filter = Filter::Low, .f0 = 300, .q = 0.7f,
                          .flutterHz = 9, .flutterDepth = 0.6f});
    const float ts[] = {0.1f, 0.38f, 0.6f, 0.78f, 0.9f};
    for (int i = 0; i < 5; ++i) StoneThud(b, ts[i], 110.0f + 20.0f * static_cast<float>(i % 2), 0.8f * std::pow(0.8f, static_cast<float>(i)));
  });
  Add(out, "bridge_move_single", E, [](Buf& b, int) {
    // One step of the bridge mechanism: a clunk and a ratchet.
    Thump(b, 0.0f, 0.15f, 120, 60, 0.6f);
    MetalClank(b, 0.0f, 300, 0.3f, 0.3f);
    Gears(b, 0.05f, 0.3f, 16, 0.25f);
  });
  Add(out, "monorail_start", E, [](Buf& b, int) {
    // An electric motor spinning up, with the rail joints clacking faster.
    Tone(b, 0.0f, 2.4f, {.f0 = 150, .f1 = 700, .wave = Wave::Saw, .amp = 0.2f, .attack = 0.2f, .release = 0.5f,
                         .lowpass = 1500});
    Tone(b, 0.0f, 2.4f, {.f0 = 300, .f1 = 1400, .amp = 0.1f, .attack = 0.2f, .release = 0.5f});
    float t = 0.3f, gap = 0.5f;
    while (t < 2.2f) {
      Thump(b, t, 0.08f, 160, 90, 0.35f);
      Tick(b, t + 0.05f, 0.25f, 1800, 0.005f);
      t += gap;
      gap *= 0.8f;
    }
  });

  Add(out, "door_break", E, [](Buf& b, int) {
    // Wood giving way: a crack, splinters, a hollow boom.
    Thump(b, 0.0f, 0.3f, 110, 50, 0.9f);
    Noise(b, 0.0f, 0.5f, {.amp = 0.6f, .attack = 0.001f, .decay = 0.12f, .release = 0.15f, .f0 = 1600, .f1 = 500, .q = 0.6f});
    CrashFragments(b, 0.02f, 10, 200, 700, 0.4f, false);
  });
  Add(out, "door_down", E, [](Buf& b, int) {
    Noise(b, 0.0f, 0.25f, {.amp = 0.15f, .attack = 0.15f, .release = 0.05f, .filter = Filter::Band, .f0 = 400, .f1 = 900,
                           .q = 0.8f});
    Thump(b, 0.25f, 0.5f, 75, 32, 1.0f);
    Noise(b, 0.25f, 0.4f, {.amp = 0.5f, .attack = 0.001f, .decay = 0.08f, .release = 0.15f, .filter = Filter::Low, .f0 = 1200,
                           .q = 0.7f});
    WoodKnock(b, 0.55f, 150, 0.35f);
    WoodKnock(b, 0.68f, 160, 0.2f);
  });
  AddArray(out, "hit_box", 3, E, [](Buf& b, int i) {
    float f = 150.0f + 25.0f * static_cast<float>(i);
    Thump(b, 0.0f, 0.15f, f, f * 0.5f, 0.9f);
    WoodKnock(b, 0.0f, f * 1.6f, 0.6f);
    Noise(b, 0.0f, 0.08f, {.amp = 0.3f, .attack = 0.001f, .decay = 0.02f, .release = 0.03f, .filter = Filter::Low, .f0 = 1500});
  });
  Add(out, "break_box", E, [](Buf& b, int) {
    Thump(b, 0.0f, 0.25f, 130, 55, 0.9f);
    Noise(b, 0.0f, 0.4f, {.amp = 0.5f, .attack = 0.001f, .decay = 0.1f, .release = 0.12f, .f0 = 1400, .f1 = 600, .q = 0.6f});
    CrashFragments(b, 0.02f, 12, 250, 900, 0.35f, false);
  });

  Add(out, "elevator_moving", A, [](Buf& b, int) {
    // One breath of the elevator's motor; replayed faster as it speeds up.
    Hum(b, 0.0f, 0.95f, 62, 0.45f);
    Noise(b, 0.0f, 0.95f, {.amp = 0.15f, .attack = 0.2f, .release = 0.3f, .filter = Filter::Low, .f0 = 500, .q = 0.7f});
  });
  Add(out, "elevator_stop", E, [](Buf& b, int) {
    Thump(b, 0.0f, 0.3f, 90, 40, 0.8f);
    MetalClank(b, 0.0f, 220, 0.3f, 0.4f);
    Fm(b, 0.25f, 1.2f, {.f = MidiHz(84), .ratio = 3.5f, .index = 1.5f, .indexDecay = 0.2f, .amp = 0.35f, .decay = 0.6f});
  });
  Add(out, "cat_cage_moving", E, [](Buf& b, int) {
    // The cage hauled up on a chain.
    for (int i = 0; i < 16; ++i) Ting(b, 0.08f * static_cast<float>(i) + b.rng.Range(0.0f, 0.03f), b.rng.Range(1500.0f, 2600.0f), 0.25f, 0.4f);
    Hum(b, 0.0f, 1.4f, 75, 0.3f);
  });
  Add(out, "cage_start_move", E, [](Buf& b, int) {
    Thump(b, 0.0f, 0.2f, 110, 55, 0.4f);
    MetalClank(b, 0.0f, 280, 0.4f, 0.7f);
    Gears(b, 0.1f, 0.4f, 14, 0.35f);
  });
  Add(out, "cage_moving_single", A, [](Buf& b, int) {
    // Two seconds of the cage rolling; replayed back to back while it moves.
    Gears(b, 0.05f, 1.9f, 10, 0.35f);
    Hum(b, 0.0f, 2.0f, 80, 0.35f);
  });
  Add(out, "zebra_cage_opening", E, [](Buf& b, int) {
    Gears(b, 0.0f, 0.8f, 12, 0.35f);
    Creak(b, 0.1f, 0.7f, 180, 0.3f);
  });

  // Pouring into a can: dense bubbles whose pitch climbs as it fills.
  Add(out, "water_put", A, [](Buf& b, int) { Water(b, 0.0f, 5.0f, 0.5f, 130, 1.0f, 0.6f); });
  Add(out, "shower", A, [](Buf& b, int) {
    // Spray on the floor: droplets over a splashing bed.
    Droplets(b, 0.0f, 3.0f, 260, 0.3f);
    Noise(b, 0.0f, 3.0f, {.amp = 0.2f, .attack = 0.3f, .release = 0.5f, .filter = Filter::Band, .f0 = 2500, .q = 0.6f,
                          .flutterHz = 9, .flutterDepth = 0.35f});
    Water(b, 0.0f, 3.0f, 0.4f, 50, 1.2f);
  });
  Add(out, "long_shower", A, [](Buf& b, int) {
    // The lion's jet into its basin, five seconds: a rushing stream, bubbles and spray.
    Water(b, 0.0f, 5.0f, 0.5f, 90, 1.1f);
    Noise(b, 0.0f, 5.0f, {.amp = 0.15f, .attack = 0.2f, .release = 0.4f, .filter = Filter::Band, .f0 = 1800, .q = 0.6f,
                          .flutterHz = 5, .flutterDepth = 0.4f});
    Droplets(b, 0.0f, 5.0f, 120, 0.25f);
  });
  // branch_1 .. branch_3: the tree's growth steps (the fourth is a jingle).
  Gen branch = [](Buf& b, int i) {
    // The tree grows a step: wood creaking up and a bright pop of leaves.
    Creak(b, 0.0f, 0.6f, 110.0f + 25.0f * static_cast<float>(i), 0.35f);
    Tone(b, 0.0f, 0.6f, {.f0 = 200, .f1 = 600.0f + 150.0f * static_cast<float>(i), .amp = 0.2f, .attack = 0.1f, .release = 0.2f});
    Note(b, 0.5f, 0.3f, 72 + 4 * i, Inst::Marimba, 0.5f);
    Note(b, 0.6f, 0.3f, 79 + 4 * i, Inst::Marimba, 0.4f);
  };
  for (int i = 1; i <= 3; ++i) Add(out, "branch_" + std::to_string(i), E, branch, i - 1);
}

}  // namespace mk::sound
