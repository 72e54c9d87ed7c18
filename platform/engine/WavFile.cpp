/*
 * Turns the bytes of a WAV file into an AudioClip of float samples. Load reads the whole file,
 * cuts the path down to a clip name and hands both to Parse. Parse walks the chunks once, noting
 * the format fields and a pointer into the input bytes, and judges the encoding only after the
 * walk. It then converts frame by frame to one or two channels. A failure at either stage returns
 * null with the reason in error.
 */
#include "platform/engine/WavFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace mk {

namespace {
// The top byte is cast before the shift because it would otherwise be a signed int, and a value of
// 128 or more would run into the sign bit.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

std::shared_ptr<AudioClip> WavFile::Parse(const std::vector<uint8_t>& b, const std::string& name, std::string& error) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    error = name + ": not a WAV file";
    return nullptr;
  }
  int format = 0, channels = 0, rate = 0, bits = 0;
  const uint8_t* data = nullptr;
  size_t dataLen = 0;
  size_t pos = 12;
  while (pos + 8 <= b.size()) {
    uint32_t len = U32(&b[pos + 4]);
    size_t body = pos + 8;
    size_t avail = b.size() - body;
    if (std::memcmp(&b[pos], "fmt ", 4) == 0 && len >= 16 && avail >= 16) {
      format = U16(&b[body]);
      channels = U16(&b[body + 2]);
      rate = static_cast<int>(U32(&b[body + 4]));
      bits = U16(&b[body + 14]);
      // The sub-format starts with the ordinary format code, so the tests for 1 and 3 below serve
      // both header kinds.
      if (format == 0xFFFE && len >= 26 && avail >= 26) format = U16(&b[body + 24]);  // extensible: the sub-format
    } else if (std::memcmp(&b[pos], "data", 4) == 0) {
      data = &b[body];
      dataLen = std::min<size_t>(len, avail);  // a cut-off file plays what it has
    }
    // Stopping here also keeps pos from running more than one byte past the end of the input.
    if (len > avail) break;
    // Chunks are padded to an even length and the pad byte is not counted in len: a 5-byte body at
    // 20 puts the next header at 26.
    pos = body + len + (len & 1);
  }
  // Rejecting zero channels here also protects the frame division below.
  if (!channels || !data) {
    error = name + ": the WAV file has no " + std::string(channels ? "samples" : "format chunk");
    return nullptr;
  }
  bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  bool flt = format == 3 && bits == 32;
  if ((!pcm && !flt) || rate <= 0 || rate > 384000 || channels > 16) {
    error = name + ": unsupported WAV encoding (format " + std::to_string(format) + ", " + std::to_string(bits) +
            " bit); use 8/16/24/32-bit PCM or 32-bit float";
    return nullptr;
  }
  size_t bytesPer = static_cast<size_t>(bits / 8);
  // An incomplete last frame is dropped: 10 bytes of 16-bit stereo give 10 / 4 = 2 frames.
  size_t frames = dataLen / (bytesPer * channels);
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = rate;
  int outCh = channels >= 2 ? 2 : 1;
  clip->channels = outCh;
  clip->samples.resize(frames * outCh);
  auto sample = [&](const uint8_t* p) -> float {
    switch (bits) {
      // 8-bit samples are unsigned around 128, so 0 becomes -1 and 128 becomes 0.
      case 8: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
      case 16: return static_cast<float>(static_cast<int16_t>(U16(p))) / 32768.0f;
      case 24: {
        // The three bytes sit at the top of the word so that the shift back down copies the sign:
        // FF FF FF becomes -1.
        int32_t v = static_cast<int32_t>((p[0] << 8) | (p[1] << 16) | (static_cast<uint32_t>(p[2]) << 24)) >> 8;
        return static_cast<float>(v) / 8388608.0f;
      }
      default:
        if (flt) {
          float f;
          std::memcpy(&f, p, 4);
          return f == f ? (f > 1 ? 1 : (f < -1 ? -1 : f)) : 0.0f;  // NaN is silence
        }
        return static_cast<float>(static_cast<int32_t>(U32(p))) / 2147483648.0f;
    }
  };
  for (size_t i = 0; i < frames; ++i) {
    const uint8_t* f = data + i * bytesPer * channels;
    if (outCh == 1) {
      clip->samples[i] = sample(f);
    } else {
      // Extra channels (surround) fold evenly into left and right.
      float l = 0, r = 0;
      for (int c = 0; c < channels; ++c) (c % 2 ? r : l) += sample(f + c * bytesPer);
      // With an odd count left has one channel more: of 3 channels, left averages 0 and 2, and
      // right takes 1 alone.
      int pairs = (channels + 1) / 2;
      clip->samples[i * 2] = l / static_cast<float>(pairs);
      clip->samples[i * 2 + 1] = r / static_cast<float>(channels / 2);
    }
  }
  return clip;
}

std::shared_ptr<AudioClip> WavFile::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return nullptr;
  }
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string name = path;
  if (auto s = name.find_last_of('/'); s != std::string::npos) name = name.substr(s + 1);
  // The folder is already gone, so a dot in a folder name cannot cut the clip name; "a.b.wav"
  // gives "a.b".
  if (auto d = name.rfind('.'); d != std::string::npos) name = name.substr(0, d);
  return Parse(bytes, name, error);
}

}  // namespace mk
