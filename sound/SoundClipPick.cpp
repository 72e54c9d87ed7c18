/*
 * Picks one clip from an array by index or at random, giving null where no element fits so that
 * PlaySe stays silent.
 */
#include "sound/SoundClipPick.h"

#include "platform/engine/Random.h"

namespace mk {

ClipPtr ClipAt(const std::vector<ClipPtr>& clips, int i) {
  if (i < 0 || i >= static_cast<int>(clips.size())) return nullptr;
  return clips[static_cast<size_t>(i)];
}

ClipPtr RandomClip(const std::vector<ClipPtr>& clips) {
  if (clips.empty()) return nullptr;
  return ClipAt(clips, Random::Range(0, static_cast<int>(clips.size())));
}

}  // namespace mk
