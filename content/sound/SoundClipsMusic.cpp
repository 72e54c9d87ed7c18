// Music: the rooms' loops, the background music of extra stage 3, and the
// fanfares and jingles of solved puzzles. All tunes are our own.
#include <cmath>
#include <initializer_list>

#include "content/sound/SoundParts.h"

namespace mk::sound {

namespace {
constexpr Loudness M = Loudness::Music, F = Loudness::Fanfare, E = Loudness::Effect;

void Chord(Buf& b, float t, float dur, std::initializer_list<int> notes, Inst inst, float amp) {
  for (int n : notes) Note(b, t, dur, n, inst, amp);
}

// Folds everything past the loop's length back onto its start, so tails of
// the last notes ring on into the first bar when the clip loops.
void WrapLoop(Buf& b, float len) {
  size_t n = b.Index(len);
  b.Extend(len);
  for (size_t i = n; i < b.s.size(); ++i) b.s[i - n] += b.s[i];
  b.s.resize(n);
}

// Jazz comping: short chord stabs on the off-beats of one bar of 8 steps.
void Comp(Buf& b, float t, float st, std::initializer_list<int> notes, float amp) {
  for (int k : {1, 3, 6}) Chord(b, t + st * static_cast<float>(k), st * 0.8f, notes, Inst::Organ, amp);
}

void Cymbal(Buf& b, float t, float dur, float amp) {
  Noise(b, t, dur, {.amp = amp, .attack = 0.002f, .decay = dur * 0.35f, .release = dur * 0.3f, .filter = Filter::High,
                    .f0 = 5000, .q = 0.6f});
}

void Roll(Buf& b, float t, float dur, float amp) {
  for (float x = 0; x < dur; x += 0.035f)
    Noise(b, t + x, 0.05f, {.amp = amp * (0.5f + 0.5f * x / dur), .attack = 0.001f, .decay = 0.015f, .release = 0.015f,
                            .f0 = 1800, .q = 0.7f});
}
}  // namespace

void AddMusicRecipes(std::vector<Recipe>& out) {
  Add(out, "music_second_room", M, [](Buf& b, int) {
    // A minor, unhurried: a marimba line over bass and a soft pad.
    const float st = 0.3f, bar = 8 * st;
    Melody(b, 0, st, "A4 C5 E5 C5 A4 C5 E5 G5  F5 - E5 D5 C5 - A4 .  G4 B4 D5 B4 G4 B4 D5 E5  C5 - B4 - A4 - . .",
           Inst::Marimba, 0.5f);
    Melody(b, 0, st, "A2 - - - E2 - - -  F2 - - - C3 - - -  G2 - - - D3 - - -  A2 - - - E2 - A2 -", Inst::Bass, 0.45f);
    Chord(b, 0 * bar, bar + 0.2f, {57, 60, 64}, Inst::Pad, 0.08f);
    Chord(b, 1 * bar, bar + 0.2f, {53, 57, 60}, Inst::Pad, 0.08f);
    Chord(b, 2 * bar, bar + 0.2f, {55, 59, 62}, Inst::Pad, 0.08f);
    Chord(b, 3 * bar, bar + 0.2f, {57, 60, 64}, Inst::Pad, 0.08f);
    Drums(b, 0, st, "h . h . h . h h  h . h . h . h h  h . h . h . h h  h . h . h . h .", 0.25f);
    WrapLoop(b, 4 * bar);
  }, 0, true);

  Add(out, "musicAfterClear", M, [](Buf& b, int) {
    // C major, bright: the room is solved.
    const float st = 0.25f;
    Melody(b, 0, st, "E5 G5 C6 G5 E5 G5 C6 D6  C6 - A5 - E5 - A5 -  F5 A5 C6 A5 F5 A5 C6 -  D6 - B5 - G5 - . .",
           Inst::Pluck, 0.45f);
    Melody(b, 0, st, "C3 - G2 - C3 - G2 -  A2 - E2 - A2 - E2 -  F2 - C3 - F2 - C3 -  G2 - D3 - G2 - B2 -", Inst::Bass, 0.45f);
    Melody(b, 0, st * 2, "E4 G4 E4 G4  C4 E4 C4 E4  A3 C4 A3 C4  B3 D4 B3 D4", Inst::Organ, 0.06f);
    Drums(b, 0, st, "k . h . s . h .  k . h . s . h h  k . h . s . h .  k . h . s . s s", 0.45f);
    WrapLoop(b, 32 * st);
  }, 0, true);

  Add(out, "music_base", M, [](Buf& b, int) {
    // Extra stage 2: a relaxed, jazzy walk (Dm7 G7 Cmaj7 A7).
    const float st = 0.333f, bar = 8 * st;
    Melody(b, 0, st, "D5 . F5 . A5 - G5 .  F5 . D5 . B4 - . .  E5 . G5 . B5 - A5 .  G5 - E5 - C#5 - . .", Inst::Bell, 0.3f);
    Melody(b, 0, st, "D2 - A2 - D3 - A2 -  G2 - D3 - G2 - B2 -  C3 - G2 - E2 - G2 -  A2 - E2 - C#3 - E2 -", Inst::Bass, 0.5f);
    Comp(b, 0 * bar, st, {53, 57, 60}, 0.06f);
    Comp(b, 1 * bar, st, {53, 59, 62}, 0.06f);
    Comp(b, 2 * bar, st, {52, 55, 59}, 0.06f);
    Comp(b, 3 * bar, st, {55, 61, 64}, 0.06f);
    Drums(b, 0, st, "k . h h k . h h  k . h h k . h h  k . h h k . h h  k . h h k . h h", 0.3f);
    WrapLoop(b, 4 * bar);
  }, 0, true);

  Add(out, "music_elevator_go_to_top", M, [](Buf& b, int) {
    // Going up: driving arpeggios (Em C D B).
    const float st = 0.2143f;
    Melody(b, 0, st,
           "E5 G5 B5 E6 B5 G5 E5 G5  C5 E5 G5 C6 G5 E5 C5 E5  D5 F#5 A5 D6 A5 F#5 D5 F#5  B4 D#5 F#5 B5 F#5 D#5 B4 D#5",
           Inst::Lead, 0.3f);
    Melody(b, 0, st,
           "E2 E2 E3 E2 E2 E2 E3 E2  C2 C2 C3 C2 C2 C2 C3 C2  D2 D2 D3 D2 D2 D2 D3 D2  B1 B1 B2 B1 B1 B1 B2 B1",
           Inst::Bass, 0.45f);
    Drums(b, 0, st, "k h s h k k s h  k h s h k k s h  k h s h k k s h  k h s h k s s s", 0.45f);
    WrapLoop(b, 32 * st);
  }, 0, true);

  Add(out, "wilhelmTellHorseRiding", M, [](Buf& b, int) {
    // The ride: a galloping tune in short-short-long steps, at full tilt.
    const float st = 0.1f;
    Melody(b, 0, st,
           "G4 G4 G4 - G4 G4 G4 - G4 G4 C5 - D5 - E5 -  G4 G4 G4 - G4 G4 G4 - G4 G4 E5 - C5 - G4 -  "
           "C5 C5 C5 - C5 C5 C5 - C5 C5 F5 - E5 - D5 -  G4 G4 G4 - B4 B4 B4 - D5 - C5 - B4 - G4 -",
           Inst::Brass, 0.35f);
    Melody(b, 0, st,
           "C3 - G2 - C3 - G2 - C3 - G2 - C3 - G2 -  C3 - G2 - C3 - G2 - C3 - G2 - C3 - G2 -  "
           "F2 - C3 - F2 - C3 - F2 - C3 - F2 - C3 -  G2 - D3 - G2 - D3 - G2 - D3 - G2 - B2 -",
           Inst::Bass, 0.45f);
    Drums(b, 0, st,
           "k . h h s . h h k . h h s . h h  k . h h s . h h k . h h s . h h  "
           "k . h h s . h h k . h h s . h h  k . h h s . h h k . s s s . s s",
           0.4f);
    WrapLoop(b, 64 * st);
  }, 0, true);

  Add(out, "goalBgm", M, [](Buf& b, int) {
    // The goal: warm and calm (F Dm Bb C).
    const float st = 0.3125f, bar = 8 * st;
    Melody(b, 0, st, "A5 - C6 - F5 - A5 -  D6 - C6 - A5 - F5 -  D5 - F5 - Bb5 - A5 -  G5 - - - C6 - - -", Inst::Bell, 0.3f);
    Melody(b, 0, st, "F2 - - - C3 - - -  D2 - - - A2 - - -  Bb1 - - - F2 - - -  C2 - - - G2 - - -", Inst::Bass, 0.45f);
    Chord(b, 0 * bar, bar + 0.2f, {53, 57, 60}, Inst::Pad, 0.08f);
    Chord(b, 1 * bar, bar + 0.2f, {50, 53, 57}, Inst::Pad, 0.08f);
    Chord(b, 2 * bar, bar + 0.2f, {46, 50, 53}, Inst::Pad, 0.08f);
    Chord(b, 3 * bar, bar + 0.2f, {48, 52, 55}, Inst::Pad, 0.08f);
    WrapLoop(b, 4 * bar);
  }, 0, true);

  Add(out, "seikai_many", F, [](Buf& b, int) {
    // The big "solved!": a brass call over a drum roll, then the chord.
    Roll(b, 0.0f, 0.45f, 0.25f);
    Melody(b, 0.0f, 0.12f, "G4 C5 E5 G5", Inst::Brass, 0.4f);
    Chord(b, 0.5f, 1.2f, {60, 64, 67, 72}, Inst::Brass, 0.25f);
    Drums(b, 0.5f, 0.1f, "k", 0.6f);
    Cymbal(b, 0.5f, 1.4f, 0.35f);
    Sparkle(b, 0.6f, 0.5f, 84, 5, 0.12f);
  });
  Add(out, "kigo_seikai", F, [](Buf& b, int) {
    Melody(b, 0.0f, 0.08f, "C6 E6 G6 C7", Inst::Bell, 0.35f);
    Chord(b, 0.34f, 0.8f, {72, 76, 79}, Inst::Bell, 0.2f);
  });
  Add(out, "branch_4_jingle_5", F, [](Buf& b, int) {
    Melody(b, 0.0f, 0.12f, "C5 E5 G5 E5 C6 - G5 C6 - -", Inst::Marimba, 0.5f);
    Chord(b, 0.72f, 0.8f, {72, 76, 79}, Inst::Bell, 0.15f);
  });
  Add(out, "zebra_jump_over_valley_prise", F, [](Buf& b, int) {
    Melody(b, 0.0f, 0.1f, "G4 C5 E5 G5 - E5 G5 - - -", Inst::Brass, 0.4f);
    Cymbal(b, 0.6f, 0.8f, 0.25f);
  });
  Add(out, "zebra_get_last_island_prise", F, [](Buf& b, int) {
    Melody(b, 0.0f, 0.12f, "G4 G4 G4 C5 - - G4 C5 E5 - - - G5 - - - -", Inst::Brass, 0.4f);
    Melody(b, 0.0f, 0.24f, "C3 . C3 . C3 . C3 - -", Inst::Bass, 0.35f);
    Roll(b, 0.96f, 0.48f, 0.25f);
    Chord(b, 1.44f, 1.0f, {60, 64, 67, 72}, Inst::Brass, 0.2f);
    Cymbal(b, 1.44f, 1.2f, 0.35f);
  });
  (void)E;
}

}  // namespace mk::sound
