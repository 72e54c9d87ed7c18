// One frame of a busy gaze scene, and the raycast alone.
#include <benchmark/benchmark.h>

#include "content/Shapes.h"
#include "gaze/GazeCatcherGeneral.h"
#include "gaze/PlayerRig.h"
#include "platform/engine/Physics.h"
#include "support/SceneFixture.h"

namespace {

// Its update only counts, so the frame times below come mostly from the gaze base class and the
// engine.
class BenchGazeObject : public mk::GazeCatcherGeneral {
 public:
  int n = 0;

 protected:
  void MyStartProcess() override {}
  void MyUpdateProcess() override { ++n; }
  void OnGazedLong() override {}
};

// Lays the boxes out 20 to a row, 15 rows to a layer, with layers 2 apart in depth. For i = 999, x
// is 19 - 10 = 9, y is (49 % 15) * 0.5 = 2 and z is 4 + 3 * 2 = 10.
void BuildGrid(int count) {
  mk::CreatePlayerRig({});
  for (int i = 0; i < count; ++i) {
    float x = static_cast<float>(i % 20) - 10.0f, y = static_cast<float>((i / 20) % 15) * 0.5f;
    float z = 4.0f + static_cast<float>(i / 300) * 2.0f;
    mk::GameObject* go = mk::content::CreateShape(
        "G" + std::to_string(i), nullptr,
        {.position = {x, y, z}, .scale = {0.3f, 0.3f, 0.3f}, .collider = mk::content::ColliderKind::Box});
    go->AddComponent<BenchGazeObject>();
  }
}

void BM_FrameWith300GazeObjects(benchmark::State& state) {
  mk::test::SceneFixture f;
  f.LoadBuilt("bench_gaze_300", [] { BuildGrid(300); });
  f.Step();
  // G150 stands at (0, 3.5, 4); the step after aiming runs the first frame on the new target
  // outside the timing.
  f.AimAt("G150");
  f.Step();
  for (auto _ : state) f.Step();
}
BENCHMARK(BM_FrameWith300GazeObjects)->Unit(benchmark::kMicrosecond);

void BM_RaycastAgainst1000Colliders(benchmark::State& state) {
  mk::test::SceneFixture f;
  f.LoadBuilt("bench_ray_1000", [] { BuildGrid(1000); });
  f.Step();
  mk::RaycastHit hit;
  for (auto _ : state) {
    // The ray is level, so it stays at y 1.3, between the rows centred at 1.0 and 1.5.
    bool any = mk::Physics::Raycast({0, 1.3f, 0}, {0.1f, 0.0f, 1.0f}, hit, 100.0f);
    benchmark::DoNotOptimize(any);
  }
}
BENCHMARK(BM_RaycastAgainst1000Colliders)->Unit(benchmark::kMicrosecond);

}  // namespace
