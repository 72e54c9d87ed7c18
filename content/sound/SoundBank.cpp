#include "content/sound/SoundBank.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "content/sound/SoundRecipes.h"

namespace mk {

namespace {
struct Cache {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<AudioClip>> clips;
};
Cache& TheCache() {
  static Cache c;
  return c;
}
}  // namespace

std::shared_ptr<AudioClip> SoundBank::Get(const std::string& clipName) {
  const sound::Recipe* r = sound::FindRecipe(clipName);
  if (!r) return nullptr;
  Cache& c = TheCache();
  std::lock_guard l(c.mutex);
  auto it = c.clips.find(clipName);
  if (it != c.clips.end()) return it->second;
  auto clip = std::make_shared<AudioClip>(sound::Render(*r));
  clip->name = clipName;
  c.clips.emplace(clipName, clip);
  return clip;
}

std::vector<std::string> SoundBank::Names() {
  std::vector<std::string> out;
  for (const sound::Recipe& r : sound::AllRecipes()) out.push_back(r.name);
  std::sort(out.begin(), out.end());
  return out;
}

bool SoundBank::Has(const std::string& clipName) { return sound::FindRecipe(clipName) != nullptr; }

bool SoundBank::Loops(const std::string& clipName) {
  const sound::Recipe* r = sound::FindRecipe(clipName);
  return r && r->loops;
}

void SoundBank::Warm() {
  for (const sound::Recipe& r : sound::AllRecipes()) Get(r.name);
}

}  // namespace mk
