#include "sound/SoundManagerGoal.h"

namespace mk {

void SoundManagerGoal::SeHiyo1() { PlaySe(hiyo1, 1.0f); }

void SoundManagerGoal::SetClips(const ClipLookup& lookup) {
  SoundManagerWithCat::SetClips(lookup);
  hiyo1 = lookup("hiyo1");
}

}  // namespace mk
