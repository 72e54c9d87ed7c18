// Making the sound bank: every clip rendered from its recipe, on one thread
// and on four (what SoundBank::Warm does at start-up).
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include "content/sound/SoundRecipes.h"

namespace {

void BM_RenderWholeBank(benchmark::State& state) {
  const auto& all = mk::sound::AllRecipes();
  double seconds = 0;
  for (auto _ : state) {
    // Reset on each pass, so audio_s reports the length of one whole bank and not the sum over the
    // iterations.
    seconds = 0;
    for (const mk::sound::Recipe& r : all) {
      mk::AudioClip c = mk::sound::Render(r);
      seconds += c.length();
      benchmark::DoNotOptimize(c.samples.data());
    }
  }
  state.counters["clips"] = static_cast<double>(all.size());
  state.counters["audio_s"] = seconds;
}
BENCHMARK(BM_RenderWholeBank)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RenderWholeBankFourThreads(benchmark::State& state) {
  const auto& all = mk::sound::AllRecipes();
  for (auto _ : state) {
    std::atomic<size_t> next{0};
    auto work = [&] {
      // The shared counter hands each index to exactly one thread, so a long clip holds up only
      // the thread rendering it. Each thread stops at its first index past the end.
      for (size_t i = next++; i < all.size(); i = next++) {
        mk::AudioClip c = mk::sound::Render(all[i]);
        benchmark::DoNotOptimize(c.samples.data());
      }
    };
    // The calling thread works too, which makes four. The joins must come before `next` and `work`
    // go out of scope, as the threads hold references to them.
    std::thread a(work), b(work), c(work);
    work();
    a.join();
    b.join();
    c.join();
  }
}
BENCHMARK(BM_RenderWholeBankFourThreads)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_RenderCatVoice(benchmark::State& state) {
  // Looked up once, outside the loop, so only the rendering is timed.
  const mk::sound::Recipe* r = mk::sound::FindRecipe("cat_1");
  for (auto _ : state) {
    mk::AudioClip c = mk::sound::Render(*r);
    benchmark::DoNotOptimize(c.samples.data());
  }
}
BENCHMARK(BM_RenderCatVoice)->Unit(benchmark::kMicrosecond);

}  // namespace
