/*
 * Keeps one process-wide clock that Advance moves on by a frame and the getters read, so their
 * values hold still between two calls.
 */
#include "platform/engine/Time.h"

namespace mk::Time {

namespace {
struct Clock {
  float time = 0;
  float dt = 0;
  float unscaledDt = 0;
  double realtime = 0;
  long frames = 0;
  float scale = 1;
} g_clock;
}  // namespace

float time() { return g_clock.time; }
float deltaTime() { return g_clock.dt; }
float unscaledDeltaTime() { return g_clock.unscaledDt; }
double realtimeSinceStartup() { return g_clock.realtime; }
long frameCount() { return g_clock.frames; }
float timeScale() { return g_clock.scale; }
// A negative scale becomes 0, which stops game time while realtime and the frame count go on.
void SetTimeScale(float s) { g_clock.scale = s < 0 ? 0 : s; }

void Advance(float realDt) {
  g_clock.frames++;
  g_clock.unscaledDt = realDt;
  g_clock.dt = realDt * g_clock.scale;
  g_clock.time += g_clock.dt;
  g_clock.realtime += realDt;
}

void Reset() { g_clock = Clock{}; }

}  // namespace mk::Time
