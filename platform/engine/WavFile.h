// Reads RIFF/WAVE files into clips: PCM 8, 16, 24 and 32 bit and 32-bit
// float, mono or stereo (more channels are folded to stereo). No audio
// device involved: the mixer plays what this returns.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Audio.h"

namespace mk::WavFile {

/// Parses WAV bytes; null with `error` set when the data is not a WAV file
/// the game can play (a damaged file never crashes the game).
std::shared_ptr<AudioClip> Parse(const std::vector<uint8_t>& bytes, const std::string& name, std::string& error);
/// Reads a WAV file from disk; the clip is named after the file.
std::shared_ptr<AudioClip> Load(const std::string& path, std::string& error);

}  // namespace mk::WavFile
