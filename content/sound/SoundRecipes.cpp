#include "content/sound/SoundRecipes.h"

namespace mk::sound {

const std::vector<Recipe>& AllRecipes() {
  static const std::vector<Recipe> recipes = {};
  return recipes;
}

const Recipe* FindRecipe(const std::string& name) {
  for (const Recipe& r : AllRecipes())
    if (r.name == name) return &r;
  return nullptr;
}

AudioClip Render(const Recipe& r) {
  AudioClip c;
  c.sampleRate = kSampleRate;
  c.channels = 1;
  if (r.generate) r.generate(c.samples, kSampleRate, 1u, r.variant);
  return c;
}

}  // namespace mk::sound
