// The Stage 1 goal scene: one headless frame (fireworks bursting, the gaze
// on the yes button, then the fade), and building the scene afresh.
#include <benchmark/benchmark.h>

#include "core/SceneCatalogue.h"
#include "support/SceneFixture.h"

namespace {

void BM_GoalFrame(benchmark::State& state) {
  mk::test::SceneFixture f;
  f.Load(mk::SceneNames::Goal);
  f.StepSeconds(1.0f);
  f.AimAt("YesButton");
  f.Step();
  for (auto _ : state) f.Step();
}
BENCHMARK(BM_GoalFrame)->Unit(benchmark::kMicrosecond);

void BM_GoalSceneBuildAndSwitch(benchmark::State& state) {
  mk::test::SceneFixture f;
  for (auto _ : state) {
    f.Load(mk::SceneNames::Goal);
    f.Step();
  }
}
BENCHMARK(BM_GoalSceneBuildAndSwitch)->Unit(benchmark::kMillisecond);

}  // namespace
