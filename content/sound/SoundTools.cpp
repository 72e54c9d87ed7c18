/*
 * Turns bank clips into WAV files on disk and into a timed listening playlist. Export takes the
 * names in recipe order, fetches each clip from the bank, encodes it in memory and writes it
 * through a temporary file, then logs its length and peak. The playlist walks the same names, so
 * both follow one order. One bad clip does not stop either walk: export reports it and returns
 * false at the end, while the playlist leaves it out.
 */
#include "content/sound/SoundTools.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "content/sound/SoundBank.h"
#include "content/sound/SoundRecipes.h"

namespace mk {

namespace {

// Low byte first, as WAV requires, whatever the machine's own order: 0x1234 is stored as 34 12.
void Put16(std::vector<uint8_t>& o, uint16_t v) {
  o.push_back(static_cast<uint8_t>(v & 0xff));
  o.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& o, uint32_t v) {
  for (int i = 0; i < 4; ++i) o.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xff));
}
void PutTag(std::vector<uint8_t>& o, const char* tag) {
  for (int i = 0; i < 4; ++i) o.push_back(static_cast<uint8_t>(tag[i]));
}

// Clip names become file names: only plain name characters pass.
bool SafeFileStem(const std::string& s) {
  if (s.empty() || s.size() > 100) return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

std::string Fixed(double v, int decimals) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

}  // namespace

std::vector<uint8_t> EncodeWav(const AudioClip& clip) {
  const uint16_t ch = static_cast<uint16_t>(std::max(1, clip.channels));
  const uint32_t rate = static_cast<uint32_t>(std::max(1, clip.sampleRate));
  const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
  std::vector<uint8_t> o;
  o.reserve(44 + dataBytes);
  PutTag(o, "RIFF");
  // The RIFF size leaves out its own first 8 bytes, hence 36 rather than 44: 22050 mono samples
  // make 44100 data bytes and a size of 44136.
  Put32(o, 36 + dataBytes);
  PutTag(o, "WAVE");
  PutTag(o, "fmt ");
  Put32(o, 16);
  Put16(o, 1);  // PCM
  Put16(o, ch);
  Put32(o, rate);
  Put32(o, rate * ch * 2);
  Put16(o, static_cast<uint16_t>(ch * 2));
  Put16(o, 16);
  PutTag(o, "data");
  Put32(o, dataBytes);
  for (float x : clip.samples) {
    // Clamping would let a NaN through to the integer conversion, so non-finite samples become
    // silence first.
    float c = std::isfinite(x) ? std::clamp(x, -1.0f, 1.0f) : 0.0f;
    // Scaling by 32767 keeps both ends within 16 bits: -1 gives -32767, and 0.5 gives 16383.5,
    // rounded to 16384.
    Put16(o, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
  }
  return o;
}

bool WriteWav(const std::string& path, const AudioClip& clip) {
  std::vector<uint8_t> bytes = EncodeWav(clip);
  // Written beside the target and renamed, so a failed write leaves no torn file.
  std::string tmp = path + ".part";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Forces buffered bytes out now, so a full disk shows in the check below instead of going
    // unnoticed when the stream closes.
    f.flush();
    if (!f) {
      f.close();
      std::error_code ec;
      std::filesystem::remove(tmp, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

bool ExportSounds(const std::string& dir, std::ostream& log) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (dir.empty()) {
    log << "export-sounds: no directory given\n";
    return false;
  }
  fs::create_directories(dir, ec);
  // An existing directory is no error for create_directories, so exporting again into the same
  // place works.
  if (ec || !fs::is_directory(dir, ec)) {
    log << "export-sounds: cannot make directory " << dir << ": " << (ec ? ec.message() : "not a directory") << "\n";
    return false;
  }
  bool ok = true;
  int written = 0;
  double seconds = 0;
  for (const std::string& name : SoundTestOrder()) {
    auto clip = SoundBank::Get(name);
    if (!clip || !SafeFileStem(name)) {
      log << "export-sounds: skipped " << name << "\n";
      ok = false;
      continue;
    }
    std::string path = (fs::path(dir) / (name + ".wav")).string();
    if (!WriteWav(path, *clip)) {
      log << "export-sounds: cannot write " << path << "\n";
      ok = false;
      continue;
    }
    float peak = 0;
    for (float x : clip->samples) peak = std::max(peak, std::fabs(x));
    // A peak of 0.5 logs as -6.0; a silent clip has no finite logarithm and prints -inf.
    log << name << "  " << Fixed(clip->length(), 2) << " s  peak "
        << (peak > 0 ? Fixed(20.0 * std::log10(peak), 1) : std::string("-inf")) << " dBFS"
        << (SoundBank::Loops(name) ? "  (loop)" : "") << "\n";
    ++written;
    seconds += clip->length();
  }
  log << "export-sounds: " << written << " clips, " << Fixed(seconds, 1) << " s of sound, in " << dir << "\n";
  return ok;
}

std::vector<std::string> SoundTestOrder() {
  // The recipe list is already grouped by family; keep its order.
  std::vector<std::string> out;
  for (const sound::Recipe& r : sound::AllRecipes()) out.push_back(r.name);
  return out;
}

std::vector<SoundTestEntry> SoundTestPlaylist() {
  std::vector<SoundTestEntry> out;
  std::vector<std::string> names = SoundTestOrder();
  const size_t n = names.size();
  // Numbers come from the full name list, so a missing clip leaves a gap in the labels rather than
  // renumbering later ones.
  for (size_t i = 0; i < n; ++i) {
    auto clip = SoundBank::Get(names[i]);
    if (!clip) continue;
    bool loops = SoundBank::Loops(names[i]);
    float len = clip->length();
    SoundTestEntry e;
    e.name = names[i];
    e.clip = clip;
    e.label = std::to_string(i + 1) + "/" + std::to_string(n) + "  " + names[i] + "  (" + Fixed(len, 2) + " s" +
              (loops ? ", loop" : "") + ")";
    // A 0.75 s clip waits 1.15 s; a 12 s loop waits 8.4 s.
    e.waitSeconds = std::min(len, 8.0f) + 0.4f;
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace mk
