/*
 * Builds sounds by adding samples into a growing mono buffer, with start times and lengths given
 * in seconds. Each basic generator first extends the buffer, then makes its own envelope and sums
 * its output onto what is already there, so parts can overlap and be laid down in any time order.
 * Struck, plucked and drum sounds are layered from those generators, and text lines of notes or
 * drum hits are turned into calls on them. The noise, the voice and the pulse trains draw from the
 * buffer's one random generator, so adding, removing or reordering such calls changes the random
 * details of what follows.
 */
#include "content/sound/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

namespace mk::sound {

namespace {

constexpr float kPi = 3.14159265358979f;

// sin(2 pi u) for u in [0, 1], by symmetry and a Taylor series (exact to
// float precision), so the table is made by the compiler.
constexpr double ConstSin2Pi(double u) {
  // Folds u into the first quarter turn, where the series converges fastest. The half-turn fold
  // has to come first: 0.75 becomes 0.25 with the sign flipped and gives -1.
  double s = 1.0;
  if (u > 0.5) u -= 0.5, s = -1.0;  // sin(x + pi) = -sin(x)
  if (u > 0.25) u = 0.5 - u;        // sin(pi - x) = sin(x)
  double x = 2.0 * 3.14159265358979323846 * u, term = x, sum = x;
  for (int n = 1; n < 14; ++n) {
    // Each round turns one odd power into the next: for n = 1, x is multiplied by -x*x / (2 * 3),
    // giving -x^3/3!.
    term *= -x * x / ((2.0 * n) * (2.0 * n + 1.0));
    sum += term;
  }
  return s * sum;
}

// Removes the step a naive saw or square makes at a wrap, so high notes do
// not alias into whistles.
inline float PolyBlep(float t, float dt) {
  // t is the phase in turns and dt the phase step per sample. The result climbs from 0 to 1 in the
  // last sample before a wrap and from -1 back to 0 in the first one after it; between those it is
  // 0. Callers keep dt below 0.5, so the two zones cannot overlap.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// Takes a phase from 0 up to 1. Forced inlining lets the switch fold away where the wave is a
// template constant, as in ToneRun; Voice picks its wave at run time.
inline __attribute__((always_inline)) float Osc(Wave w, float ph, float dt) {
  switch (w) {
    case Wave::Sine:
      return SinT(ph);
    case Wave::Triangle:
      return ph < 0.5f ? 4.0f * ph - 1.0f : 3.0f - 4.0f * ph;
    case Wave::Saw:
      // The saw drops from 1 to -1 at the wrap, so the correction is subtracted: both sides of the
      // jump are pulled to 0.
      return 2.0f * ph - 1.0f - PolyBlep(ph, dt);
    case Wave::Square: {
      float v = ph < 0.5f ? 1.0f : -1.0f;
      // The square rises at phase 0 and falls at 0.5. p2 is the phase shifted so that it wraps at
      // the falling edge, which is why its correction has the opposite sign.
      float p2 = ph + 0.5f;
      if (p2 >= 1.0f) p2 -= 1.0f;
      return v + PolyBlep(ph, dt) - PolyBlep(p2, dt);
    }
    case Wave::Organ:
      return 0.7f * SinT(ph) + 0.3f * SinT(2.0f * ph) + 0.15f * SinT(3.0f * ph);
    case Wave::Pulse25: {
      float v = ph < 0.25f ? 1.0f : -1.0f;
      // Shifted by 0.75 so that p2 wraps at phase 0.25, where this pulse falls.
      float p2 = ph + 0.75f;
      if (p2 >= 1.0f) p2 -= 1.0f;
      return v + PolyBlep(ph, dt) - PolyBlep(p2, dt) - 0.5f;
    }
  }
  return 0.0f;
}

// Attack, exponential decay and a cosine release, stepped per sample.
struct Env {
  // Attack and release last at least one sample, so At never divides by zero. The release is held
  // to about half the sound: 0.1 s at 22050 Hz is 2205 samples, so a 0.5 s release is cut to 1103.
  // A decay of 0 or less gives k = 1, a level that holds until the release.
  Env(int rate, float dur, float attack, float decay, float release)
      : n(static_cast<long>(dur * static_cast<float>(rate))),
        na(std::max(1L, static_cast<long>(attack * static_cast<float>(rate)))),
        nr(std::max(1L, std::min(n / 2 + 1, static_cast<long>(release * static_cast<float>(rate))))),
        k(decay > 0 ? std::exp(-1.0f / (decay * static_cast<float>(rate))) : 1.0f) {}
  // Lengths in samples: the whole sound, its attack and its release.
  long n, na, nr;
  float k;
  // Running decay level, changed by At. It makes an Env good for one sound only.
  float level = 1.0f;
  // Call once per sample with i rising from 0, since the decay advances on each call past the
  // attack, whatever i is. The decay starts only when the attack ramp is done.
  float At(long i) {
    float a;
    if (i < na) {
      a = static_cast<float>(i) / static_cast<float>(na);
    } else {
      level *= k;
      a = level;
    }
    long fromEnd = n - i;
    // The sine argument runs from 0.75 at the start of the release down to 0.25 at the end, so the
    // factor falls from 1 to 0 with no corner at either end.
    if (fromEnd < nr) a *= 0.5f - 0.5f * SinT(0.25f + 0.5f * static_cast<float>(fromEnd) / static_cast<float>(nr));
    return a;
  }
};

// Zero-delay state-variable filter; stays stable over the whole band.
struct Svf {
  // ic1 and ic2 are the filter's memory; the rest are coefficients from Set, which must run before
  // the first Run.
  float ic1 = 0, ic2 = 0, a1 = 0, a2 = 0, a3 = 0, k = 1;
  // Leaves ic1 and ic2 alone, so the cutoff can move during a sound without a click. The clamp
  // keeps the tangent away from its pole at half the sample rate, and the floor on q keeps k at 10
  // or less.
  void Set(float fc, float q, float rate) {
    fc = std::clamp(fc, 20.0f, 0.45f * rate);
    float g = std::tan(kPi * fc / rate);
    k = 1.0f / std::max(0.1f, q);
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  // Returns low, band, high through the pointers.
  void Run(float v0, float& lo, float& bp, float& hi) {
    // v1 and v2 are both solved from the old memory, so ic1 and ic2 may be updated only after
    // them. The outputs satisfy lo + k * bp + hi = input, and the band output peaks at a gain of
    // q, so a sharper band is also louder at its centre.
    float v3 = v0 - ic2;
    float v1 = a1 * ic1 + a2 * v3;
    float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0f * v1 - ic1;
    ic2 = 2.0f * v2 - ic2;
    lo = v2;
    bp = v1;
    hi = v0 - k * v1 - v2;
  }
};

inline float Lerp(float a, float b, float u) { return a + (b - a) * u; }
// Eases from 0 to 1 with zero slope at both ends, so Voice's glides start and stop without a kink.
inline float Smooth(float u) { return u * u * (3.0f - 2.0f * u); }
// Moves by equal ratios, as pitch is heard: halfway from 100 to 400 is 200, not 250. Both ends
// must be above zero.
inline float ExpLerp(float a, float b, float u) { return a * std::pow(b / a, u); }
// tanh's Pade form, flat beyond |x| = 3: a smooth saturation.
inline float SoftClip(float x) {
  // At x = 3 the formula gives 3 * 36 / 108 = 1 with zero slope, so the clamp joins it without a
  // corner.
  x = std::clamp(x, -3.0f, 3.0f);
  return x * (27.0f + x * x) / (27.0f + 9.0f * x * x);
}

}  // namespace

// Made by the compiler: no start-up work, and a fixed address for SinT.
constexpr std::array<float, kSineTableSize + 1> kSineTable = [] {
  std::array<float, kSineTableSize + 1> t{};
  // The loop includes kSineTableSize itself: the extra last entry is the sine of a full turn, so a
  // lookup that reads the entry after the last step need not wrap.
  for (int i = 0; i <= kSineTableSize; ++i)
    t[static_cast<size_t>(i)] = static_cast<float>(ConstSin2Pi(static_cast<double>(i) / kSineTableSize));
  return t;
}();

// Note 69 is 440 Hz and every 12 notes double it, so 81 gives 880 Hz.
float MidiHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

// Only ever grows the buffer, filling with silence. Growth may move the samples, so a pointer into
// s must be taken after this call, as the generators here do.
void Buf::Extend(float seconds) {
  size_t n = static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(rate)) + 1;
  if (s.size() < n) {
    if (s.capacity() < n) s.reserve(std::max(n, s.capacity() * 2));  // clips grow note by note
    s.resize(n, 0.0f);
  }
}

size_t Buf::Index(float t) const { return static_cast<size_t>(std::max(0.0f, t) * static_cast<float>(rate)); }

namespace {
// Per-sample constants worked out once by Tone: r is the pitch ratio applied each sample during
// the glide, lpA the low-pass coefficient, vinc the vibrato's phase step and inv one over the
// sample rate.
struct ToneState {
  float f, r, lpA, amp, vibDepth, vinc, inv;
  long glideN;
};

// The tone's inner loop, one copy per wave and option set, so the per-sample
// work carries no option tests.
template <Wave W, bool kVib, bool kGlide, bool kLp>
void ToneRun(float* out, Env& env, ToneState s) {
  float ph = 0, lp = 0, vph = 0, f = s.f;
  for (long i = 0; i < env.n; ++i) {
    // Vibrato bends this copy only; applied to f itself it would build up from sample to sample
    // and spoil the glide.
    float fi = f;
    if constexpr (kVib) {
      fi *= 1.0f + s.vibDepth * SinT(vph);
      vph += s.vinc;
    }
    // Capped below half a turn per sample, which keeps PolyBlep's zones apart and makes a single
    // subtraction enough to wrap the phase.
    float dt = std::min(0.49f, fi * s.inv);
    float x = Osc(W, ph, dt);
    ph += dt;
    if (ph >= 1.0f) ph -= 1.0f;
    if constexpr (kGlide) {
      // After glideN steps f has reached the target pitch and stays there for the rest of the
      // tone.
      if (i < s.glideN) f *= s.r;
    }
    if constexpr (kLp) {
      lp += s.lpA * (x - lp);
      x = lp;
    }
    out[i] += s.amp * env.At(i) * x;
  }
}

template <Wave W>
void ToneDispatch(float* out, Env& env, const ToneState& s, bool vib, bool glide, bool lp) {
  // One bit per option: a tone with glide and low-pass but no vibrato gives 2 + 1 = 3.
  const int k = (vib ? 4 : 0) | (glide ? 2 : 0) | (lp ? 1 : 0);
  switch (k) {
    case 0: return ToneRun<W, false, false, false>(out, env, s);
    case 1: return ToneRun<W, false, false, true>(out, env, s);
    case 2: return ToneRun<W, false, true, false>(out, env, s);
    case 3: return ToneRun<W, false, true, true>(out, env, s);
    case 4: return ToneRun<W, true, false, false>(out, env, s);
    case 5: return ToneRun<W, true, false, true>(out, env, s);
    case 6: return ToneRun<W, true, true, false>(out, env, s);
    default: return ToneRun<W, true, true, true>(out, env, s);
  }
}
}  // namespace

// Turns the spec into per-sample constants, then picks the loop built for its wave and options. A
// length of zero or less leaves the buffer untouched.
void Tone(Buf& b, float t0, float dur, const ToneSpec& t) {
  if (dur <= 0) return;
  b.Extend(t0 + dur);
  const float rate = static_cast<float>(b.rate);
  Env env(b.rate, dur, t.attack, t.decay, t.release);
  ToneState s{};
  s.f = t.f0;
  // Without a glide time the glide takes the whole tone.
  s.glideN = static_cast<long>((t.glideTime > 0 ? t.glideTime : dur) * rate);
  // An f1 of 0 means a steady pitch.
  bool glide = t.f1 > 0 && s.glideN > 0 && t.f1 != t.f0;
  // The glideN-th root of the whole ratio. The kick in Drums falls from 150 to 48 Hz in 0.11 s: at
  // 22050 Hz that is 2425 steps of about 0.99953.
  s.r = glide ? std::pow(t.f1 / t.f0, 1.0f / static_cast<float>(s.glideN)) : 1.0f;
  bool lp = t.lowpass > 0;
  s.lpA = lp ? 1.0f - std::exp(-2.0f * kPi * t.lowpass / rate) : 1.0f;
  s.amp = t.amp;
  s.vibDepth = t.vibDepth;
  s.vinc = t.vibHz / rate;
  s.inv = 1.0f / rate;
  bool vib = t.vibDepth > 0;
  // Extend covers t0 + dur, so the env.n samples from the start index fit.
  float* out = b.s.data() + b.Index(t0);
  switch (t.wave) {
    case Wave::Sine: return ToneDispatch<Wave::Sine>(out, env, s, vib, glide, lp);
    case Wave::Triangle: return ToneDispatch<Wave::Triangle>(out, env, s, vib, glide, lp);
    case Wave::Square: return ToneDispatch<Wave::Square>(out, env, s, vib, glide, lp);
    case Wave::Saw: return ToneDispatch<Wave::Saw>(out, env, s, vib, glide, lp);
    case Wave::Pulse25: return ToneDispatch<Wave::Pulse25>(out, env, s, vib, glide, lp);
    case Wave::Organ: return ToneDispatch<Wave::Organ>(out, env, s, vib, glide, lp);
  }
}

namespace {
// The noise loop, one copy per filter and option set (see ToneRun).
template <Filter F, bool kSweep, bool kFlutter>
void NoiseRun(float* out, Env& env, Rng& rng, const NoiseSpec& n, float rate) {
  Svf svf;
  float fc = n.f0;
  svf.Set(fc, n.q, rate);
  // The cutoff glides exponentially: one multiply per coefficient update.
  const float step = kSweep ? std::pow(n.f1 / n.f0, 16.0f / static_cast<float>(std::max(1L, env.n))) : 1.0f;
  float fph = 0, finc = n.flutterHz / rate;
  for (long i = 0; i < env.n; ++i) {
    if constexpr (kSweep) {
      // Set needs a tangent, so a sweep refreshes the filter only every 16 samples; the 16 in
      // step's exponent matches this, and the two must change together. Sample 0 is skipped
      // because the filter is already set for f0.
      if ((i & 15) == 0 && i > 0) {
        fc *= step;
        svf.Set(fc, n.q, rate);
      }
    }
    float x = rng.Bi(), y = x;
    if constexpr (F != Filter::None) {
      float lo, bp, hi;
      svf.Run(x, lo, bp, hi);
      y = F == Filter::Low ? lo : F == Filter::High ? hi : bp;
    }
    float a = n.amp * env.At(i);
    if constexpr (kFlutter) {
      // The gain swings between 1 and 1 - flutterDepth: a depth of 0.6 dips to 0.4.
      a *= 1.0f - n.flutterDepth * (0.5f + 0.5f * SinT(fph));
      fph += finc;
    }
    out[i] += a * y;
  }
}

template <Filter F>
void NoiseDispatch(float* out, Env& env, Rng& rng, const NoiseSpec& n, float rate) {
  // An f1 of 0, or equal to f0, means a fixed cutoff.
  bool sweep = n.f1 > 0 && n.f1 != n.f0, flutter = n.flutterDepth > 0;
  if (sweep && flutter) return NoiseRun<F, true, true>(out, env, rng, n, rate);
  if (sweep) return NoiseRun<F, true, false>(out, env, rng, n, rate);
  if (flutter) return NoiseRun<F, false, true>(out, env, rng, n, rate);
  NoiseRun<F, false, false>(out, env, rng, n, rate);
}
}  // namespace

void Noise(Buf& b, float t0, float dur, const NoiseSpec& n) {
  if (dur <= 0) return;
  b.Extend(t0 + dur);
  const float rate = static_cast<float>(b.rate);
  Env env(b.rate, dur, n.attack, n.decay, n.release);
  float* out = b.s.data() + b.Index(t0);  // Extend covers the env.n samples
  switch (n.filter) {
    case Filter::None: return NoiseDispatch<Filter::None>(out, env, b.rng, n, rate);
    case Filter::Low: return NoiseDispatch<Filter::Low>(out, env, b.rng, n, rate);
    case Filter::High: return NoiseDispatch<Filter::High>(out, env, b.rng, n, rate);
    case Filter::Band: return NoiseDispatch<Filter::Band>(out, env, b.rng, n, rate);
  }
}

// Sums one decaying sine per ratio, then adds a short noise burst for the strike. When decays or
// amps is shorter than ratios its last value serves the remaining partials, so neither may be
// empty if there are ratios.
void Modal(Buf& b, float t0, const ModalSpec& m) {
  float longest = 0;
  for (size_t p = 0; p < m.ratios.size(); ++p) {
    float d = p < m.decays.size() ? m.decays[p] : m.decays.back();
    longest = std::max(longest, d);
  }
  // Partials are rendered down to -40 dB; the bank's end fade takes the rest.
  constexpr float kTail = 4.6f;
  float dur = std::min(6.0f, longest * kTail + 0.01f);
  b.Extend(t0 + dur);
  const float rate = static_cast<float>(b.rate);
  size_t start = b.Index(t0);
  long n = static_cast<long>(dur * rate);
  for (size_t p = 0; p < m.ratios.size(); ++p) {
    float d = p < m.decays.size() ? m.decays[p] : m.decays.back();
    float a = (p < m.amps.size() ? m.amps[p] : m.amps.back()) * m.amp;
    float f = m.f * m.ratios[p];
    // Partials too near half the sample rate are dropped, as they would alias. At 22050 Hz the
    // limit is 9922.5 Hz, so the marimba's 9.2 partial vanishes for notes above about 1078 Hz.
    if (f >= 0.45f * rate) continue;
    // A decaying phasor: one complex multiply a sample gives the sine and
    // its decay together.
    float k = std::exp(-1.0f / (d * rate));
    double w = 2.0 * 3.14159265358979 * f / rate;
    float cr = k * static_cast<float>(std::cos(w)), ci = k * static_cast<float>(std::sin(w));
    // The phasor starts on the real axis and the imaginary part is what gets written, so each
    // partial begins at zero, as a sine.
    float zr = a, zi = 0;
    // Each partial stops after its own decay, so short ones cost little under a long one. The
    // first 1.5 ms fade in, and the last 64 samples fade out to hide the step of about 1% left at
    // the cut.
    long np = std::min(n, static_cast<long>(d * kTail * rate));
    long na = std::min(np, static_cast<long>(0.0015f * rate)), nt = std::max(na, np - 64);
    float* out = b.s.data() + start;
    long i = 0;
    for (; i < na; ++i) {
      out[i] += zi * (static_cast<float>(i) / static_cast<float>(na));
      // Held in r because the next line still needs the old zr.
      float r = zr * cr - zi * ci;
      zi = zr * ci + zi * cr;
      zr = r;
    }
    for (; i < nt; ++i) {
      out[i] += zi;
      float r = zr * cr - zi * ci;
      zi = zr * ci + zi * cr;
      zr = r;
    }
    for (; i < np; ++i) {
      out[i] += zi * (static_cast<float>(np - i) / 64.0f);
      float r = zr * cr - zi * ci;
      zi = zr * ci + zi * cr;
      zr = r;
    }
  }
  if (m.strike > 0)
    Noise(b, t0, 0.012f,
          {.amp = m.amp * m.strike, .attack = 0.0005f, .decay = 0.003f, .release = 0.004f, .f0 = m.strikeFreq, .q = 1.2f});
}

// The pitch drops during the first half and then holds at f1 while the sound dies away.
void Thump(Buf& b, float t0, float dur, float f0, float f1, float amp) {
  Tone(b, t0, dur, {.f0 = f0, .f1 = f1, .amp = amp, .attack = 0.002f, .decay = dur * 0.3f, .release = dur * 0.3f,
                    .glideTime = dur * 0.5f});
}

void Tick(Buf& b, float t0, float amp, float freq, float len) {
  Noise(b, t0, len, {.amp = amp, .attack = 0.0004f, .decay = len * 0.3f, .release = len * 0.4f, .f0 = freq, .q = 1.5f});
}

// A sine whose phase is pushed about by a second sine at ratio times its frequency. The push
// shrinks with indexDecay, so the sound starts bright and settles towards a plain sine.
void Fm(Buf& b, float t0, float dur, const FmSpec& s) {
  if (dur <= 0) return;
  b.Extend(t0 + dur);
  const float rate = static_cast<float>(b.rate);
  size_t start = b.Index(t0);
  Env env(b.rate, dur, s.attack, s.decay, s.release);
  float cph = 0, mph = 0, cinc = s.f / rate, minc = s.f * s.ratio / rate;
  float idx = s.index, ik = s.indexDecay > 0 ? std::exp(-1.0f / (s.indexDecay * rate)) : 1.0f;
  for (long i = 0; i < env.n && start + static_cast<size_t>(i) < b.s.size(); ++i) {
    float mod = idx * SinT(mph);
    // 0.159155 is 1 / (2 pi), turning the index from radians into turns: an index of 2.2 moves the
    // phase by up to 0.35 of a turn.
    b.s[start + static_cast<size_t>(i)] += s.amp * env.At(i) * SinT(cph + mod * 0.159155f);
    cph += cinc;
    mph += minc;
    if (cph >= 1.0f) cph -= 1.0f;
    if (mph >= 1.0f) mph -= 1.0f;
    idx *= ik;
  }
}

// Sends a buzzing source plus breath noise through three parallel band filters. Pitch and filter
// centres move from the first set to the second at peakAt, then on to the third.
void Voice(Buf& b, float t0, float dur, const VoiceSpec& v) {
  if (dur <= 0) return;
  b.Extend(t0 + dur);
  const float rate = static_cast<float>(b.rate);
  size_t start = b.Index(t0);
  Env env(b.rate, dur, v.attack, 0, v.release);
  Svf f[3];
  const float gains[3] = {1.0f, 0.55f, 0.25f};
  float ph = 0, vph = 0, vinc = v.vibHz / rate, bph = 0, binc = v.buzzHz / rate;
  // Scales the clipped signal so that an input of 1 still comes out as 1, whatever the drive.
  const float driveNorm = v.drive > 0 ? 1.0f / SoftClip(v.drive) : 1.0f;
  float pitch = v.p0, fr[3] = {v.fa[0], v.fa[1], v.fa[2]}, jit = 1.0f;
  for (long i = 0; i < env.n && start + static_cast<size_t>(i) < b.s.size(); ++i) {
    // Glides and filters are refreshed every 64 samples, about 3 ms at 22050 Hz. Sample 0 is
    // included, which gives the filters their first coefficients.
    if ((i & 63) == 0) {
      float u = static_cast<float>(i) / static_cast<float>(env.n);
      // Kept off 0 and 1 so neither half of the glide has zero length to divide by.
      float pk = std::clamp(v.peakAt, 0.05f, 0.95f);
      if (u < pk) {
        float w = Smooth(u / pk);
        pitch = ExpLerp(v.p0, v.p1, w);
        for (int k = 0; k < 3; ++k) fr[k] = Lerp(v.fa[k], v.fb[k], w);
      } else {
        float w = Smooth((u - pk) / (1.0f - pk));
        pitch = ExpLerp(v.p1, v.p2, w);
        // A third centre of 0 or less means going back to the first one.
        for (int k = 0; k < 3; ++k) fr[k] = Lerp(v.fb[k], v.fc[k] > 0 ? v.fc[k] : v.fa[k], w);
      }
      for (int k = 0; k < 3; ++k) f[k].Set(fr[k], v.q, rate);
    }
    float p = pitch * jit * (1.0f + v.vibDepth * SinT(vph));
    vph += vinc;
    float dt = std::min(0.49f, p / rate);
    float src = Osc(v.source, ph, dt) + v.breath * b.rng.Bi() * 2.0f;
    ph += dt;
    if (ph >= 1.0f) {
      ph -= 1.0f;
      // The random pitch offset changes only at a wrap, so each cycle keeps one pitch and cycles
      // differ from one another.
      if (v.jitter > 0) jit = 1.0f + v.jitter * b.rng.Bi();
    }
    float y = 0, lo, bp, hi;
    for (int k = 0; k < 3; ++k) {
      f[k].Run(src, lo, bp, hi);
      y += gains[k] * bp;
    }
    if (v.buzz > 0) {
      // This tremolo comes before the drive, so the loud parts of each swing are saturated more
      // than the quiet ones.
      y *= 1.0f - v.buzz * (0.5f + 0.5f * SinT(bph));
      bph += binc;
    }
    if (v.drive > 0) y = SoftClip(v.drive * y) * driveNorm;
    b.s[start + static_cast<size_t>(i)] += v.amp * env.At(i) * y;
  }
}

// Fires single-sample pulses at a varying rate into a bank of ringing resonators. Nothing is drawn
// without rates or resonances; ring and gains reuse their last value when shorter than res.
void PulseTrain(Buf& b, float t0, float dur, const PulseTrainSpec& p) {
  if (dur <= 0 || p.rate.empty() || p.res.empty()) return;
  b.Extend(t0 + dur);
  const float rate = static_cast<float>(b.rate);
  size_t start = b.Index(t0);
  Env env(b.rate, dur, p.attack, 0, p.release);
  // Two-pole resonators; the input is scaled by sin(w) so each rings at
  // about its gain after a unit pulse.
  struct Res {
    float c1, c2, in, y1 = 0, y2 = 0;
  };
  std::vector<Res> res;
  for (size_t k = 0; k < p.res.size(); ++k) {
    float f = p.res[k];
    if (f <= 0 || f >= 0.45f * rate) continue;
    // k still counts the skipped resonances, so ring times and gains stay with the entries they
    // were given for.
    float d = k < p.ring.size() ? p.ring[k] : p.ring.back();
    float g = k < p.gains.size() ? p.gains[k] : p.gains.back();
    float r = std::exp(-1.0f / (std::max(0.0005f, d) * rate));
    float w = 2.0f * kPi * f / rate;
    res.push_back({2.0f * r * std::cos(w), r * r, g * std::sin(w)});
  }
  const size_t last = p.rate.size() - 1;
  float ph = 1.0f, stretch = 1.0f, pulseEnv = 0;  // the first pulse comes at once
  for (long i = 0; i < env.n && start + static_cast<size_t>(i) < b.s.size(); ++i) {
    // The rates are points spread evenly over the sound. With Creak's eight points, halfway gives
    // u = 3.5, the mean of 1.1p and 0.75p: 0.925p.
    float u = static_cast<float>(i) / static_cast<float>(env.n) * static_cast<float>(last);
    size_t k = std::min(last, static_cast<size_t>(u));
    float pr = k < last ? Lerp(p.rate[k], p.rate[k + 1], u - static_cast<float>(k)) : p.rate[last];
    ph += pr * stretch / rate;
    float x = 0;
    if (ph >= 1.0f) {
      ph -= std::floor(ph);
      x = 1.0f - p.accent * (0.5f + 0.5f * b.rng.Bi());
      pulseEnv = x;
      // Slow trains are the more uneven: single catches, not a tone.
      float slow = 40.0f / std::max(1.0f, pr);
      // With jitter 0.02, 40 pulses a second gives 0.02 * 9 = 0.18, while 160 gives only 0.02 *
      // 1.5 = 0.03.
      float j = p.jitter * (1.0f + std::min(8.0f, 8.0f * slow * slow));
      // Holds until the next pulse, so one draw sets a whole gap. The floor of 0.2 keeps the phase
      // from running more than five times too fast.
      if (p.jitter > 0) stretch = 1.0f / std::max(0.2f, 1.0f + j * b.rng.Bi());
    }
    if (p.noise > 0) {
      // Friction noise rides on the pulses, dying between them.
      x += p.noise * pulseEnv * b.rng.Bi();
      pulseEnv *= 0.9f;  // a burst of half a millisecond
    }
    float y = 0;
    for (Res& r : res) {
      float v = r.in * x + r.c1 * r.y1 - r.c2 * r.y2;
      r.y2 = r.y1;
      r.y1 = v;
      y += v;
    }
    b.s[start + static_cast<size_t>(i)] += p.amp * env.At(i) * y;
  }
}

void Note(Buf& b, float t0, float dur, int midi, Inst inst, float amp) {
  float f = MidiHz(static_cast<float>(midi));
  switch (inst) {
    case Inst::Pluck:
      // The triangle is the ringing string; the short, filtered saw below adds the bite of the
      // pluck.
      Tone(b, t0, dur + 0.05f, {.f0 = f, .wave = Wave::Triangle, .amp = amp, .attack = 0.003f, .decay = 0.35f, .release = 0.05f});
      Tone(b, t0, std::min(dur, 0.3f), {.f0 = f, .wave = Wave::Saw, .amp = amp * 0.3f, .attack = 0.002f, .decay = 0.07f,
                                        .release = 0.03f, .lowpass = 2500});
      break;
    case Inst::Bell:
      // Held for at least 0.6 s, so quick bell notes ring over the ones after them.
      Fm(b, t0, std::max(dur, 0.6f), {.f = f, .ratio = 3.5f, .index = 2.2f, .indexDecay = 0.25f, .amp = amp, .decay = 0.5f});
      break;
    case Inst::Bass:
      Tone(b, t0, dur, {.f0 = f, .wave = Wave::Triangle, .amp = amp, .attack = 0.006f, .decay = 0.6f, .release = 0.04f});
      Tone(b, t0, dur, {.f0 = f, .wave = Wave::Saw, .amp = amp * 0.25f, .attack = 0.006f, .decay = 0.2f, .release = 0.04f,
                        .lowpass = 600});
      break;
    case Inst::Pad:
      // One soft saw: under the other parts a detuned pair is not heard.
      Tone(b, t0, dur, {.f0 = f, .wave = Wave::Saw, .amp = amp, .attack = 0.12f, .release = 0.15f, .lowpass = 1200});
      break;
    case Inst::Lead:
      Tone(b, t0, dur, {.f0 = f, .wave = Wave::Square, .amp = amp * 0.6f, .attack = 0.01f, .decay = 1.2f, .release = 0.04f,
                        .vibHz = 5.5f, .vibDepth = 0.006f, .lowpass = 3000});
      break;
    case Inst::Organ:
      Tone(b, t0, dur, {.f0 = f, .wave = Wave::Organ, .amp = amp * 1.4f, .attack = 0.01f, .release = 0.04f});
      break;
    case Inst::Brass:
      // Starts 1% flat and slides up to pitch in 40 ms, like a blown attack.
      Tone(b, t0, dur, {.f0 = f * 0.99f, .f1 = f, .wave = Wave::Saw, .amp = amp * 0.7f, .attack = 0.03f, .decay = 1.5f,
                        .release = 0.05f, .vibHz = 5.0f, .vibDepth = 0.004f, .glideTime = 0.04f, .lowpass = 2200});
      break;
    // Only the lowest partial's decay follows the length: 0.1 s gives 0.05 + 0.05 = 0.1, and from
    // 0.4 s on it stays at 0.25.
    case Inst::Marimba:
      // Short notes are struck near the bar's edge and ring less.
      Modal(b, t0, {.f = f, .ratios = {1.0f, 3.93f, 9.2f}, .decays = {std::min(0.25f, 0.05f + 0.5f * dur), 0.06f, 0.022f},
                    .amps = {1.0f, 0.35f, 0.12f}, .amp = amp, .strike = 0.1f, .strikeFreq = 2000});
      break;
  }
}

namespace {
// Returns a MIDI number, or -1 for anything that does not start with a letter A to G or has no
// octave, which covers rests and "-" holds.
int ParseNote(const std::string& tok) {
  static const int semis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (tok.empty() || tok[0] < 'A' || tok[0] > 'G') return -1;
  int n = semis[tok[0] - 'A'];
  size_t i = 1;
  if (i < tok.size() && tok[i] == '#') n += 1, ++i;
  else if (i < tok.size() && tok[i] == 'b') n -= 1, ++i;
  if (i >= tok.size()) return -1;
  int oct = std::atoi(tok.c_str() + i);
  // C4 gives 12 * 5 + 0 = 60 and A4 gives 69. The accidental is added after the octave is chosen,
  // so Cb4 is 59, just below C4.
  return 12 * (oct + 1) + n;
}
}  // namespace

// Each token takes one step of time, and a "-" lengthens the note before it. At a step of 0.25 s,
// "C4 - E4" on a detached instrument plays C4 for 0.46 s and starts E4 at 0.5 s.
void Melody(Buf& b, float t0, float step, const std::string& line, Inst inst, float amp, int transpose) {
  std::istringstream in(line);
  std::vector<std::string> toks;
  for (std::string t; in >> t;) toks.push_back(t);
  for (size_t i = 0; i < toks.size(); ++i) {
    int midi = ParseNote(toks[i]);
    // Holds were already counted by the note before them. They and rests still use up their step,
    // since start times come from the token index.
    if (midi < 0) continue;
    size_t len = 1;
    while (i + len < toks.size() && toks[i + len] == "-") ++len;
    // Sustained parts play legato, overlapping the next note by its release,
    // so a line (and a loop's wrap) never drops out between notes; the
    // others are detached a little.
    bool legato = inst == Inst::Bass || inst == Inst::Pad || inst == Inst::Organ;
    float gate = legato ? step * static_cast<float>(len) + 0.04f : step * static_cast<float>(len) * 0.92f;
    Note(b, t0 + step * static_cast<float>(i), gate, midi + transpose, inst, amp);
  }
}

void Drums(Buf& b, float t0, float step, const std::string& line, float amp) {
  float t = t0;
  for (char c : line) {
    // Spaces only group the pattern for reading and take no time; any other unknown character is a
    // silent step.
    if (c == ' ') continue;
    switch (c) {
      case 'k':
        Thump(b, t, 0.22f, 150, 48, amp);
        Tick(b, t, amp * 0.25f, 2500, 0.004f);
        break;
      case 's':
        // The noise is the rattle of the snare, and the short falling tone below it the drum's
        // body.
        Noise(b, t, 0.16f, {.amp = amp * 0.8f, .attack = 0.001f, .decay = 0.05f, .release = 0.05f, .f0 = 2000, .q = 0.7f});
        Tone(b, t, 0.08f, {.f0 = 200, .f1 = 160, .wave = Wave::Triangle, .amp = amp * 0.4f, .attack = 0.001f, .decay = 0.03f});
        break;
      case 'h':
        Noise(b, t, 0.04f, {.amp = amp * 0.35f, .attack = 0.0005f, .decay = 0.012f, .release = 0.01f, .filter = Filter::High,
                            .f0 = 7000, .q = 0.8f});
        break;
      case 'o':
        Noise(b, t, 0.18f, {.amp = amp * 0.3f, .attack = 0.0005f, .decay = 0.07f, .release = 0.04f, .filter = Filter::High,
                            .f0 = 6500, .q = 0.8f});
        break;
      default:
        break;
    }
    t += step;
  }
}

}  // namespace mk::sound
