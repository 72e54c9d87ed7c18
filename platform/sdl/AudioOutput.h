// Sound to the speakers: SDL's audio callback pulls the engine's Mixer. The
// mixer itself knows nothing of SDL (a browser's audio worklet can pull it
// the same way).
#pragma once

#include <memory>
#include <string>

namespace mk {

class AudioOutput {
 public:
  /// Opens the default device at the device's own rate, stereo float; null
  /// with `why` set when there is none.
  static std::unique_ptr<AudioOutput> Open(std::string& why);
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;
  int sampleRate() const { return rate_; }

 private:
  AudioOutput() = default;
  uint32_t device_ = 0;
  int rate_ = 0;
  bool subsystem_ = false;
};

}  // namespace mk
