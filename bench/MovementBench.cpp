// The movement room: building it, and one headless frame while a walk runs
// (manager, footsteps, gaze hider, every spot's update).
#include <benchmark/benchmark.h>

#include "core/GeneralParam.h"
#include "movement/PlayerMoverManagerGeneral.h"
#include "support/SceneFixture.h"

namespace {

void BM_MovementDemoBuild(benchmark::State& state) {
  mk::test::SceneFixture f;
  for (auto _ : state) {
    f.Load("movement_demo");
    f.Step();
  }
}
BENCHMARK(BM_MovementDemoBuild)->Unit(benchmark::kMillisecond);

void BM_MovementDemoFrameWhileWalking(benchmark::State& state) {
  const bool old = mk::GeneralParam::isShunkanIdouMode;
  mk::GeneralParam::isShunkanIdouMode = false;
  mk::test::SceneFixture f;
  f.Load("movement_demo");
  f.Step();
  auto* mgr = mk::PlayerMoverManagerGeneral::GetMoverManagerGeneral();
  auto* player = mk::GameObject::Find("Player")->transform();
  auto startWalk = [&] {
    f.AimAt("Spot P0-P1");
    f.StepUntil([&] { return mgr->IsMoving(); }, 3.0f);
  };
  startWalk();
  for (auto _ : state) {
    f.Step();
    if (!mgr->IsMoving()) {
      // Put the player back at the start and walk again, outside the timing.
      state.PauseTiming();
      player->SetPosition({0, 0, 0});
      mgr->SetActiveMoverByPosition();
      f.Step();
      startWalk();
      state.ResumeTiming();
    }
  }
  mk::GeneralParam::isShunkanIdouMode = old;
}
BENCHMARK(BM_MovementDemoFrameWhileWalking)->Unit(benchmark::kMicrosecond);

}  // namespace
