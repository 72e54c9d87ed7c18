/*
 * Draws numbers from one shared generator with a fixed starting seed, so the same calls in the
 * same order repeat until InitState reseeds it.
 */
#include "platform/engine/Random.h"

#include <random>

namespace mk::Random {

namespace {
std::mt19937_64& Source() {
  static std::mt19937_64 rng(0x4d69'7265'6b6b'6fULL);
  return rng;
}
}  // namespace

void InitState(uint64_t seed) { Source().seed(seed); }

int Range(int min, int max) {
  if (max <= min) return min;
  // The distribution includes both ends, hence max - 1.
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(Source());
}

float value() {
  // 24 random bits over [0, 1] inclusive.
  uint64_t bits = Source()() >> 40;
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

float Range(float min, float max) { return min + (max - min) * value(); }

}  // namespace mk::Random
