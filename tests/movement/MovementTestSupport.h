// Helpers shared by the movement tests: named test clips, the audio log of a
// frame, a mode guard, and per-frame recording.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/GeneralParam.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Time.h"

namespace mk::test {

/// A short clip with a name, so plays show in the audio log.
inline std::shared_ptr<AudioClip> NamedClip(const std::string& name) {
  auto c = std::make_shared<AudioClip>();
  c->name = name;
  c->samples.assign(441, 0.1f);
  return c;
}

/// Frames in which `clip` was started since the last clear.
inline std::vector<long> FramesOf(const std::string& clip) {
  std::vector<long> out;
  for (const AudioEvent& e : AudioLog::events())
    if (e.clip == clip && e.kind != AudioEvent::Kind::Stop) out.push_back(e.frame);
  return out;
}

/// Sets the move mode for one test and puts the previous one back.
class MoveModeGuard {
 public:
  explicit MoveModeGuard(bool shunkanIdou) : old_(GeneralParam::isShunkanIdouMode) {
    GeneralParam::isShunkanIdouMode = shunkanIdou;
  }
  ~MoveModeGuard() { GeneralParam::isShunkanIdouMode = old_; }

 private:
  bool old_;
};

}  // namespace mk::test
