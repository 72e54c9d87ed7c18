/*
 * Adds one clip to those of the base manager: SetClips fetches it, SeHiyo1 plays it.
 */
#include "sound/SoundManagerGoal.h"

#include "platform/engine/TypeRegistry.h"

namespace mk {

MK_REGISTER_TYPE(SoundManagerGoal);

void SoundManagerGoal::SeHiyo1() { PlaySe(hiyo1, 1.0f); }

void SoundManagerGoal::SetClips(const ClipLookup& lookup) {
  SoundManagerWithCat::SetClips(lookup);
  hiyo1 = lookup("hiyo1");
}

}  // namespace mk
