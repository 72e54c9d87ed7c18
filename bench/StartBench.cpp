// The start scene: from a fresh engine to the first drawn title frame, one
// frame on the title, and the trial room's build.
#include <benchmark/benchmark.h>

#include "core/SceneCatalogue.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/services/CredentialStore.h"
#include "platform/services/Paths.h"
#include "platform/services/PreferencesStore.h"
#include "support/SceneFixture.h"

namespace {

// Everything a launch does before the title shows: a new engine and
// backend, the saves read from disk, the scene built (banner pictures
// painted) and the first frame stepped and drawn.
void BM_StartToFirstTitleFrame(benchmark::State& state) {
  mk::ScopedTempDataDir dir;
  for (auto _ : state) {
    mk::PreferencesStore::ResetShared();
    mk::CredentialStore::ResetShared();
    mk::Engine engine;
    mk::HeadlessBackend backend;
    backend.Init();
    engine.LoadScene(mk::SceneNames::Start);
    float dt;
    backend.NewFrame(dt);
    engine.Step(dt);
    backend.Render();
    benchmark::DoNotOptimize(backend.lastFrame().texts.size());
  }
}
BENCHMARK(BM_StartToFirstTitleFrame)->Unit(benchmark::kMillisecond);

void BM_TitleFrame(benchmark::State& state) {
  mk::ScopedTempDataDir dir;
  mk::test::SceneFixture f;
  f.Load(mk::SceneNames::Start);
  f.StepSeconds(2.5f);
  for (auto _ : state) f.Step();
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMicrosecond);

void BM_TrialRoomBuildAndFrame(benchmark::State& state) {
  mk::ScopedTempDataDir dir;
  mk::test::SceneFixture f;
  for (auto _ : state) {
    f.Load(mk::SceneNames::TryIdouMode);
    f.Step();
  }
}
BENCHMARK(BM_TrialRoomBuildAndFrame)->Unit(benchmark::kMillisecond);

}  // namespace
