// The `mirekko` command line: what each option means and how it is read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mk::app {

enum class DisplayChoice { Default, Goggles, Window };

/// Everything the command line can set; unset fields keep the game's defaults.
struct Options {
  bool headless = false;
  std::string scene;                  ///< "" = the boot scene (or the demo)
  std::string scriptPath;             ///< "" = none, "-" = standard input
  std::optional<bool> japanese;       ///< --lang; none = the system language
  std::string dataDir;                ///< "" = the default data directory
  std::optional<uint64_t> seed;       ///< none = a fresh seed each run
  std::optional<float> fixedDt;       ///< seconds per frame
  std::string screenshotPath;         ///< written after `frames` frames
  std::optional<long> frames;         ///< stop after this many frames
  std::optional<int> width, height;   ///< --size, pixels
  DisplayChoice display = DisplayChoice::Default;
  bool logAnalytics = false;
  bool startupTime = false;           ///< --startup-time: say when the first room or title was shown
  std::string exportSoundsDir;        ///< --export-sounds: write every clip, then exit
  bool soundTest = false;             ///< --sound-test: play every clip in turn
  bool help = false;
  bool version = false;
};

/// The outcome of reading the command line.
struct ParseResult {
  Options options;
  /// Empty when the line is fine; else what was wrong (print with the usage, exit 2).
  std::string error;
  bool ok() const { return error.empty(); }
};

/// Reads the arguments after the program name.
ParseResult ParseOptions(const std::vector<std::string>& args);
/// The usage text (for --help, and after a bad option on stderr).
std::string UsageText();
/// "mirekko 0.1.0".
std::string VersionText();

/// Frames run for --screenshot when --frames is not given (one second at 60 Hz).
inline constexpr long DEFAULT_SCREENSHOT_FRAMES = 60;

}  // namespace mk::app
