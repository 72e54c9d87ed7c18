// The game clock. Advanced only by Engine::Step, so a fixed frame step gives
// deterministic tests.
#pragma once

namespace mk::Time {
/// Game-clock seconds since start (scaled by timeScale).
float time();
/// Seconds of game time of the current frame.
float deltaTime();
/// Unscaled seconds of the current frame.
float unscaledDeltaTime();
/// Real seconds since start (double precision).
double realtimeSinceStartup();
/// Frames stepped since start.
long frameCount();
float timeScale();
void SetTimeScale(float s);

/// Engine use: advances the clock by one frame of `realDt` seconds.
void Advance(float realDt);
/// Engine use: back to zero (a fresh engine).
void Reset();
}  // namespace mk::Time
