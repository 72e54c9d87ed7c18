/*
 * Turns play requests from sources into log entries and mixer voices, and sums those voices into a
 * stereo buffer. A source reaches its voices only through its instance id, so no voice points back
 * to a source. Stopping a source just marks its voices; later Mix calls fade them out and remove
 * them. The mixer's mutex guards the voice list and the limiter gain, because a backend may call
 * Mix on its own thread while game code starts and stops sounds.
 */
#include "platform/engine/Audio.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"

namespace mk {

namespace {
std::vector<AudioEvent>& Log() {
  static std::vector<AudioEvent> log;
  return log;
}
}  // namespace

namespace AudioLog {
const std::vector<AudioEvent>& events() { return Log(); }
void Clear() { Log().clear(); }
void Record(AudioEvent e) {
  // The check comes before the append, so the log peaks at 100001 entries; the next record then
  // drops the oldest 50000.
  if (Log().size() > 100000) Log().erase(Log().begin(), Log().begin() + 50000);  // bounded in long runs
  Log().push_back(std::move(e));
}
// A Play() without a clip is logged under an empty name, so the result can hold empty strings.
std::vector<std::string> PlayedClips() {
  std::vector<std::string> out;
  for (auto& e : Log())
    if (e.kind != AudioEvent::Kind::Stop) out.push_back(e.clip);
  return out;
}
}  // namespace AudioLog

AudioSource::~AudioSource() { Mixer::Instance().StopSource(GetInstanceID()); }

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

// Silences the source as Stop() does, but leaves no entry in the log.
void AudioSource::OnDisable() {
  playing_ = false;
  Mixer::Instance().StopSource(GetInstanceID());
}

void AudioSource::SetVolume(float v) {
  volume_ = Mathf::Clamp01(v);
  Mixer::Instance().SetSourceVolume(GetInstanceID(), volume_);
}

// Logs before the clip and mute checks, so calls that make no sound are recorded too. A muted
// source still sets its play state, so isPlaying() can be true with no voice in the mixer.
void AudioSource::Play() {
  AudioLog::Record({AudioEvent::Kind::Play, Time::frameCount(), Time::time(), gameObject() ? name() : "",
                    clip ? clip->name : "", volume_, loop});
  if (!clip) return;
  playing_ = true;
  playStart_ = Time::time();
  if (!mute) Mixer::Instance().StartVoice(GetInstanceID(), clip, volume_, loop, true);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float scale) {
  AudioLog::Record({AudioEvent::Kind::OneShot, Time::frameCount(), Time::time(), gameObject() ? name() : "",
                    c ? c->name : "", volume_ * scale, false});
  if (!c || mute) return;
  Mixer::Instance().StartVoice(GetInstanceID(), c, volume_ * scale, false, false);
}

void AudioSource::Stop() {
  AudioLog::Record({AudioEvent::Kind::Stop, Time::frameCount(), Time::time(), gameObject() ? name() : "",
                    clip ? clip->name : "", volume_, loop});
  playing_ = false;
  Mixer::Instance().StopSource(GetInstanceID());
}

// Judged by the game clock, not by the mixer, so the answer does not depend on a backend pulling
// audio.
bool AudioSource::isPlaying() const {
  if (!playing_ || !clip) return false;
  if (loop) return true;
  return Time::time() - playStart_ < clip->length() / std::max(0.01f, pitch);
}

// ---------------------------------------------------------------- mixer

Mixer& Mixer::Instance() {
  static Mixer m;
  return m;
}

void Mixer::SetOutputRate(int rate) {
  std::lock_guard l(mutex_);
  rate_ = rate > 0 ? rate : 44100;
}

void Mixer::StartVoice(uint64_t source, std::shared_ptr<AudioClip> clip, float volume, bool loop, bool exclusive) {
  // An empty clip must stay out: Mix would wrap a looping one by a length of zero.
  if (!clip || clip->frames() == 0) return;
  std::lock_guard l(mutex_);
  if (exclusive) {
    // Play() replaces the source's main voice; one-shots keep sounding.
    for (auto& v : voices_)
      if (v.source == source && v.scale < 0) v.stopping = true;
  }
  if (voices_.size() >= 64) voices_.erase(voices_.begin());  // drop the oldest
  // The sign of scale tells the main voice (-1) from a one-shot (1); the audible level is in
  // volume alone.
  voices_.push_back({source, std::move(clip), 0.0, volume, exclusive ? -1.0f : 1.0f, loop});
}

// The voice shares ownership of its clip, so the fade can finish after the source is destroyed.
void Mixer::StopSource(uint64_t source) {
  std::lock_guard l(mutex_);
  for (auto& v : voices_)
    if (v.source == source) v.stopping = true;
}

// Reaches the main voice only; a one-shot keeps the volume worked out when it started.
void Mixer::SetSourceVolume(uint64_t source, float volume) {
  std::lock_guard l(mutex_);
  for (auto& v : voices_)
    if (v.source == source && v.scale < 0 && !v.stopping) v.volume = volume;
}

void Mixer::StopAll() {
  std::lock_guard l(mutex_);
  voices_.clear();
  limiterGain_ = 1.0f;
}

size_t Mixer::activeVoices() const {
  std::lock_guard l(mutex_);
  return static_cast<size_t>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.stopping; }));
}

