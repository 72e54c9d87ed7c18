/*
 * Times one quaternion-vector rotation, each result feeding the next so the calls form a chain.
 */
#include <benchmark/benchmark.h>

#include "platform/engine/Math.h"

static void BM_QuaternionRotate(benchmark::State& state) {
  mk::Quaternion q = mk::Quaternion::Euler(10, 20, 30);
  mk::Vector3 v{1, 2, 3};
  for (auto _ : state) {
    v = q * v;
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_QuaternionRotate);
