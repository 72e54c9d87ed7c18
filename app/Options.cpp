/*
 * Turns the program's arguments into an Options record or one error text, and holds the usage and
 * version texts. ParseOptions goes through the arguments from left to right, fills the field of
 * each option it knows with the help of the strict number readers above it, and checks
 * combinations of options once the whole line is read. The first error ends the reading and is the
 * one reported. No setting takes effect here: Main acts on the fields afterwards.
 */
#include "app/Options.h"

#include <cerrno>
#include <cctype>
#include <cmath>
#include <cstdlib>

#ifndef MIREKKO_VERSION
#define MIREKKO_VERSION "0.1.0"  // keep in step with project() in CMakeLists.txt
#endif

namespace mk::app {

std::string VersionText() { return std::string("mirekko ") + MIREKKO_VERSION; }

std::string UsageText() {
  // The defaults in this text are copies. The 60 frames come from DEFAULT_SCREENSHOT_FRAMES and
  // the 1/60 step from Main, so a change there needs one here too.
  return "Usage: mirekko [options]\n"
         "\n"
         "Play Mirekko, the gaze-driven escape-room game, or drive it with a script.\n"
         "\n"
         "  --headless           run without window or sound card, at a fixed frame step\n"
         "  --scene NAME         start in scene NAME (default: the boot scene, or the gaze\n"
         "                       demo while the start scene is not built)\n"
         "  --script FILE        run an automation script (- reads standard input); exit\n"
         "                       0 when every expectation holds, 1 when one fails, 2 when\n"
         "                       a line cannot be understood\n"
         "  --lang ja|en         play in Japanese or English (default: the system language)\n"
         "  --data-dir DIR       keep saved progress in DIR (default: $XDG_DATA_HOME/mirekko)\n"
         "  --seed N             seed the random source (fixes the rooms' random answers)\n"
         "  --fixed-dt S         step every frame by S seconds (default: 1/60 headless and\n"
         "                       for a screenshot, the measured frame time in the window)\n"
         "  --screenshot FILE    write a PNG of the window after --frames frames (default\n"
         "                       60), then exit\n"
         "  --frames N           stop after N frames\n"
         "  --size WxH           window (or headless screen) size in pixels (default 1280x720)\n"
         "  --goggles            show a scene started with --scene in goggles mode\n"
         "  --window             show it in window mode (the default)\n"
         "  --log-analytics      write the analytics events to the log\n"
         "  --startup-time       say how long the start took, once the first scene after\n"
         "                       the boot scene has been shown\n"
         "  --export-sounds DIR  write every sound of the game as a WAV file into DIR, then exit\n"
         "  --sound-test         play every sound of the game in turn, then exit\n"
         "  --help               show this help and exit\n"
         "  --version            show the version and exit\n";
}

namespace {

bool ParseUnsigned(const std::string& s, uint64_t max, uint64_t& out) {
  // The largest 64-bit number, 18446744073709551615, has 20 digits. Leading zeros count towards
  // the limit as well.
  if (s.empty() || s.size() > 20) return false;
  // Digits only, because strtoull by itself would skip leading spaces and turn "-1" into a huge
  // number.
  for (char c : s)
    if (c < '0' || c > '9') return false;
  // strtoull reports overflow through errno but does not clear it on success.
  // "99999999999999999999" has 20 digits, passes the length check and is caught by ERANGE.
  errno = 0;
  char* end = nullptr;
  unsigned long long v = std::strtoull(s.c_str(), &end, 10);
  if (errno == ERANGE || *end != '\0' || v > max) return false;
  out = v;
  return true;
}

bool ParseFloat(const std::string& s, float& out) {
  // strtod skips leading white space, so it is refused here; trailing space fails the end check
  // below.
  if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(s.c_str(), &end);
  // strtod also reads "inf" and "nan" as numbers, hence the isfinite test.
  if (errno == ERANGE || *end != '\0' || !std::isfinite(v)) return false;
  out = static_cast<float>(v);
  return true;
}

// "1280x720" splits at the first x into 1280 and 720. "x720" fails on its empty half and
// "1280x720x2" on the second x. The results are written only after both halves pass.
bool ParseSize(const std::string& s, int& w, int& h) {
  size_t x = s.find_first_of("xX");
  if (x == std::string::npos) return false;
  uint64_t a = 0, b = 0;
  if (!ParseUnsigned(s.substr(0, x), 16384, a) || !ParseUnsigned(s.substr(x + 1), 16384, b)) return false;
  if (a < 16 || b < 16) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

}  // namespace

// A repeated option overwrites the earlier one, so "--lang ja --lang en" gives English. After an
// error the options may be half filled, so the caller has to test ok() before using them.
ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  auto fail = [&](std::string why) {
    if (r.error.empty()) r.error = std::move(why);
  };
  for (size_t i = 0; i < args.size() && r.ok(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    if (name.rfind("--", 0) == 0) {
      // The split is at the first '=', so "--data-dir=/a=b" gives "/a=b". "--seed=" carries an
      // empty value and does not reach for the next argument.
      if (size_t eq = name.find('='); eq != std::string::npos) {
        inlineValue = name.substr(eq + 1);
        name = name.substr(0, eq);
      }
    } else {
      fail("unexpected argument \"" + name + "\"");
      break;
    }
    // This records the error without leaving the branch. The field is still set, but the loop ends
    // before the next argument.
    auto flag = [&]() {
      if (inlineValue) fail(name + " takes no value");
    };
    // The option's value: "--opt=VALUE" or the next argument.
    auto value = [&]() -> std::optional<std::string> {
      if (inlineValue) return inlineValue;
      if (i + 1 >= args.size()) {
        fail(name + " needs a value");
        return std::nullopt;
      }
      // The next argument is taken as it stands, even if it begins with a dash, which is what lets
      // "--script -" work. Advancing i keeps the loop from reading it again as an option.
      return args[++i];
    };
    auto nonEmpty = [&](std::string& into, const char* what) {
      if (auto v = value()) {
        if (v->empty())
          fail(name + " needs " + what);
        else
          into = *v;
      }
    };

    if (name == "--headless") {
      flag();
      o.headless = true;
    } else if (name == "--scene") {
      nonEmpty(o.scene, "a scene name");
    } else if (name == "--script") {
      nonEmpty(o.scriptPath, "a file (or - for standard input)");
    } else if (name == "--lang") {
      if (auto v = value()) {
        if (*v == "ja")
          o.japanese = true;
        else if (*v == "en")
          o.japanese = false;
        else
          fail("--lang must be ja or en, not \"" + *v + "\"");
      }
    } else if (name == "--data-dir") {
      nonEmpty(o.dataDir, "a directory");
    } else if (name == "--seed") {
      // The seed is optional, so "--seed 0" is a real seed and differs from giving none.
      if (auto v = value()) {
        uint64_t n = 0;
        if (ParseUnsigned(*v, UINT64_MAX, n))
          o.seed = n;
        else
          fail("--seed needs a whole number of 0 or more, not \"" + *v + "\"");
      }
    } else if (name == "--fixed-dt") {
      if (auto v = value()) {
        float s = 0;
        // The range is tested after narrowing to float: "1e-60" becomes 0 there and is refused.
        if (ParseFloat(*v, s) && s > 0 && s <= 1)
          o.fixedDt = s;
        else
          fail("--fixed-dt needs seconds above 0 and at most 1, not \"" + *v + "\"");
      }
    } else if (name == "--screenshot") {
      nonEmpty(o.screenshotPath, "a file");
    } else if (name == "--frames") {
      if (auto v = value()) {
        uint64_t n = 0;
        // Zero is refused because Play takes 0 frames to mean no limit.
        if (ParseUnsigned(*v, 1000000000ull, n) && n >= 1)
          o.frames = static_cast<long>(n);
        else
          fail("--frames needs a whole number of 1 or more, not \"" + *v + "\"");
      }
    } else if (name == "--size") {
      if (auto v = value()) {
        int w = 0, h = 0;
        if (ParseSize(*v, w, h)) {
          // Both are set together; Main tests only the width before it reads the height.
          o.width = w;
          o.height = h;
        } else {
          fail("--size needs WIDTHxHEIGHT in pixels (16 to 16384 each), not \"" + *v + "\"");
        }
      }
    } else if (name == "--goggles" || name == "--window") {
      flag();
      DisplayChoice d = name == "--goggles" ? DisplayChoice::Goggles : DisplayChoice::Window;
      // Repeating the same choice is fine. The first choice is still in o.display here, so the
      // clash is found in either order.
      if (o.display != DisplayChoice::Default && o.display != d) fail("--goggles and --window exclude each other");
      o.display = d;
    } else if (name == "--log-analytics") {
      flag();
      o.logAnalytics = true;
    } else if (name == "--startup-time") {
      flag();
      o.startupTime = true;
    } else if (name == "--export-sounds") {
      nonEmpty(o.exportSoundsDir, "a directory");
    } else if (name == "--sound-test") {
      flag();
      o.soundTest = true;
    } else if (name == "--help") {
      flag();
      o.help = true;
    } else if (name == "--version") {
      flag();
      o.version = true;
    } else {
      fail("unknown option \"" + name + "\"");
    }
  }
  // Help and version skip the combination checks, so "--help --headless --screenshot a.png" still
  // prints the help, while "--help --bogus" has already failed in the loop. The checks wait until
  // here because the options may come in any order.
  if (!r.ok() || o.help || o.version) return r;

  // Combinations that cannot mean anything sensible.
  if (!o.screenshotPath.empty() && o.headless)
    fail("--screenshot needs the window: the headless backend draws no pixels");
  else if (!o.scriptPath.empty() && !o.screenshotPath.empty())
    fail("--screenshot and --script exclude each other (a script takes screenshots with its screenshot command)");
  else if (!o.scriptPath.empty() && o.frames)
    fail("--frames and --script exclude each other (the script decides how long the game runs)");
  else if (o.display != DisplayChoice::Default && o.scene.empty())
    fail(std::string(o.display == DisplayChoice::Goggles ? "--goggles" : "--window") +
         " is for a scene started directly: give --scene NAME too");
  else if (!o.exportSoundsDir.empty() && o.soundTest)
    fail("--export-sounds and --sound-test exclude each other");
  else if ((!o.exportSoundsDir.empty() || o.soundTest) && !o.scriptPath.empty())
    fail("--export-sounds and --sound-test do not run scripts");
  else if (o.soundTest && !o.scene.empty())
    fail("--sound-test plays in a scene of its own: leave out --scene");
  return r;
}

}  // namespace mk::app
