// The game's sound bank: every clip the rooms play, synthesized by our own
// code on first use (or all at once by Warm) and kept for the run.
// Deterministic: the same clip is the same samples on every run (its own
// fixed-seed noise, never the game's random source).
//
// A clip is made the first time it is asked for, so a room's first build
// pays for its clips; the app calls SoundBank::Warm(4) once at start-up
// (about 50 ms) so that no scene build ever renders sound.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Audio.h"

namespace mk {

class SoundBank {
 public:
  /// The clip of that name (made on first request), or null when the bank has none.
  static std::shared_ptr<AudioClip> Get(const std::string& clipName);
  /// Every clip name the bank can make, sorted.
  static std::vector<std::string> Names();
  /// True when the bank can make `clipName`.
  static bool Has(const std::string& clipName);
  /// True for music made to loop (set `loop` on the source that plays it).
  static bool Loops(const std::string& clipName);
  /// Renders every clip not yet made, on `threads` threads (the caller's
  /// included); afterwards every Get is a lookup. Safe beside other Gets.
  static void Warm(int threads = 1);
};

}  // namespace mk
