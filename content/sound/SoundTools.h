// Listening to the sound bank outside the rooms.
//
//   mirekko --export-sounds DIR
//       if (!mk::ExportSounds(dir, std::cout)) return 1;
//       Writes DIR/<clipname>.wav for every clip (16-bit PCM, mono,
//       22050 Hz), one log line per clip; creates DIR when missing.
//
//   mirekko --sound-test
//       for (const mk::SoundTestEntry& e : mk::SoundTestPlaylist()) {
//         std::cout << e.label << std::endl;
//         source->Stop();                       // cuts a loop still sounding
//         source->PlayOneShot(e.clip);          // an AudioSource of the test scene
//         wait e.waitSeconds of game time, then the next entry
//       }
//       SoundTestOrder() gives the same clip names alone, in the same order.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Audio.h"

namespace mk {

/// The clip as a 16-bit PCM WAV file image (channels and rate of the clip;
/// samples clamped to [-1, 1]).
std::vector<uint8_t> EncodeWav(const AudioClip& clip);
/// Writes EncodeWav(clip) to `path`; false (and nothing half-written left
/// under that name) when the file cannot be written.
bool WriteWav(const std::string& path, const AudioClip& clip);

/// Writes every bank clip as DIR/<clipname>.wav, logging one line per clip
/// ("name  1.23 s  peak -3.1 dBFS") and a summary. False when DIR cannot be
/// made or any file fails (the others are still written).
bool ExportSounds(const std::string& dir, std::ostream& log);

/// Every bank clip name, grouped for listening: footsteps and small effects,
/// machines, voices, then music.
std::vector<std::string> SoundTestOrder();

/// One step of the sound test.
struct SoundTestEntry {
  std::string name;                  ///< the clip name
  std::shared_ptr<AudioClip> clip;   ///< the clip (never null)
  std::string label;                 ///< "12/160  cat_1  (0.75 s)", to print
  float waitSeconds = 0;             ///< play time to wait before the next entry
};
/// SoundTestOrder() with clips and timings: each clip plays through (loops
/// are cut after 8 s) followed by a short pause.
std::vector<SoundTestEntry> SoundTestPlaylist();

}  // namespace mk
