#include "app/App.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "app/SoundTest.h"
#include "content/sound/SoundBank.h"
#include "core/SceneCatalogue.h"
#include "core/Util.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/services/SystemBrowser.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/services/Paths.h"
#include "platform/services/SystemLanguage.h"
#ifdef MIREKKO_HAVE_SDL
#include "platform/sdl/SdlBackend.h"
#endif

namespace mk::app {
namespace {

// The scene a plain start shows: the boot scene, which goes on to the start
// scene; while the start scene is not built yet, the gaze demo.
constexpr const char* BOOT_SCENE = "boot";
constexpr const char* START_SCENE = "start";
constexpr const char* FALLBACK_SCENE = "gaze_demo";

using Clock = std::chrono::steady_clock;
// Set while the program loads, before main: the start of --startup-time.
const Clock::time_point kProgramStart = Clock::now();

double MsSinceStart() { return std::chrono::duration<double, std::milli>(Clock::now() - kProgramStart).count(); }

// --startup-time: the moment the first scene after the boot scene (the title,
// or the scene asked for) has reached the screen. A frame is shown when the
// next one begins, so the line comes out at the start of the frame after.
class StartupReport {
 public:
  StartupReport(bool on, double readyMs) : on_(on), readyMs_(readyMs) {}
  void FrameDrawn() {
    if (on_ && scene_.empty() && SceneManager::GetActiveSceneName() != BOOT_SCENE)
      scene_ = SceneManager::GetActiveSceneName();
  }
  void FrameShown() {
    if (!on_ || scene_.empty()) return;
    on_ = false;
    char line[200];
    std::snprintf(line, sizeof line, "start-up: the first frame of \"%s\" was on screen %.0f ms after the program "
                  "began (window and renderer ready after %.0f ms)\n", scene_.c_str(), MsSinceStart(), readyMs_);
    std::cerr << line << std::flush;
  }

 private:
  bool on_;
  double readyMs_;
  std::string scene_;
};

/// The game loop over one backend: what the script runner and a plain run share.
class GameLoop : public FrameDriver {
 public:
  GameLoop(Engine& engine, Backend& backend, bool drawsPixels, StartupReport& startup)
      : engine_(engine), backend_(backend), drawsPixels_(drawsPixels), startup_(startup) {}

  bool Frame(const std::function<void()>& input) override {
    float dt = 0;
    if (!backend_.NewFrame(dt)) return false;
    startup_.FrameShown();
    if (input) input();
    engine_.Step(dt);
    // Sequences the app itself runs (the goggles switch) resume after the frame's.
    if (displaySwitch_ && displaySwitch_->Tick()) displaySwitch_.reset();
    backend_.Render();
    startup_.FrameDrawn();
    return !Application::quitRequested();
  }
  bool Screenshot(const std::string& path, std::string& why) override {
    if (backend_.Screenshot(path)) return true;
    why = "the backend could not write it";
#ifdef MIREKKO_HAVE_SDL
    if (auto* sdl = dynamic_cast<SdlBackend*>(&backend_); sdl && !sdl->lastError().empty()) why = sdl->lastError();
#endif
    return false;
  }
  bool drawsPixels() const override { return drawsPixels_; }

  /// Goggles for a scene started directly: the XR layer's viewer device,
  /// loaded and enabled the way the game's own switch does it.
  void StartGoggles() {
    displaySwitch_.emplace(Util::SwitchToVR());
    if (displaySwitch_->Tick()) displaySwitch_.reset();
  }

 private:
  Engine& engine_;
  Backend& backend_;
  bool drawsPixels_;
  StartupReport& startup_;
  std::optional<Coroutine> displaySwitch_;
};

// A desktop session names its display; SDL_VIDEODRIVER names another way to show
// a window (a console, an offscreen driver), so it is trusted as it stands.
bool HasDisplay() {
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* s = std::getenv(v);
    if (s && *s) return true;
  }
  return false;
}

std::string DefaultScene() {
  return SceneRegistry::Has(BOOT_SCENE) && SceneRegistry::Has(START_SCENE) ? BOOT_SCENE : FALLBACK_SCENE;
}

std::string SceneList() {
  std::string s;
  for (const std::string& n : SceneRegistry::Names()) s += (s.empty() ? "" : ", ") + n;
  return s.empty() ? "(none)" : s;
}

// A run without a script: until the window closes, the game quits or the
// frame count is reached; then the screenshot, if one was asked for.
int Play(GameLoop& loop, const Options& o, bool headless) {
  long frames = o.frames.value_or(o.screenshotPath.empty() ? 0 : DEFAULT_SCREENSHOT_FRAMES);
  // Headless and unbounded: keep the game's own pace instead of spinning.
  bool paced = headless && frames == 0;
  auto next = std::chrono::steady_clock::now();
  long done = 0;
  while (frames == 0 || done < frames) {
    if (!loop.Frame({})) break;
    ++done;
    if (paced) {
      next += std::chrono::microseconds(static_cast<long>(Time::unscaledDeltaTime() * 1e6f));
      std::this_thread::sleep_until(next);
    }
  }
  if (!o.screenshotPath.empty()) {
    if (done < frames) {
      std::cerr << "mirekko: the game closed after " << done << " of " << frames
                << " frames; no screenshot written\n";
      return 1;
    }
    std::string why;
    if (!loop.Screenshot(o.screenshotPath, why)) {
      std::cerr << "mirekko: could not write the screenshot " << o.screenshotPath << ": " << why << "\n";
      return 1;
    }
    std::cout << "wrote " << o.screenshotPath << " after " << done << " frames of scene \""
              << SceneManager::GetActiveSceneName() << "\"\n";
  } else if (headless) {
    std::cout << "ran " << done << " frames; scene \"" << SceneManager::GetActiveSceneName() << "\"\n";
  }
  return 0;
}

}  // namespace

