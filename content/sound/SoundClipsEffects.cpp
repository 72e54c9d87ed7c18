// Effects of the rooms' small things: footsteps, switches, keys, locks,
// doors, keypads, right and wrong answers, dials and blips.
#include <cmath>

#include "content/sound/SoundParts.h"

namespace mk::sound {

namespace {
constexpr Loudness E = Loudness::Effect, S = Loudness::Soft;

// A scale to give each element of a clip array its own pitch.
int ScaleNote(int base, int i) {
  // Semitone offsets of the major scale. i / 7 picks the octave and i % 7 the step, so base 72
  // with i = 8 gives 72 + 12 + 2 = 86. i must not be negative, or the remainder would index before
  // the table.
  static const int major[] = {0, 2, 4, 5, 7, 9, 11};
  return base + 12 * (i / 7) + major[i % 7];
}
// The same scheme with five steps to the octave: base 74 with i = 6 gives 74 + 12 + 2 = 88.
// Neighbouring notes are at least two semitones apart, which makes them easier to tell apart than
// the semitone steps in ScaleNote. i must not be negative here either.
int PentaNote(int base, int i) {
  static const int penta[] = {0, 2, 4, 7, 9};
  return base + 12 * (i / 5) + penta[i % 5];
}

// v is the last argument given to Add: 1 for "ashioto", 0 for "ashioto_single". A value of 1 makes
// a darker step, with the knock at 95 instead of 120 and the heel noise filtered at 700 instead of
// 1100. Other values act like 0.
void Footstep(Buf& b, int v) {
  // Heel, then the sole rolling: a soft low knock and a short scuff.
  float f = v == 1 ? 95.0f : 120.0f;
  Thump(b, 0.0f, 0.11f, f, f * 0.55f, 0.9f);
  Noise(b, 0.0f, 0.06f, {.amp = 0.35f, .attack = 0.001f, .decay = 0.015f, .release = 0.02f, .filter = Filter::Low,
                         .f0 = v == 1 ? 700.0f : 1100.0f, .q = 0.8f});
  // Starts at 0.045 s, before the heel noise ends at 0.06 s, so the two merge into one step
  // instead of sounding like two.
  Noise(b, 0.045f, 0.07f, {.amp = 0.12f, .attack = 0.01f, .decay = 0.02f, .release = 0.03f, .filter = Filter::Band,
                           .f0 = 1800, .q = 0.8f});
  b.Extend(0.22f);
}
}  // namespace

// Fills out with one recipe per Add call and a numbered family per AddArray call. The name is the
// key SoundBank looks clips up by, so it must match what callers ask for and stay unique. The
// lambdas capture nothing: a sound depends only on its buffer, including the buffer's rng, and on
// the integer passed in. Times are in seconds from the start of the clip.
void AddEffectRecipes(std::vector<Recipe>& out) {
  Add(out, "ashioto_single", S, Footstep, 0);
  Add(out, "ashioto", S, Footstep, 1);

  Add(out, "shunkan_idou", E, [](Buf& b, int) {
    // The teleport: a rising shimmer over a soft whoosh.
    Tone(b, 0.0f, 0.8f, {.f0 = 280, .f1 = 1500, .amp = 0.35f, .attack = 0.05f, .release = 0.3f, .vibHz = 14,
                         .vibDepth = 0.03f});
    // Both ends of this glide are 1.5 times those of the first tone (280 to 420, 1500 to 2250), so
    // the pair stays a fifth apart all the way up. The different vibrato rates, 14 and 11, keep
    // them from wobbling in step.
    Tone(b, 0.0f, 0.8f, {.f0 = 420, .f1 = 2250, .wave = Wave::Triangle, .amp = 0.15f, .attack = 0.05f, .release = 0.3f,
                         .vibHz = 11, .vibDepth = 0.03f});
    Whoosh(b, 0.0f, 0.85f, 500, 4500, 0.5f);
    Sparkle(b, 0.35f, 0.4f, 84, 4, 0.15f);
  });

  Add(out, "switch_on", E, [](Buf& b, int) {
    Tick(b, 0.0f, 0.9f, 3200, 0.005f);
    Modal(b, 0.0f, {.f = 1400, .ratios = {1.0f, 2.3f}, .decays = {0.015f, 0.008f}, .amps = {1.0f, 0.4f}, .amp = 0.4f,
                    .strike = 0.0f});
    // A second, quieter and lower tick 18 ms after the first gives the switch a two-part click.
    Tick(b, 0.018f, 0.5f, 2200, 0.004f);
    Thump(b, 0.0f, 0.05f, 500, 250, 0.25f);
    b.Extend(0.15f);
  });
  Add(out, "btnSe", S, [](Buf& b, int) {
    Tick(b, 0.0f, 0.6f, 2600, 0.004f);
    Beep(b, 0.0f, 0.05f, 1320, 0.35f, Wave::Triangle);
    b.Extend(0.1f);
  });
  Add(out, "tglSe", S, [](Buf& b, int) {
    Tick(b, 0.0f, 0.6f, 3000, 0.004f);
    Beep(b, 0.0f, 0.04f, 990, 0.3f, Wave::Triangle);
    // Starts 10 ms after the first beep ends at 0.04 s, so the two pitches are heard as separate
    // notes.
    Beep(b, 0.05f, 0.05f, 1480, 0.3f, Wave::Triangle);
    b.Extend(0.14f);
  });
  Add(out, "tglChange", S, [](Buf& b, int) {
    Tick(b, 0.0f, 0.6f, 2800, 0.004f);
    Beep(b, 0.0f, 0.06f, 880, 0.3f, Wave::Triangle);
    Beep(b, 0.07f, 0.09f, 1320, 0.3f, Wave::Triangle);
    b.Extend(0.2f);
  });
  Add(out, "buySe", E, [](Buf& b, int) {
    // Coins: two tings and a register-like chime.
    Ting(b, 0.0f, 2600, 0.5f, 1.5f);
    Ting(b, 0.07f, 3300, 0.45f, 1.5f);
    // This note and the next start together, seven semitones apart, and so ring as one chord after
    // the tings at 0 and 0.07 s.
    Fm(b, 0.16f, 0.6f, {.f = MidiHz(88), .ratio = 3.0f, .index = 1.0f, .indexDecay = 0.1f, .amp = 0.35f, .decay = 0.3f});
    Fm(b, 0.16f, 0.6f, {.f = MidiHz(95), .ratio = 3.0f, .index = 1.0f, .indexDecay = 0.1f, .amp = 0.25f, .decay = 0.3f});
  });

  Add(out, "gachagacha", E, [](Buf& b, int) {
    // A locked handle rattled: uneven metal clacks with the door bumping.
    const float ts[] = {0.0f, 0.09f, 0.21f, 0.30f, 0.44f, 0.53f};
    // The bound must match the number of entries in ts.
    for (int i = 0; i < 6; ++i) {
      // Loudness alternates every two strikes while the pitch below cycles every three (620, 690,
      // 760), so no two of the six clacks are alike.
      float a = i % 2 ? 0.55f : 0.8f;
      MetalClank(b, ts[i], 620.0f + 70.0f * static_cast<float>(i % 3), a * 0.6f, 0.25f);
      Thump(b, ts[i] + 0.01f, 0.08f, 140, 80, a * 0.5f);
    }
  });
  Add(out, "get_key", E, [](Buf& b, int) {
    // Keys on a ring jingling, then a bright pickup chime.
    for (int i = 0; i < 7; ++i) Ting(b, b.rng.Range(0.0f, 0.25f), b.rng.Range(2400.0f, 4200.0f), 0.35f, 1.2f);
    // The chime enters at 0.2 s, while the last of the randomly placed tings may still be
    // starting, up to 0.25 s. Its second note follows 0.1 s later, seven semitones higher.
    Fm(b, 0.2f, 0.5f, {.f = MidiHz(88), .ratio = 3.0f, .index = 1.1f, .indexDecay = 0.1f, .amp = 0.3f, .decay = 0.25f});
    Fm(b, 0.3f, 0.6f, {.f = MidiHz(95), .ratio = 3.0f, .index = 1.1f, .indexDecay = 0.1f, .amp = 0.3f, .decay = 0.3f});
  });
  Add(out, "unlock", E, [](Buf& b, int) {
    // The key turns: a small click, then the bolt's heavier clack.
    Tick(b, 0.0f, 0.5f, 3000, 0.005f);
    Modal(b, 0.0f, {.f = 1800, .ratios = {1.0f, 2.4f}, .decays = {0.02f, 0.01f}, .amps = {1.0f, 0.4f}, .amp = 0.3f});
    MetalClank(b, 0.16f, 900, 0.7f, 0.2f);
    Thump(b, 0.16f, 0.1f, 220, 110, 0.6f);
  });
  Add(out, "insert_key", E, [](Buf& b, int) {
    // The key sliding in: the filter rises from 3000 to 4800 while the flutter roughens the noise.
    // It ends at 0.16 s, just before the stop at 0.17 s, so a longer slide needs a later ting and
    // tick.
    Noise(b, 0.0f, 0.16f, {.amp = 0.3f, .attack = 0.02f, .release = 0.04f, .filter = Filter::Band, .f0 = 3000, .f1 = 4800,
                           .q = 2.0f, .flutterHz = 40, .flutterDepth = 0.5f});
    Ting(b, 0.17f, 2100, 0.4f, 0.5f);
    Tick(b, 0.17f, 0.35f, 2500, 0.005f);
  });
  // A clip of its own beside "insert_key", not an alias: the slide is shorter, and a low thump
  // replaces the tick at the stop.
  Add(out, "insertKey", E, [](Buf& b, int) {
    Noise(b, 0.0f, 0.13f, {.amp = 0.3f, .attack = 0.02f, .release = 0.04f, .filter = Filter::Band, .f0 = 3300, .f1 = 5000,
                           .q = 2.0f, .flutterHz = 45, .flutterDepth = 0.5f});
    Ting(b, 0.14f, 1900, 0.6f, 0.4f);
    Thump(b, 0.14f, 0.08f, 260, 140, 0.4f);
  });
  Add(out, "set_cat_cage_key", E, [](Buf& b, int) {
    Noise(b, 0.0f, 0.1f, {.amp = 0.3f, .attack = 0.01f, .release = 0.03f, .filter = Filter::Band, .f0 = 3500, .q = 2.0f});
    MetalClank(b, 0.1f, 1100, 0.4f, 0.45f);
    Tick(b, 0.25f, 0.4f, 2800, 0.005f);
  });

  Add(out, "open_door", E, [](Buf& b, int) {
    // Handle, latch, then the hinge creaking as the door swings.
    Tick(b, 0.0f, 0.5f, 2500, 0.006f);
    MetalClank(b, 0.05f, 700, 0.4f, 0.15f);
    Creak(b, 0.15f, 1.0f, 330, 0.6f);
    // Runs over the same second as the creak, as a faint low bed beneath it.
    Noise(b, 0.15f, 1.0f, {.amp = 0.1f, .attack = 0.3f, .release = 0.4f, .filter = Filter::Low, .f0 = 400, .q = 0.7f});
  });
  Add(out, "open_door_furniture", E, [](Buf& b, int) {
    Tick(b, 0.0f, 0.4f, 2200, 0.005f);
    WoodKnock(b, 0.0f, 260, 0.4f);
    Creak(b, 0.08f, 0.55f, 380, 0.45f);
  });
  Add(out, "open_furniture", E, [](Buf& b, int) {
    // A drawer on wooden runners, stopped by its end.
    Scrape(b, 0.0f, 0.55f, 700, 0.5f, 23);
    // Placed exactly where the scrape ends; move both together or the drawer stops before or after
    // its knock.
    WoodKnock(b, 0.55f, 180, 0.3f);
  });
  Add(out, "move_book", E, [](Buf& b, int) {
    Noise(b, 0.0f, 0.45f, {.amp = 0.4f, .attack = 0.05f, .release = 0.12f, .filter = Filter::Band, .f0 = 1600, .f1 = 900,
                           .q = 0.8f, .flutterHz = 17, .flutterDepth = 0.4f});
    // Shares the times and envelope of the noise above, so the two are heard as one slide. This
    // layer adds a steady hiss without the sweep or flutter.
    Noise(b, 0.0f, 0.45f, {.amp = 0.2f, .attack = 0.05f, .release = 0.12f, .filter = Filter::High, .f0 = 4000, .q = 0.7f});
    WoodKnock(b, 0.45f, 200, 0.45f);
  });
  Add(out, "putTop", E, [](Buf& b, int) { WoodKnock(b, 0.0f, 320, 0.8f); Ting(b, 0.005f, 1500, 0.15f, 0.5f); });
  Add(out, "put_item", E, [](Buf& b, int) { WoodKnock(b, 0.0f, 240, 0.7f); Tick(b, 0.0f, 0.3f, 2000); });
  Add(out, "put_watering_can", E, [](Buf& b, int) {
    // A tin can set down, with the water in it sloshing.
    Modal(b, 0.0f, {.f = 520, .ratios = {1.0f, 2.13f, 3.42f, 5.2f}, .decays = {0.12f, 0.08f, 0.05f, 0.03f},
                    .amps = {1.0f, 0.6f, 0.4f, 0.2f}, .amp = 0.5f, .strike = 0.15f, .strikeFreq = 2500});
    Thump(b, 0.0f, 0.1f, 180, 90, 0.3f);
    Water(b, 0.05f, 0.35f, 0.3f, 20, 1.0f);
  });

  Add(out, "disp_hint", E, [](Buf& b, int) {
    // A soft two-note chime: something new to look at.
    Fm(b, 0.0f, 0.9f, {.f = MidiHz(79), .ratio = 3.5f, .index = 1.6f, .indexDecay = 0.2f, .amp = 0.4f, .decay = 0.5f});
    // Seven semitones above the first note, and started while that one is still ringing, so the
    // two blend.
    Fm(b, 0.18f, 1.1f, {.f = MidiHz(86), .ratio = 3.5f, .index = 1.6f, .indexDecay = 0.2f, .amp = 0.4f, .decay = 0.6f});
    Sparkle(b, 0.3f, 0.3f, 91, 3, 0.1f);
  });
  Add(out, "item_start_moving", E, [](Buf& b, int) {
    Whoosh(b, 0.0f, 0.5f, 400, 2800, 0.6f);
    Tone(b, 0.0f, 0.45f, {.f0 = 500, .f1 = 1100, .amp = 0.15f, .attack = 0.1f, .release = 0.2f});
  });
  Add(out, "get_item", E, [](Buf& b, int) {
    Whoosh(b, 0.0f, 0.25f, 800, 3500, 0.3f);
    Sparkle(b, 0.05f, 0.22f, 84, 4, 0.3f);
  });

  Add(out, "key_input", S, [](Buf& b, int) {
    Tick(b, 0.0f, 0.5f, 2500, 0.004f);
    Beep(b, 0.0f, 0.08f, 1200, 0.4f, Wave::Square);
    b.Extend(0.12f);
  });
  // Names are matched exactly, so this clip and "key_input" are separate sounds.
  Add(out, "keyInputSe", S, [](Buf& b, int) {
    Tick(b, 0.0f, 0.5f, 2200, 0.004f);
    Beep(b, 0.0f, 0.09f, 1000, 0.45f, Wave::Triangle);
    b.Extend(0.12f);
  });
  Add(out, "elevator_btn", S, [](Buf& b, int) {
    Tick(b, 0.0f, 0.7f, 2000, 0.006f);
    Thump(b, 0.0f, 0.06f, 400, 200, 0.3f);
    Beep(b, 0.02f, 0.15f, 1046, 0.3f);
  });
  Add(out, "display_channel_change_cursor5", S, [](Buf& b, int) { Beep(b, 0.0f, 0.06f, 1500, 0.4f, Wave::Pulse25); b.Extend(0.1f); });
  Add(out, "display_switch_on_decision2", E, [](Buf& b, int) {
    Beep(b, 0.0f, 0.07f, 880, 0.4f, Wave::Square);
    Beep(b, 0.08f, 0.16f, 1320, 0.4f, Wave::Square);
  });
  Add(out, "password_erase_all", E, [](Buf& b, int) {
    // A C major arpeggio falling one octave, from G (79) to G (67). Notes start every 0.07 s and
    // last 0.06 s, which leaves a 10 ms gap between them, and the last ends at 0.27 s.
    const int notes[] = {79, 76, 72, 67};
    for (int i = 0; i < 4; ++i) Beep(b, 0.07f * static_cast<float>(i), 0.06f, MidiHz(static_cast<float>(notes[i])), 0.4f, Wave::Square);
  });

  Add(out, "seikai", E, [](Buf& b, int) { PinPon(b, 0.0f, 88, 84, 0.5f); });
  // The same fall of four semitones as "seikai", set two semitones lower.
  Add(out, "seikai_fruit_input_pinpon", E, [](Buf& b, int) { PinPon(b, 0.0f, 86, 82, 0.5f); });
  Add(out, "wrong", E, [](Buf& b, int) { Buzz(b, 0.0f, 2, 200, 0.16f, 0.16f, 0.5f); });
  Add(out, "fuseikai", E, [](Buf& b, int) { Buzz(b, 0.0f, 2, 150, 0.12f, 0.45f, 0.5f); });
  Add(out, "buzzer", E, [](Buf& b, int) { Buzz(b, 0.0f, 1, 120, 0.6f, 0.6f, 0.55f); });

  AddArray(out, "kigo_change", 9, S, [](Buf& b, int i) {
    // A dial click and the symbol's own note.
    Tick(b, 0.0f, 0.5f, 2500, 0.004f);
    Note(b, 0.0f, 0.2f, ScaleNote(72, i), Inst::Marimba, 0.6f);
  });
  // With i counted from 0, the seven elements take notes 74, 76, 78, 81, 83, 86 and 88.
  AddArray(out, "color_change", 7, S, [](Buf& b, int i) {
    Tick(b, 0.0f, 0.3f, 3000, 0.004f);
    Fm(b, 0.0f, 0.3f, {.f = MidiHz(static_cast<float>(PentaNote(74, i))), .ratio = 2.0f, .index = 1.5f, .indexDecay = 0.06f,
                       .amp = 0.5f, .decay = 0.12f});
  });
  AddArray(out, "number_input", 9, S, [](Buf& b, int i) {
    // Digit 1..9 each on its own note, so the sound hint can be told apart.
    Tone(b, 0.0f, 0.3f, {.f0 = MidiHz(static_cast<float>(ScaleNote(72, i))), .wave = Wave::Triangle, .amp = 0.6f,
                         .attack = 0.004f, .decay = 0.25f, .release = 0.05f});
    // The same note an octave higher, at a quarter of the level and with a faster decay, so it
    // brightens the start without blurring the pitch. Both tones must use the same ScaleNote
    // arguments.
    Tone(b, 0.0f, 0.3f, {.f0 = MidiHz(static_cast<float>(ScaleNote(72, i) + 12)), .amp = 0.15f, .attack = 0.004f,
                         .decay = 0.1f, .release = 0.05f});
  });
  // Ten elements outrun the seven steps of the scale, so the last ones depend on ScaleNote's
  // octave carry: i = 9 gives 67 + 12 + 4 = 83.
  AddArray(out, "change_fruit_num", 10, S, [](Buf& b, int i) {
    Tick(b, 0.0f, 0.3f, 2200, 0.004f);
    Note(b, 0.0f, 0.2f, ScaleNote(67, i), Inst::Marimba, 0.6f);
  });
  AddArray(out, "part_of_letter_up_se", 6, S, [](Buf& b, int i) { WoodKnock(b, 0.0f, 380.0f + 45.0f * static_cast<float>(i), 0.7f); });
  // With i counted from 0 these run from 250 to 355, all below the lowest "up" knock at 380, so
  // the direction can be heard whichever element plays.
  AddArray(out, "part_of_letter_down_se", 4, S, [](Buf& b, int i) { WoodKnock(b, 0.0f, 250.0f + 35.0f * static_cast<float>(i), 0.7f); });
  Add(out, "chest_room_key", S, [](Buf& b, int) {
    Tick(b, 0.0f, 0.4f, 2600, 0.004f);
    Note(b, 0.0f, 0.2f, 79, Inst::Bell, 0.5f);
  });
  // PentaNote with base 0 yields plain semitones, and 2^(n / 12) turns them into a frequency
  // ratio. For i = 5 that is 12 semitones, a ratio of 2, so f = 660.
  AddArray(out, "choose_fish_se", 10, S, [](Buf& b, int i) {
    // A water "bloop", each fish a little higher.
    float f = 330.0f * std::pow(2.0f, static_cast<float>(PentaNote(0, i)) / 12.0f);
    Tone(b, 0.0f, 0.14f, {.f0 = f, .f1 = f * 2.6f, .amp = 0.7f, .attack = 0.004f, .decay = 0.08f, .release = 0.04f});
    // Starts at 0.09 s, before the first tone ends at 0.14 s, and at half its level, like a
    // smaller bubble following.
    Tone(b, 0.09f, 0.12f, {.f0 = f * 1.5f, .f1 = f * 3.2f, .amp = 0.35f, .attack = 0.004f, .decay = 0.05f, .release = 0.04f});
  });
  AddArray(out, "nine_puzzle_moves", 3, S, [](Buf& b, int i) {
    // One factor raises both the slide and the knock by 12 percent per element, for example 300,
    // 336 and 372 for the knock, so their relation stays the same.
    float k = 1.0f + 0.12f * static_cast<float>(i);
    Noise(b, 0.0f, 0.14f, {.amp = 0.4f, .attack = 0.01f, .release = 0.04f, .filter = Filter::Band, .f0 = 900 * k, .q = 0.9f,
                           .flutterHz = 30, .flutterDepth = 0.4f});
    WoodKnock(b, 0.14f, 300 * k, 0.6f);
  });
  Add(out, "speedSwitchOff", S, [](Buf& b, int) {
    Tick(b, 0.0f, 0.5f, 2400, 0.004f);
    // Falls to a third of its pitch, where "speedSwitchOn" rises to double, so off and on are told
    // apart by direction. The lowpass softens the square wave's harsh upper harmonics.
    Tone(b, 0.0f, 0.22f, {.f0 = 900, .f1 = 300, .wave = Wave::Square, .amp = 0.3f, .attack = 0.004f, .release = 0.05f,
                          .lowpass = 2500});
  });
  AddArray(out, "speedSwitchOn", 4, S, [](Buf& b, int i) {
    // 1.26 is close to the cube root of 2, so each element is about four semitones higher, and i =
    // 3 lands near 800, an octave above the first.
    float f = 400.0f * std::pow(1.26f, static_cast<float>(i));
    Tick(b, 0.0f, 0.5f, 2600, 0.004f);
    Tone(b, 0.0f, 0.2f, {.f0 = f, .f1 = f * 2.0f, .wave = Wave::Square, .amp = 0.3f, .attack = 0.004f, .release = 0.05f,
                         .lowpass = 3000});
  });
  AddArray(out, "baseballIconChangeSounds", 5, S, [](Buf& b, int i) {
    // The crack of a bat: a bright wooden knock.
    WoodKnock(b, 0.0f, 420.0f + 50.0f * static_cast<float>(i), 0.6f);
    Tick(b, 0.0f, 0.6f, 3500, 0.005f);
  });
  AddArray(out, "fashionIconChangeSounds", 5, S, [](Buf& b, int i) { Sparkle(b, 0.0f, 0.12f, static_cast<float>(PentaNote(86, i)), 3, 0.4f); });
  AddArray(out, "fruitIconChangeSounds", 5, S, [](Buf& b, int i) {
    // A juicy pop.
    float f = 300.0f + 60.0f * static_cast<float>(i);
    Tone(b, 0.0f, 0.1f, {.f0 = f, .f1 = f * 3.0f, .amp = 0.7f, .attack = 0.002f, .decay = 0.04f, .release = 0.03f});
    // No filter type is named here, so the struct's default applies to f0 and q.
    Noise(b, 0.0f, 0.05f, {.amp = 0.2f, .attack = 0.001f, .decay = 0.01f, .f0 = 2500, .q = 1.0f});
  });
  AddArray(out, "musicIconChangeSounds", 5, S, [](Buf& b, int i) { Note(b, 0.0f, 0.3f, PentaNote(72, i), Inst::Pluck, 0.6f); });

  Add(out, "densen_rot", S, [](Buf& b, int) {
    Tick(b, 0.0f, 0.6f, 2600, 0.005f);
    Tick(b, 0.05f, 0.4f, 2000, 0.005f);
    Modal(b, 0.0f, {.f = 1300, .ratios = {1.0f, 2.7f}, .decays = {0.03f, 0.015f}, .amps = {1.0f, 0.4f}, .amp = 0.3f});
    b.Extend(0.15f);
  });
  Add(out, "densen_ok", E, [](Buf& b, int) {
    // Current flows: a short electric hum, then a confirming chime.
    Tone(b, 0.0f, 0.35f, {.f0 = 100, .wave = Wave::Saw, .amp = 0.3f, .attack = 0.01f, .release = 0.1f, .lowpass = 1500});
    // The flutter rate equals the 100 Hz of the hum above, so the crackle pulses in time with it.
    // Change both together.
    Noise(b, 0.0f, 0.3f, {.amp = 0.15f, .attack = 0.01f, .release = 0.1f, .filter = Filter::High, .f0 = 4000,
                          .flutterHz = 100, .flutterDepth = 0.8f});
    // Starts at 0.25 s, before the hum ends at 0.35 s, and rises from 84 to 91 where the "seikai"
    // chime falls.
    PinPon(b, 0.25f, 84, 91, 0.35f);
  });
  Add(out, "short_electric_se", E, [](Buf& b, int) {
    Tone(b, 0.0f, 0.25f, {.f0 = 80, .wave = Wave::Square, .amp = 0.35f, .attack = 0.003f, .release = 0.06f, .lowpass = 3000});
    // As in "densen_ok", the flutter follows the tone's pitch, here 80.
    Noise(b, 0.0f, 0.25f, {.amp = 0.4f, .attack = 0.002f, .release = 0.06f, .filter = Filter::High, .f0 = 3000,
                           .flutterHz = 80, .flutterDepth = 0.9f});
  });
  Add(out, "battery_set", E, [](Buf& b, int) {
    Tick(b, 0.0f, 0.6f, 2400, 0.006f);
    Modal(b, 0.0f, {.f = 1500, .ratios = {1.0f, 2.6f}, .decays = {0.03f, 0.015f}, .amps = {1.0f, 0.4f}, .amp = 0.3f});
    // The second tick and the thump share 0.06 s and are heard as the battery seating. The hum
    // below waits until 0.12 s, as if contact had to be made first.
    Tick(b, 0.06f, 0.7f, 1800, 0.006f);
    Thump(b, 0.06f, 0.07f, 300, 150, 0.35f);
    Tone(b, 0.12f, 0.25f, {.f0 = 120, .wave = Wave::Saw, .amp = 0.18f, .attack = 0.02f, .release = 0.1f, .lowpass = 1200});
  });
  Add(out, "pushu", E, [](Buf& b, int) {
    Noise(b, 0.0f, 0.45f, {.amp = 0.6f, .attack = 0.01f, .decay = 0.15f, .release = 0.1f, .filter = Filter::High, .f0 = 2200,
                           .f1 = 1200, .q = 0.7f});
  });
  Add(out, "zebra_check_now_1", E, [](Buf& b, int) {
    Note(b, 0.0f, 0.15f, 76, Inst::Marimba, 0.5f);
    // Begins 10 ms before the first note's time is up, so the pair sounds joined. Up a fifth, from
    // 76 to 83.
    Note(b, 0.14f, 0.3f, 83, Inst::Marimba, 0.5f);
  });
  Add(out, "zebra_check_now_2", E, [](Buf& b, int) {
    // Opens on 83, the note "zebra_check_now_1" ends on, so the two clips played in order sound
    // like one phrase.
    Note(b, 0.0f, 0.15f, 83, Inst::Marimba, 0.5f);
    Note(b, 0.14f, 0.15f, 79, Inst::Marimba, 0.5f);
    Note(b, 0.28f, 0.3f, 88, Inst::Marimba, 0.5f);
  });
  Add(out, "gamen_senni_to_goal_decision12", E, [](Buf& b, int) {
    Whoosh(b, 0.0f, 0.6f, 600, 5000, 0.35f);
    // A C major chord struck at once, while the whoosh is still sounding. Four notes add up, so
    // each one gets only 0.25.
    for (int m : {72, 76, 79, 84}) Note(b, 0.35f, 0.6f, m, Inst::Bell, 0.25f);
  });
  Add(out, "erase_nine_puzzle_hider", E, [](Buf& b, int) {
    Whoosh(b, 0.0f, 0.7f, 5000, 700, 0.35f);
    // Notes drop three semitones at a time, from 96 to 81, following the falling whoosh. The last
    // starts at 0.4 s and lasts 0.4 s, so the clip outlives the 0.7 s sweep.
    for (int i = 0; i < 6; ++i)
      Fm(b, 0.08f * static_cast<float>(i), 0.4f, {.f = MidiHz(96.0f - 3.0f * static_cast<float>(i)), .ratio = 3.01f,
                                                  .index = 1.2f, .indexDecay = 0.1f, .amp = 0.25f, .decay = 0.15f});
  });
  Add(out, "erase_wall", E, [](Buf& b, int) {
    Whoosh(b, 0.0f, 0.9f, 300, 4000, 0.4f);
    Sparkle(b, 0.2f, 0.5f, 79, 6, 0.2f);
  });
  Add(out, "zebra_stage_appear_black_open", E, [](Buf& b, int) {
    Whoosh(b, 0.0f, 1.2f, 200, 3000, 0.35f);
    // A widely spread G major chord on a soft pad. It lasts until 1.5 s, beyond the whoosh's end
    // at 1.2 s, so the chord is what remains.
    for (int m : {67, 74, 79, 83}) Note(b, 0.5f, 1.0f, m, Inst::Pad, 0.18f);
    Sparkle(b, 0.6f, 0.5f, 91, 4, 0.12f);
  });
  Add(out, "zebra_jump_over_valley", E, [](Buf& b, int) {
    Whoosh(b, 0.0f, 0.45f, 500, 3000, 0.45f);
    // The way down: it sweeps back from 3000 and overlaps the rising whoosh by 50 ms, so there is
    // no gap at the top of the jump. The tone below covers only the rise.
    Whoosh(b, 0.4f, 0.4f, 3000, 600, 0.35f);
    Tone(b, 0.0f, 0.4f, {.f0 = 300, .f1 = 700, .amp = 0.2f, .attack = 0.02f, .release = 0.1f});
  });
  Add(out, "fish_appear", E, [](Buf& b, int) {
    // A splash with a few bubbles after.
    Noise(b, 0.0f, 0.35f, {.amp = 0.45f, .attack = 0.012f, .decay = 0.12f, .release = 0.1f, .filter = Filter::Band, .f0 = 3500,
                           .f1 = 900, .q = 0.8f});
    Thump(b, 0.0f, 0.1f, 250, 120, 0.2f);
    // Held back to 0.1 s so that the splash is heard first and the bubbles come out as it fades.
    Water(b, 0.1f, 0.45f, 0.35f, 25, 1.2f);
  });
  Add(out, "jaguchi_insert", E, [](Buf& b, int) {
    Noise(b, 0.0f, 0.08f, {.amp = 0.2f, .attack = 0.01f, .release = 0.02f, .f0 = 3000, .q = 2.0f});
    MetalClank(b, 0.08f, 1200, 0.5f, 0.3f);
  });
  Add(out, "jaguchi_rot_single", E, [](Buf& b, int) {
    // One squeaky turn of the tap handle.
    Creak(b, 0.0f, 0.32f, 520, 0.5f);
    // Falls in the last 20 ms of the creak, marking the end of the turn.
    Tick(b, 0.3f, 0.4f, 2000, 0.005f);
  });
  Add(out, "handle_insert", E, [](Buf& b, int) {
    Noise(b, 0.0f, 0.1f, {.amp = 0.25f, .attack = 0.01f, .release = 0.03f, .f0 = 2500, .q = 1.5f});
    // Built like "jaguchi_insert", with the clank placed where the slide ends, but at 420 instead
    // of 1200, which suggests a heavier part.
    MetalClank(b, 0.1f, 420, 0.7f, 0.35f);
  });
}

}  // namespace mk::sound
