// The one seedable random source every random draw goes through.
#pragma once

#include <cstdint>

namespace mk::Random {
/// Reseeds the source.
void InitState(uint64_t seed);
/// Integer in [min, max); returns min when max <= min.
int Range(int min, int max);
/// Float in [min, max] (both ends included).
float Range(float min, float max);
/// Float in [0, 1].
float value();
}  // namespace mk::Random