int Main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ParseResult parsed = ParseOptions(args);
  if (!parsed.ok()) {
    std::cerr << "mirekko: " << parsed.error << "\n\n" << UsageText();
    return 2;
  }
  const Options& o = parsed.options;
  if (o.help) {
    std::cout << UsageText();
    return 0;
  }
  if (o.version) {
    std::cout << VersionText() << "\n";
    return 0;
  }

  SetAnalyticsLogging(o.logAnalytics);
  if (!o.dataDir.empty()) {
    if (!EnsureDirectory(o.dataDir)) {
      std::cerr << "mirekko: cannot create the data directory " << o.dataDir << "\n";
      return 2;
    }
    SetDataDir(o.dataDir);
  }

  if (!o.exportSoundsDir.empty()) return ExportAllSounds(o.exportSoundsDir, std::cout, std::cerr);

  Script script;
  bool scripted = !o.scriptPath.empty();
  if (scripted && !LoadScript(o.scriptPath, script, std::cerr)) return SCRIPT_UNREADABLE;

  if (o.soundTest) RegisterSoundTestScene();
  std::string scene = o.soundTest ? SOUND_TEST_SCENE : o.scene.empty() ? DefaultScene() : o.scene;
  if (!SceneRegistry::Has(scene)) {
    std::cerr << "mirekko: there is no scene named \"" << scene << "\"; scenes: " << SceneList() << "\n";
    return 2;
  }

  Engine engine;  // resets clock and device first, so settings below stay
  // A load of a room not built yet says so and keeps the player where they are.
  InstallSceneCatalogue();
  std::unique_ptr<Backend> backend;
  bool headless = o.headless;
  if (headless) {
    auto h = std::make_unique<HeadlessBackend>(o.fixedDt.value_or(1.0f / 60.0f));
    backend = std::move(h);
  } else {
#ifdef MIREKKO_HAVE_SDL
    if (!HasDisplay()) {
      std::cerr << "mirekko: no display is available (neither DISPLAY nor WAYLAND_DISPLAY is set), so the game "
                   "window cannot open. Run it on a desktop, or add --headless to run without a window.\n";
      return 1;
    }
    SdlOptions so;
    so.width = o.width.value_or(so.width);
    so.height = o.height.value_or(so.height);
    so.hidden = !o.screenshotPath.empty();
    // A screenshot after N frames shows the game N/60 seconds in on any
    // machine; a hidden window would otherwise run as fast as it can draw.
    so.fixedDt = o.fixedDt.value_or(so.hidden ? 1.0f / 60.0f : 0.0f);
    // While a script plays, only the script turns the head.
    so.playerHeadInput = !scripted;
    if (o.display == DisplayChoice::Goggles) so.display = DisplayMode::Goggles;
    if (o.display == DisplayChoice::Window) so.display = DisplayMode::Window;
    backend = std::make_unique<SdlBackend>(so);
#else
    std::cerr << "mirekko: this build has no window backend; run with --headless\n";
    return 1;
#endif
  }
  if (!backend->Init()) {
#ifdef MIREKKO_HAVE_SDL
    if (auto* sdl = dynamic_cast<SdlBackend*>(backend.get())) std::cerr << "mirekko: " << sdl->lastError() << "\n";
#endif
    std::cerr << "mirekko: no window could be opened; to run without one, add --headless\n";
    return 1;
  }
  StartupReport startup(o.startupTime, MsSinceStart());
  if (headless && o.width) Screen::SetSize(*o.width, *o.height);
  // A person at the window opens store and web pages in the desktop browser;
  // scripted, screenshot and headless runs only record the addresses.
  if (!headless && !scripted && o.screenshotPath.empty()) InstallSystemBrowserHandler();
  Application::SetSystemLanguage(o.japanese ? (*o.japanese ? SystemLanguage::Japanese : SystemLanguage::English)
                                            : SystemLanguageFromEnvironment());
  Random::InitState(o.seed ? *o.seed : std::random_device{}());

  // The window's first rooms should not stop to synthesize their sounds:
  // the bank renders in the background while the title comes up (a clip
  // asked for meanwhile is made on the spot, the bank is safe for that).
  std::jthread soundWarmer;
  if (!headless) soundWarmer = std::jthread([] { SoundBank::Warm(2); });

  GameLoop loop(engine, *backend, !headless, startup);
  int status = 0;
  if (!engine.LoadScene(scene)) {
    std::cerr << "mirekko: scene \"" << scene << "\" could not be built\n";
    status = 1;
  } else {
    if (o.display == DisplayChoice::Goggles) {
      loop.StartGoggles();
    } else if (o.display == DisplayChoice::Window) {
      XRSettings::SetEnabled(false);
    }
    if (scripted) {
      ScriptRunner runner(script, loop, std::cout, std::cerr);
      status = runner.Run();
    } else if (o.soundTest) {
      status = RunSoundTest(loop, std::cout, std::cerr);
    } else {
      status = Play(loop, o, headless);
    }
  }
  startup.FrameShown();  // a run that ended on it shows its last frame as it closes
  backend->Shutdown();
  return status;
}

}  // namespace mk::app
