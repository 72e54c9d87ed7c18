// Frame times of the window backend at 1280x720 on Mesa's software renderer
// (Xvfb is started when no display is set), window and goggles mode, for the
// gaze demo and a 300-object room, and the time from start to the first
// drawn frame: in this process, and for the `mirekko` program itself.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "content/Shapes.h"
#include "gaze/PlayerRig.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Head.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/World.h"
#include "platform/sdl/SdlBackend.h"

extern char** environ;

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
  // A 20 x 15 wall of things 8 to 10.4 m away: every one inside the view of
  // the window and of each eye, so none is culled away.
  for (int i = 0; i < 300; ++i) {
    float x = static_cast<float>(i % 20) * 0.35f - 3.3f, y = static_cast<float>(i / 20) * 0.28f;
    float z = 8.0f + static_cast<float>(i % 7) * 0.4f;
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
  state.counters["meshes"] = backend.stats().meshesDrawn;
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

// The program as a player starts it, from the exec to the title's first
// frame on screen (its --startup-time line; teardown is not counted). `cold`
// turns Mesa's shader cache off: the first start on a machine, or after a
// driver update.
void ProcessStart(benchmark::State& state, bool cold) {
  if (!HaveDisplay()) {
    state.SkipWithError("no display: set DISPLAY or install xvfb");
    return;
  }
  char dataDir[] = "/tmp/mirekko_bench_XXXXXX";
  if (!mkdtemp(dataDir)) {
    state.SkipWithError("cannot make a data folder");
    return;
  }
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("MESA_SHADER_CACHE_DISABLE=", 0) != 0) env.emplace_back(*e);
  if (cold) env.emplace_back("MESA_SHADER_CACHE_DISABLE=true");
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = {MIREKKO_BINARY, "--frames", "4",    "--startup-time",
                                   "--lang",       "en",       "--data-dir", dataDir};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  using Clock = std::chrono::steady_clock;
  double inMainMs = 0;
  for (auto _ : state) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
      state.SkipWithError("no pipe");
      break;
    }
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&io, pipeFds[1], 2);
    posix_spawn_file_actions_addclose(&io, pipeFds[0]);
    auto t0 = Clock::now();
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, MIREKKO_BINARY, &io, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&io);
    close(pipeFds[1]);
    if (spawned != 0) {
      close(pipeFds[0]);
      state.SkipWithError("cannot start " MIREKKO_BINARY);
      break;
    }
    // Read the child's messages until the start-up line is complete.
    std::string err;
    char buf[512];
    size_t at = std::string::npos;
    ssize_t n = 0;
    while ((at == std::string::npos || err.find('\n', at) == std::string::npos) &&
           (n = read(pipeFds[0], buf, sizeof buf)) > 0) {
      err.append(buf, static_cast<size_t>(n));
      at = err.find("start-up:");
    }
    auto t1 = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    while (read(pipeFds[0], buf, sizeof buf) > 0) {
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    double ms = 0;
    if (at == std::string::npos || std::sscanf(err.c_str() + err.find(" on screen ", at), " on screen %lf", &ms) != 1) {
      state.SkipWithError("mirekko gave no start-up line");
      break;
    }
    inMainMs += ms;
  }
  std::filesystem::remove_all(dataDir);
  // What the program itself counts (from its own loading on); the rest of the
  // time is the exec and the dynamic linker.
  if (state.iterations() > 0) state.counters["program_ms"] = inMainMs / static_cast<double>(state.iterations());
}
void BM_ProgramStartToTitleFrame(benchmark::State& s) { ProcessStart(s, false); }
void BM_ProgramStartToTitleFrameColdShaderCache(benchmark::State& s) { ProcessStart(s, true); }
BENCHMARK(BM_ProgramStartToTitleFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();
BENCHMARK(BM_ProgramStartToTitleFrameColdShaderCache)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

}  // namespace