void Mixer::Mix(float* out, size_t frames) {
  std::fill(out, out + frames * 2, 0.0f);
  std::lock_guard l(mutex_);
  // A voice starts over 1 ms and a stopped one fades over 5 ms: a wave cut
  // mid-swing is heard as a click.
  const float rise = 1.0f / (0.001f * static_cast<float>(rate_));
  const float fall = 1.0f / (0.005f * static_cast<float>(rate_));
  for (auto& v : voices_) {
    const AudioClip& c = *v.clip;
    // Converts sample rates: a 22050 Hz clip at 44100 Hz output advances 0.5 clip frames per
    // output frame, so every second output frame is interpolated.
    double step = static_cast<double>(c.sampleRate) / rate_;
    size_t n = c.frames();
    for (size_t i = 0; i < frames; ++i) {
      if (v.pos >= static_cast<double>(n)) {
        if (!v.loop) break;
        // Keeps the overshoot so the loop stays in time: position 100.5 in a 100-frame clip
        // becomes 0.5, not 0.
        v.pos = std::fmod(v.pos, static_cast<double>(n));
      }
      v.envelope = v.stopping ? std::max(0.0f, v.envelope - fall) : std::min(1.0f, v.envelope + rise);
      if (v.stopping && v.envelope <= 0) break;
      float gain = v.volume * masterVolume * v.envelope;
      size_t i0 = static_cast<size_t>(v.pos);
      // The last frame blends towards frame 0 when looping, for a seamless join; otherwise it
      // blends with itself, which avoids reading past the end.
      size_t i1 = i0 + 1 < n ? i0 + 1 : (v.loop ? 0 : i0);
      float f = static_cast<float>(v.pos - static_cast<double>(i0));
      float l0, r0, l1, r1;
      if (c.channels >= 2) {
        l0 = c.samples[i0 * 2]; r0 = c.samples[i0 * 2 + 1];
        l1 = c.samples[i1 * 2]; r1 = c.samples[i1 * 2 + 1];
      } else {
        l0 = r0 = c.samples[i0];
        l1 = r1 = c.samples[i1];
      }
      out[i * 2] += (l0 + (l1 - l0) * f) * gain;
      out[i * 2 + 1] += (r0 + (r1 - r0) * f) * gain;
      v.pos += step;
    }
  }
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [](const Voice& v) {
                                 return (v.stopping && v.envelope <= 0) ||
                                        (!v.loop && v.pos >= static_cast<double>(v.clip->frames()));
                               }),
                voices_.end());
  // A limiter rather than a clipper: when the voices sum above full scale the
  // block's gain ramps down to fit (no distorted, squared-off peaks), and it
  // recovers over about a third of a second. The soft knee after it only
  // catches what a ramp cannot.
  float peak = 0;
  for (size_t i = 0; i < frames * 2; ++i) peak = std::max(peak, std::fabs(out[i]));
  // A peak of 1.9 gives 0.95 / 1.9 = 0.5. Coming from full gain, 1 * 1.9 exceeds 1, so the whole
  // block is then played at 0.5 instead of ramping.
  float target = peak > 0.95f ? 0.95f / peak : 1.0f;
  float from = limiterGain_;
  // A lower target is taken in full, a higher one approached gradually: from 0.5, a block of 441
  // frames at 44100 Hz recovers 0.5 * 441 / 13230, reaching about 0.517.
  float to = target < from ? target : std::min(target, from + (1.0f - from) * std::min(1.0f, static_cast<float>(frames) / (0.3f * static_cast<float>(rate_))));
  // Ramp across the block; a steep drop lands before the block's peak by
  // starting at the lower gain when the sum would otherwise overshoot.
  if (to < from && from * peak > 1.0f) from = to;
  for (size_t i = 0; i < frames; ++i) {
    float g = frames > 1 ? from + (to - from) * static_cast<float>(i) / static_cast<float>(frames - 1) : to;
    for (int c = 0; c < 2; ++c) {
      float s = out[i * 2 + c] * g;
      float a = std::fabs(s);
      // Levels up to 0.8 pass unchanged; above that tanh bends them towards 1, so 1.0 comes out
      // near 0.95.
      if (a > 0.8f) s = std::copysign(0.8f + 0.2f * std::tanh((a - 0.8f) / 0.2f), s);
      out[i * 2 + c] = s;
    }
  }
  // The next block's ramp starts here, which avoids a jump in gain between blocks.
  limiterGain_ = to;
}

}  // namespace mk
