// How each clip of the bank is made: a name, a loudness category and a
// generator. The bank renders a recipe on first use.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Audio.h"

namespace mk::sound {

/// Loudness class: every clip of a class is normalised to the same RMS.
enum class Loudness { Effect, Soft, Voice, Fanfare, Music, Ambience };

struct Recipe {
  std::string name;
  Loudness loudness = Loudness::Effect;
  /// Writes mono samples at `rate` into `out` (any length; the bank trims,
  /// fades and normalises). `seed` is the clip's own noise seed.
  void (*generate)(std::vector<float>& out, int rate, unsigned seed, int variant) = nullptr;
  int variant = 0;   ///< passed to the generator (array index, pitch step...)
  bool loops = false;  ///< music loop: no fades, the end joins the start
};

const std::vector<Recipe>& AllRecipes();
const Recipe* FindRecipe(const std::string& name);
/// Renders a recipe into a finished clip (sample rate kSampleRate, mono).
AudioClip Render(const Recipe& r);

inline constexpr int kSampleRate = 22050;

}  // namespace mk::sound
