/*
 * Gives render tests a display and a scene they can step and read back. EnsureDisplay has to
 * succeed first: it settles on a display, or starts a virtual X server that is stopped at process
 * exit, and then proves that a window opens there. An SdlScene then pairs an engine with a window
 * backend, and each step runs input, engine and drawing in that order. Grab copies the resulting
 * pixels into a Frame, whose helpers measure colours with bounds checks.
 */
#include "sdl/SdlTestSupport.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/engine/Head.h"
#include "platform/engine/Object.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"

namespace mk::test {

namespace {
// Process id of the X server started here, or 0 when there is none to stop.
pid_t g_xvfb = 0;
void StopXvfb() {
  // The test keeps kill away from 0 and -1, which address whole groups of processes. Clearing the
  // id afterwards makes a second call do nothing, as happens when a failed start has already
  // stopped the server before exit.
  if (g_xvfb > 0) {
    kill(g_xvfb, SIGTERM);
    waitpid(g_xvfb, nullptr, 0);
    g_xvfb = 0;
  }
}
bool Exists(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0;
}
}  // namespace

bool EnsureDisplay(std::string& why) {
  // The outcome is kept for the whole process, so later calls repeat the first answer and reason
  // without starting another server.
  static int state = 0;  // 0 unknown, 1 ok, 2 none
  static bool probed = false;
  static std::string reason;
  // The last argument 0 leaves a value already set in the environment alone.
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (state == 0) {
    const char* d = std::getenv("DISPLAY");
    if (d && *d) {
      state = 1;
    } else {
      const char* xvfb = Exists("/usr/bin/Xvfb") ? "/usr/bin/Xvfb" : nullptr;
      if (!xvfb) {
        reason = "no DISPLAY and no Xvfb (install the Debian package xvfb)";
        state = 2;
      } else {
        // Starting from the process id spreads parallel runs over 90 to 98: id 1234 gives 1234 % 9
        // = 1, so 91. The loop then moves up past numbers that have a socket or a lock file.
        int n = 90 + static_cast<int>(getpid() % 9);
        while (n < 200 && (Exists("/tmp/.X11-unix/X" + std::to_string(n)) || Exists("/tmp/.X" + std::to_string(n) + "-lock"))) ++n;
        std::string disp = ":" + std::to_string(n);
        pid_t pid = fork();
        if (pid == 0) {
          execl(xvfb, "Xvfb", disp.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp", "-noreset",
                static_cast<char*>(nullptr));
          // Reached when execl fails. _exit skips the exit handlers and stdio buffers inherited
          // from the test process.
          _exit(127);
        }
        g_xvfb = pid;
        std::atexit(StopXvfb);
        std::string sock = "/tmp/.X11-unix/X" + std::to_string(n);
        // Waits for the socket in steps of 50 ms, at most 100 of them, so about 5 seconds.
        for (int i = 0; i < 100 && !Exists(sock); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!Exists(sock)) {
          reason = "Xvfb " + disp + " did not start";
          StopXvfb();
          state = 2;
        } else {
          setenv("DISPLAY", disp.c_str(), 1);
          state = 1;
        }
      }
    }
  }
  if (state == 1 && !probed) {
    // The display must also take a window with an OpenGL 3.3 context.
    probed = true;
    SdlOptions o;
    o.width = o.height = 64;
    o.hidden = true;
    o.audio = false;
    SdlBackend probe(o);
    if (!probe.Init()) {
      reason = "the display " + std::string(std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "") +
               " cannot open a GL 3.3 window: " + probe.lastError();
      state = 2;
    }
    probe.Shutdown();
  }
  why = reason;
  return state == 1;
}

Color Frame::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= w || y >= h) return Color::clear();
  const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Averages a square of side 2k + 1, leaving out what falls outside the frame and dividing by the
// pixels counted. With k = 1 at (0, 0) that is 4 pixels, not 9. A box wholly outside gives zeros.
Color Frame::Mean(int x, int y, int k) const {
  Color s{0, 0, 0, 0};
  int n = 0;
  for (int j = y - k; j <= y + k; ++j)
    for (int i = x - k; i <= x + k; ++i) {
      if (i < 0 || j < 0 || i >= w || j >= h) continue;
      s = s + At(i, j);
      ++n;
    }
  return n ? s * (1.0f / n) : s;
}

// The right and bottom edges are excluded and alpha is ignored. Pixels outside the frame are
// compared as Color::clear().
int Frame::CountDiffering(int x0, int y0, int x1, int y1, Color c, float tol) const {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Color p = At(x, y);
      if (std::fabs(p.r - c.r) > tol || std::fabs(p.g - c.g) > tol || std::fabs(p.b - c.b) > tol) ++n;
    }
  return n;
}

SdlOptions SdlScene::Defaults() {
  SdlOptions o;
  o.width = 640;
  o.height = 360;
  o.hidden = true;
  o.fixedDt = 1.0f / 60.0f;
  o.audio = false;
  o.playerHeadInput = false;
  return o;
}

SdlScene::SdlScene(SdlOptions o) : backend_(std::make_unique<SdlBackend>(o)) { ok_ = backend_->Init(); }

SdlScene::~SdlScene() { backend_->Shutdown(); }

bool SdlScene::Load(const std::string& scene) { return engine_.LoadScene(scene); }

void SdlScene::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    float dt;
    // NewFrame comes first because it supplies the dt that the engine step uses; Render then draws
    // the state that step left.
    backend_->NewFrame(dt);
    engine_.Step(dt);
    backend_->Render();
  }
}

void SdlScene::StepSeconds(float s) {
  // The small margin keeps a rounding error just below the end time from costing an extra frame.
  float end = Time::time() + s;
  while (Time::time() < end - 1e-6f) Step();
}

// Without a collider the object's own position is the target. An unknown name leaves the head as
// it was.
void SdlScene::AimAt(const std::string& name) {
  GameObject* go = GameObject::Find(name);
  if (!go) return;
  Vector3 p = go->transform()->position();
  if (auto* c = go->GetComponent<Collider>()) p = c->bounds().center;
  Head::SetLocal(Head::LocalLookingAt(p));
}

Frame SdlScene::Grab() {
  Frame f;
  backend_->ReadPixels(f.px, f.w, f.h);
  return f;
}

}  // namespace mk::test
