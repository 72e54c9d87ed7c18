// Frame times of the window backend at 1280x720 on Mesa's software renderer
// (Xvfb is started when no display is set), window and goggles mode, for the
// gaze demo and a 300-object room, and the time from start to the first
// drawn frame.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "content/Shapes.h"
#include "gaze/PlayerRig.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Head.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/World.h"
#include "platform/sdl/SdlBackend.h"

namespace {

pid_t g_xvfb = 0;
void StopXvfb() {
  if (g_xvfb > 0) kill(g_xvfb, SIGTERM), waitpid(g_xvfb, nullptr, 0), g_xvfb = 0;
}
bool Exists(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0;
}

// A display for the software renderer: DISPLAY, or a private Xvfb.
bool HaveDisplay() {
  static int state = 0;
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (state) return state == 1;
  const char* d = std::getenv("DISPLAY");
  if (d && *d) return (state = 1) == 1;
  if (!Exists("/usr/bin/Xvfb")) return (state = 2) == 1;
  int n = 110 + static_cast<int>(getpid() % 9);
  while (n < 250 && Exists("/tmp/.X11-unix/X" + std::to_string(n))) ++n;
  std::string disp = ":" + std::to_string(n);
  pid_t pid = fork();
  if (pid == 0) {
    execl("/usr/bin/Xvfb", "Xvfb", disp.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  g_xvfb = pid;
  std::atexit(StopXvfb);
  for (int i = 0; i < 100 && !Exists("/tmp/.X11-unix/X" + std::to_string(n)); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (!Exists("/tmp/.X11-unix/X" + std::to_string(n))) return (state = 2) == 1;
  setenv("DISPLAY", disp.c_str(), 1);
  return (state = 1) == 1;
}

void BuildBusyRoom() {
  using namespace mk;
  using namespace mk::content;
  RenderSettings::ambientLight = Color(0.4f, 0.4f, 0.45f, 1);
  CreateEmpty("Sun", nullptr, {0, 5, 0}, {50, -30, 0})->AddComponent<Light>();
  CreatePlayerRig({.position = {0, 0, 0}, .eyeHeight = 1.3f});
  CreateShape("Floor", nullptr, {.shape = Shape::Plane, .position = {0, 0, 5}, .scale = {20, 1, 20}});
  for (int i = 0; i < 300; ++i) {
    float x = static_cast<float>(i % 20) * 0.6f - 6.0f, y = static_cast<float>((i / 20) % 15) * 0.35f;
    float z = 3.0f + static_cast<float>(i % 7) * 0.8f;
    // A room's mix: mostly boxes (walls, shelves, drawers), some round things.
    Shape shape = i % 10 == 0 ? Shape::Sphere : (i % 10 < 3 ? Shape::Cylinder : Shape::Cube);
    Color c = Color::Hex(0x204060u + static_cast<uint32_t>(i) * 0x0A0703u, i % 10 == 0 ? 0.5f : 1.0f);
    CreateShape("Obj" + std::to_string(i), nullptr,
                {.shape = shape, .position = {x, y, z}, .eulerAngles = {0, i * 7.0f, 0}, .scale = {0.3f, 0.3f, 0.3f},
                 .color = c, .collider = ColliderKind::Box});
  }
}
mk::SceneRegistration g_busy("bench_render_300", &BuildBusyRoom);

mk::SdlOptions Options(bool goggles) {
  mk::SdlOptions o;
  o.width = 1280;
  o.height = 720;
  o.hidden = false;  // the path a player's window takes: drawn to the back buffer, swapped
  o.vsync = false;
  o.fixedDt = 1.0f / 60.0f;
  o.audio = false;
  o.playerHeadInput = false;
  o.display = goggles ? mk::DisplayMode::Goggles : mk::DisplayMode::Window;
  return o;
}

void Frames(benchmark::State& state, const char* scene, bool goggles) {
  if (!HaveDisplay()) {
    state.SkipWithError("no display: set DISPLAY or install xvfb");
    return;
  }
  if (!mk::SceneRegistry::Has(scene)) {
    state.SkipWithError("the scene is not built yet");
    return;
  }
  mk::Engine engine;
  mk::SdlBackend backend(Options(goggles));
  if (!backend.Init()) {
    state.SkipWithError(backend.lastError().c_str());
    return;
  }
  engine.LoadScene(scene);
  mk::Head::SetYawPitch(0, -5);
  std::vector<uint8_t> px;
  auto frame = [&] {
    float dt;
    backend.NewFrame(dt);
    engine.Step(dt);
    backend.Render();
  };
  for (int i = 0; i < 5; ++i) frame();
  for (auto _ : state) frame();
  state.counters["draws"] = backend.stats().drawCalls;
  state.counters["objects"] = static_cast<double>(mk::World::Current().FindObjectsOfType<mk::MeshRenderer>().size());
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  backend.Shutdown();
}

void BM_RenderGazeDemoWindow(benchmark::State& s) { Frames(s, "gaze_demo", false); }
void BM_RenderGazeDemoGoggles(benchmark::State& s) { Frames(s, "gaze_demo", true); }
void BM_Render300ObjectsWindow(benchmark::State& s) { Frames(s, "bench_render_300", false); }
void BM_Render300ObjectsGoggles(benchmark::State& s) { Frames(s, "bench_render_300", true); }
// Stage 1's first room, the first room a player sees.
void BM_RenderFirstRoomWindow(benchmark::State& s) { Frames(s, "first_room", false); }
void BM_RenderFirstRoomGoggles(benchmark::State& s) { Frames(s, "first_room", true); }
// The start scene: menus full of labels.
void BM_RenderStartSceneWindow(benchmark::State& s) { Frames(s, "start", false); }
BENCHMARK(BM_RenderStartSceneWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_RenderFirstRoomWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_RenderFirstRoomGoggles)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_RenderGazeDemoWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_RenderGazeDemoGoggles)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Render300ObjectsWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Render300ObjectsGoggles)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// Window, context, shaders, font, scene build and one drawn frame.
void BM_RenderStartToFirstFrame(benchmark::State& state) {
  if (!HaveDisplay()) {
    state.SkipWithError("no display: set DISPLAY or install xvfb");
    return;
  }
  double initMs = 0, sceneMs = 0, frameMs = 0;
  using Clock = std::chrono::steady_clock;
  auto ms = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
  for (auto _ : state) {
    auto t0 = Clock::now();
    mk::Engine engine;
    mk::SdlBackend backend(Options(false));
    if (!backend.Init()) {
      state.SkipWithError(backend.lastError().c_str());
      return;
    }
    auto t1 = Clock::now();
    engine.LoadScene("gaze_demo");
    auto t2 = Clock::now();
    float dt;
    backend.NewFrame(dt);
    engine.Step(dt);
    backend.Render();
    std::vector<uint8_t> px;
    int w, h;
    backend.ReadPixels(px, w, h);  // the frame is really there
    auto t3 = Clock::now();
    initMs += ms(t0, t1);
    sceneMs += ms(t1, t2);
    frameMs += ms(t2, t3);
    state.PauseTiming();
    backend.Shutdown();
    state.ResumeTiming();
  }
  double n = static_cast<double>(state.iterations());
  state.counters["window_gl_font_ms"] = initMs / n;
  state.counters["scene_ms"] = sceneMs / n;
  state.counters["first_frame_ms"] = frameMs / n;
}
BENCHMARK(BM_RenderStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
