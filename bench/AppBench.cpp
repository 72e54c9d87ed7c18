// The executable's own costs: start to the title's first drawn frame
// (headless, and in the window when a display is there), reading a script,
// and a scripted gaze.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/headless/HeadlessBackend.h"
#ifdef MIREKKO_HAVE_SDL
#include "platform/sdl/SdlBackend.h"
#endif

namespace {

// What `mirekko` starts in: the boot scene once the start scene exists, else the demo.
const char* StartScene() {
  return mk::SceneRegistry::Has("boot") && mk::SceneRegistry::Has("start") ? "boot" : "gaze_demo";
}

class LoopDriver : public mk::app::FrameDriver {
 public:
  LoopDriver(mk::Engine& e, mk::Backend& b) : engine_(e), backend_(b) {}
  bool Frame(const std::function<void()>& input) override {
    float dt = 0;
    if (!backend_.NewFrame(dt)) return false;
    if (input) input();
    engine_.Step(dt);
    backend_.Render();
    return true;
  }
  bool Screenshot(const std::string&, std::string& why) override {
    why = "not here";
    return false;
  }
  bool drawsPixels() const override { return false; }

 private:
  mk::Engine& engine_;
  mk::Backend& backend_;
};

// Frames from the first scene until the title (or the demo) has been drawn once.
long RunToTitle(mk::Engine& engine, mk::Backend& backend) {
  LoopDriver driver(engine, backend);
  const char* title = mk::SceneRegistry::Has("start") ? "start" : "gaze_demo";
  long frames = 0;
  do {
    driver.Frame({});
    ++frames;
  } while (mk::SceneManager::GetActiveSceneName() != title && frames < 600);
  driver.Frame({});  // the title's own first frame, drawn
  return frames + 1;
}

// Engine, backend, the boot scene and the frames to the title's first:
// what `mirekko --headless` does first.
void BM_AppStartToTitleFrameHeadless(benchmark::State& state) {
  mk::Debug::SetQuiet(true);
  long frames = 0;
  for (auto _ : state) {
    mk::Engine engine;
    mk::HeadlessBackend backend;
    backend.Init();
    engine.LoadScene(StartScene());
    frames = RunToTitle(engine, backend);
  }
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_AppStartToTitleFrameHeadless)->Unit(benchmark::kMillisecond);

#ifdef MIREKKO_HAVE_SDL
// The same with the window: SDL, GL context, font and renderer, the scenes,
// and the title's first frame read back (so the GPU has really drawn it).
void BM_AppStartToTitleFrameWindow(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("no DISPLAY");
    return;
  }
  using Clock = std::chrono::steady_clock;
  double initMs = 0, sceneMs = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    mk::Engine engine;
    mk::SdlBackend backend({.width = 1280, .height = 720, .hidden = true, .vsync = false, .audio = false});
    if (!backend.Init()) {
      state.SkipWithError(backend.lastError().c_str());
      return;
    }
    auto t1 = Clock::now();
    engine.LoadScene(StartScene());
    RunToTitle(engine, backend);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    backend.ReadPixels(px, w, h);
    benchmark::DoNotOptimize(px.data());
    auto t2 = Clock::now();
    initMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
    sceneMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    state.PauseTiming();
    backend.Shutdown();
    state.ResumeTiming();
  }
  // Where the time goes: opening the window and its renderer, then the scenes.
  state.counters["init_ms"] = initMs / static_cast<double>(state.iterations());
  state.counters["scenes_ms"] = sceneMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AppStartToTitleFrameWindow)->Unit(benchmark::kMillisecond)->Iterations(5);
#endif

// A long script read and checked (a walkthrough is a few hundred lines).
void BM_ParseScript1000Lines(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < 200; ++i)
    text += "gaze @GazeCatcher2nd#" + std::to_string(i % 3) + " 1.5   # a comment\nwait 0.5\nlook 10 -5\n"
            "expect-text \"Some Label\" \"はじめる\"\nexpect-scene first_room 5\n";
  for (auto _ : state) {
    mk::app::Script s;
    std::string error;
    benchmark::DoNotOptimize(mk::app::ParseScript(text, "bench.txt", s, error));
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ParseScript1000Lines);

// The runner's own cost per scripted frame on the gaze demo (gaze, checks).
void BM_ScriptedGazeDemoFrames(benchmark::State& state) {
  mk::app::Script script;
  std::string error;
  mk::app::ParseScript("gaze CubeLeft\nexpect-text CubeLeftCount 1\ngaze CubeRight\nlook 0 60\nframes 10\n",
                       "bench.txt", script, error);
  mk::Debug::SetQuiet(true);  // the demo logs each activation
  long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    mk::Engine engine;
    mk::HeadlessBackend backend;
    backend.Init();
    engine.LoadScene("gaze_demo");
    LoopDriver driver(engine, backend);
    std::ostringstream out, err;
    mk::app::ScriptRunner runner(script, driver, out, err);
    state.ResumeTiming();
    benchmark::DoNotOptimize(runner.Run());
    frames += mk::Time::frameCount();
  }
  state.SetItemsProcessed(frames);
}
BENCHMARK(BM_ScriptedGazeDemoFrames)->Unit(benchmark::kMillisecond);

}  // namespace
