// Building blocks of the synthesized sound bank: oscillators, filtered
// noise, struck modes, formant voices and a tiny note sequencer, all adding
// into one mono buffer. Every clip is made from these; nothing is sampled.
//
// Times are in seconds from the clip start, frequencies in Hz, amplitudes
// linear (the bank normalises each clip afterwards, so only the balance
// inside a clip matters).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace mk::sound {

/// Fixed-seed noise, its own per clip (never the game's random source).
struct Rng {
  uint32_t s = 0x9e3779b9u;
  explicit Rng(uint32_t seed = 1) : s(seed ? seed : 0x9e3779b9u) {}
  uint32_t Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  /// Uniform in [-1, 1].
  float Bi() { return static_cast<float>(static_cast<int32_t>(Next())) * (1.0f / 2147483648.0f); }
  /// Uniform in [a, b].
  float Range(float a, float b) { return a + (b - a) * (0.5f + 0.5f * Bi()); }
};

/// The buffer a clip is written into.
struct Buf {
  Buf(int rate, uint32_t seed) : rate(rate), rng(seed) {}
  int rate;
  Rng rng;
  std::vector<float> s;
  /// Makes the clip at least `seconds` long.
  void Extend(float seconds);
  size_t Index(float t) const;
};

/// Organ: three sine partials (1, 2, 3) in one oscillator.
enum class Wave { Sine, Triangle, Square, Saw, Pulse25, Organ };

/// A pitched tone. Envelope: linear attack, then exponential decay with time
/// constant `decay` (0 = hold), then a cosine release over `release`.
struct ToneSpec {
  float f0 = 440, f1 = 0;   ///< start and end frequency (f1 0 = no glide)
  Wave wave = Wave::Sine;
  float amp = 0.5f;
  float attack = 0.005f, decay = 0, release = 0.02f;
  float vibHz = 0, vibDepth = 0;  ///< vibrato rate and depth (fraction of f)
  float glideTime = 0;            ///< glide over this long (0 = whole tone)
  float lowpass = 0;              ///< one-pole lowpass cutoff (0 = none)
};
void Tone(Buf& b, float t0, float dur, const ToneSpec& t);

enum class Filter { None, Low, High, Band };
/// Noise through a state-variable filter whose cutoff glides f0 -> f1.
struct NoiseSpec {
  float amp = 0.5f;
  float attack = 0.002f, decay = 0, release = 0.02f;
  Filter filter = Filter::Band;
  float f0 = 1000, f1 = 0;  ///< cutoff start / end (f1 0 = fixed)
  float q = 1.0f;
  float flutterHz = 0, flutterDepth = 0;  ///< amplitude wobble (rattles, water)
};
void Noise(Buf& b, float t0, float dur, const NoiseSpec& n);

/// A struck body: decaying sine partials (ratios of `f`), plus a short noise
/// strike. Metal, glass, wood and bells differ in ratios and decays.
struct ModalSpec {
  float f = 440;
  std::vector<float> ratios{1.0f};
  std::vector<float> decays{0.3f};  ///< per partial (s), last repeats
  std::vector<float> amps{1.0f};    ///< per partial, last repeats
  float amp = 0.5f;
  float strike = 0.2f;  ///< level of the noise strike
  float strikeFreq = 3000;
};
void Modal(Buf& b, float t0, const ModalSpec& m);

/// Low body of an impact: a sine whose pitch falls f0 -> f1.
void Thump(Buf& b, float t0, float dur, float f0, float f1, float amp);
/// A very short bright tick.
void Tick(Buf& b, float t0, float amp, float freq = 3000, float len = 0.006f);

/// Two-operator FM tone (bells, chimes, electric piano).
struct FmSpec {
  float f = 440;
  float ratio = 1.4f;  ///< modulator / carrier
  float index = 2.0f, indexDecay = 0.3f;  ///< modulation index and its decay (s)
  float amp = 0.5f;
  float attack = 0.002f, decay = 0.5f, release = 0.05f;
};
void Fm(Buf& b, float t0, float dur, const FmSpec& s);

