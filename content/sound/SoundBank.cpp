/*
 * Renders a clip on its first request and then hands out the same shared pointer. Get finds the
 * recipe, then its slot, and call_once makes other callers for that clip wait until it is ready.
 * The map gets its slots in the Cache constructor and none later, so lookups need no lock.
 */
#include "content/sound/SoundBank.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "content/sound/SoundRecipes.h"

namespace mk {

namespace {
// One slot per recipe, made once; each clip is rendered exactly once, by
// whichever thread asks first, without holding up requests for other clips.
struct Slot {
  std::once_flag once;
  std::shared_ptr<AudioClip> clip;
};
struct Cache {
  std::unordered_map<std::string, Slot> slots;
  Cache() {
    // try_emplace builds the Slot in place, since a once_flag can be neither copied nor moved.
    for (const sound::Recipe& r : sound::AllRecipes()) slots.try_emplace(r.name);
  }
};
Cache& TheCache() {
  static Cache c;
  return c;
}
}  // namespace

std::shared_ptr<AudioClip> SoundBank::Get(const std::string& clipName) {
  const sound::Recipe* r = sound::FindRecipe(clipName);
  if (!r) return nullptr;
  Slot& s = TheCache().slots.at(clipName);
  std::call_once(s.once, [&] { s.clip = std::make_shared<AudioClip>(sound::Render(*r)); });
  return s.clip;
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

void SoundBank::Warm(int threads) {
  const std::vector<sound::Recipe>& all = sound::AllRecipes();
  std::atomic<size_t> next{0};
  auto work = [&] {
    // The atomic counter gives each index to one thread. The caller works too, so n = 4 starts
    // three more.
    for (size_t i = next++; i < all.size(); i = next++) Get(all[i].name);
  };
  int n = std::clamp(threads, 1, 16);
  std::vector<std::thread> pool;
  for (int t = 1; t < n; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
}

}  // namespace mk
