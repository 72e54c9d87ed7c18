// Audio as engine data: clips, sources, and our own mixer.
//
// Sources record every play in the engine's AudioLog (tests read it) and hand
// voices to the Mixer. The mixer only fills a float buffer; a backend (SDL's
// audio callback, later a browser's) pulls from it on its own thread.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/Object.h"

namespace mk {

/// PCM sound: interleaved float samples in [-1, 1].
class AudioClip {
 public:
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  std::vector<float> samples;
  /// Frames (samples per channel).
  size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  /// Seconds.
  float length() const { return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0; }
};

/// Plays clips on its object.
class AudioSource : public Behaviour {
 public:
  ~AudioSource() override;
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool playOnAwake = false;
  float pitch = 1.0f;
  bool mute = false;

  float volume() const { return volume_; }
  void SetVolume(float v);
  /// Plays `clip` from the start (replacing what this source plays).
  void Play();
  /// Plays `c` once on top of whatever plays, scaled by volumeScale.
  void PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1.0f);
  void Stop();
  /// True while the clip started by Play() is still sounding (by game time).
  bool isPlaying() const;

  void Awake() override;
  void OnDisable() override;

 private:
  float volume_ = 1.0f;
  bool playing_ = false;
  float playStart_ = 0;
};

/// One entry of the record of what was heard.
struct AudioEvent {
  enum class Kind { Play, OneShot, Stop };
  Kind kind;
  long frame;
  float time;
  std::string source;  ///< the source object's name
  std::string clip;    ///< the clip's name ("" when none was set)
  float volume;        ///< effective volume (source volume x scale)
  bool loop;
};

/// What sources did, in order; tests read and clear it.
namespace AudioLog {
const std::vector<AudioEvent>& events();
void Clear();
void Record(AudioEvent e);
/// Names of the clips started (Play or OneShot) since the last Clear.
std::vector<std::string> PlayedClips();
}  // namespace AudioLog

/// Mixes voices into an interleaved stereo float buffer.
class Mixer {
 public:
  static Mixer& Instance();
  /// Output rate the backend opened.
  void SetOutputRate(int rate);
  int outputRate() const { return rate_; }
  /// `sourceId` groups voices so Stop and volume changes reach them.
  void StartVoice(uint64_t sourceId, std::shared_ptr<AudioClip> clip, float volume, bool loop, bool exclusive);
  void StopSource(uint64_t sourceId);
  void SetSourceVolume(uint64_t sourceId, float volume);
  /// Silences everything at once (engine start and end), without fade-outs.
  void StopAll();
  /// Fills `frames` stereo frames (2 floats each); soft-limits the sum.
  void Mix(float* out, size_t frames);
  /// Voices still playing; a stopped voice's short fade-out no longer counts.
  size_t activeVoices() const;
  float masterVolume = 1.0f;

 private:
  struct Voice {
    uint64_t source;
    std::shared_ptr<AudioClip> clip;
    double pos;  ///< in clip frames
    float volume;
    float scale;
    bool loop;
    float envelope = 0;     ///< 0..1: rises at the start, falls after a stop
    bool stopping = false;  ///< fading out; removed once silent
  };
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  int rate_ = 44100;
  float limiterGain_ = 1.0f;  ///< rides down when many voices sum above full scale
};

}  // namespace mk
