// The first room: one headless frame mid-chain (shutter coming down, gaze on
// the switch), and building the room's scene.
#include <benchmark/benchmark.h>

#include "stages/stage1/FirstRoomScene.h"
#include "stages/stage1/ShatterMovingScript.h"
#include "support/SceneFixture.h"

namespace {

void BM_FirstRoomFrame(benchmark::State& state) {
  mk::test::SceneFixture f;
  f.Load(mk::first_room::FirstRoom());
  f.Step();
  f.AimAt(mk::first_room::WALL_SWITCH);
  f.StepSeconds(4.0f);  // switched on; the shutter is descending
  auto* shutter = f.FindBehaviour<mk::ShatterMovingScript>();
  for (auto _ : state) {
    f.Step();
    // Keep the shutter moving for as long as the benchmark runs.
    if (!shutter->isMoving) {
      state.PauseTiming();
      shutter->transform()->SetPosition({2.0f, 1.375f, 0.35f});
      shutter->isMoving = true;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_FirstRoomFrame)->Unit(benchmark::kMicrosecond);

void BM_FirstRoomSceneBuild(benchmark::State& state) {
  mk::test::SceneFixture f;
  for (auto _ : state) {
    f.Load(mk::first_room::FirstRoom());
    f.Step();  // wake and start hooks of the new scene
  }
}
BENCHMARK(BM_FirstRoomSceneBuild)->Unit(benchmark::kMillisecond);

}  // namespace