/// A voiced call: a glottal pulse whose pitch follows three points through
/// three formant bands that move from `fa` to `fb`. Cats, the elephant, the
/// zebra.
struct VoiceSpec {
  float p0 = 500, p1 = 700, p2 = 450;  ///< pitch at start, middle, end
  float peakAt = 0.35f;                 ///< where p1 falls (fraction)
  float fa[3] = {350, 2200, 3000};      ///< formants at the start
  float fb[3] = {800, 1300, 2600};      ///< formants at peakAt (mouth open)
  float fc[3] = {0, 0, 0};              ///< formants at the end (0: back to fa)
  float q = 6.0f;
  float amp = 0.5f;
  float attack = 0.04f, release = 0.12f;
  float vibHz = 5.5f, vibDepth = 0.02f;
  float breath = 0.08f;  ///< noise mixed into the source
  float buzz = 0;        ///< extra rasp (amplitude modulation at buzzHz)
  Wave source = Wave::Saw;
  float jitter = 0;      ///< random change of each period (stick-slip creaks)
  float buzzHz = 43;     ///< rate of the rasp (a whinny's trill uses its vibrato rate)
  float drive = 0;       ///< saturation after the formants (0 = none; 2..5 brassy, blaring)
};
void Voice(Buf& b, float t0, float dur, const VoiceSpec& v);

/// A train of sharp pulses ringing a few resonances: stick-slip friction
/// (hinge creaks, a screw in wood), stepper motors, ratchets. The pulse rate
/// follows `rate` (points spread evenly over the sound, linear between);
/// below about 40 pulses a second the pulses are heard one by one, above it
/// as a pitch.
struct PulseTrainSpec {
  std::vector<float> rate{100.0f};  ///< pulses per second along the sound
  float jitter = 0;                 ///< random change of each interval (fraction; more at slow rates)
  float accent = 0;                 ///< random level change of each pulse (0..1)
  std::vector<float> res{1000.0f};  ///< resonance frequencies (Hz)
  std::vector<float> ring{0.005f};  ///< their decay times (s), last repeats
  std::vector<float> gains{1.0f};   ///< their levels, last repeats
  float noise = 0;                  ///< friction noise fed to the resonances with the pulses
  float amp = 0.5f;
  float attack = 0.01f, release = 0.03f;
};
void PulseTrain(Buf& b, float t0, float dur, const PulseTrainSpec& p);

/// Instruments of the sequencer.
enum class Inst { Pluck, Bell, Bass, Pad, Lead, Organ, Brass, Marimba };
/// One note; `midi` 69 = A4.
void Note(Buf& b, float t0, float dur, int midi, Inst inst, float amp);
float MidiHz(float midi);

/// Plays a line of tokens, one per step: a note name ("C5", "F#4", "Bb3"),
/// "." (rest) or "-" (hold the previous note one more step).
void Melody(Buf& b, float t0, float step, const std::string& line, Inst inst, float amp, int transpose = 0);
/// Drum line over the same steps: "k" kick, "s" snare, "h" hat, "o" open hat,
/// "." rest.
void Drums(Buf& b, float t0, float step, const std::string& line, float amp);

/// Shapes a rhythm of short events: calls `fn(t)` at t0, t0 + gap, ...
template <class F>
void Repeat(float t0, float gap, int n, F fn) {
  for (int i = 0; i < n; ++i) fn(t0 + gap * static_cast<float>(i));
}

/// One cycle of sine, kSineTableSize + 1 entries (the last repeats the first).
inline constexpr int kSineTableSize = 4096;
extern const std::array<float, kSineTableSize + 1> kSineTable;

/// Fast table sine of a phase in turns (0..1 = one cycle); inline because it
/// sits in every inner loop.
inline float SinT(float turns) {
  turns -= static_cast<float>(static_cast<int>(turns));
  if (turns < 0) turns += 1.0f;
  float x = turns * static_cast<float>(kSineTableSize);
  int i = static_cast<int>(x);
  float f = x - static_cast<float>(i);
  const float a = kSineTable[static_cast<size_t>(i)], b = kSineTable[static_cast<size_t>(i) + 1];
  return a + (b - a) * f;
}

}  // namespace mk::sound
