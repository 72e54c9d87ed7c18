// The executable's own costs: start to the first frame (headless, and in the
// window when a display is there), reading a script, and a scripted gaze.
#include <benchmark/benchmark.h>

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

const char* StartScene() { return mk::SceneRegistry::Has("boot") ? "boot" : "gaze_demo"; }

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

// Engine, backend, the start scene and its first frame: what `mirekko --headless` does first.
void BM_AppStartToFirstFrameHeadless(benchmark::State& state) {
  for (auto _ : state) {
    mk::Engine engine;
    mk::HeadlessBackend backend;
    backend.Init();
    engine.LoadScene(StartScene());
    LoopDriver(engine, backend).Frame({});
    benchmark::DoNotOptimize(engine.world().objects().size());
  }
}
BENCHMARK(BM_AppStartToFirstFrameHeadless)->Unit(benchmark::kMillisecond);

#ifdef MIREKKO_HAVE_SDL
// The same with the window: SDL, GL context, font and renderer, the scene, and
// the first frame read back (so the GPU has really drawn it).
void BM_AppStartToFirstFrameWindow(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("no DISPLAY");
    return;
  }
  for (auto _ : state) {
    mk::Engine engine;
    mk::SdlBackend backend({.width = 1280, .height = 720, .hidden = true, .vsync = false, .audio = false});
    if (!backend.Init()) {
      state.SkipWithError(backend.lastError().c_str());
      return;
    }
    engine.LoadScene(StartScene());
    LoopDriver(engine, backend).Frame({});
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    backend.ReadPixels(px, w, h);
    benchmark::DoNotOptimize(px.data());
    state.PauseTiming();
    backend.Shutdown();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AppStartToFirstFrameWindow)->Unit(benchmark::kMillisecond)->Iterations(5);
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
