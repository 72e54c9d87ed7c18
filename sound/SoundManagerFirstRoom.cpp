#include "sound/SoundManagerFirstRoom.h"

namespace mk {

void SoundManagerFirstRoom::SeDispHint() { PlaySe(disp_hint); }

void SoundManagerFirstRoom::SetClips(const ClipLookup& lookup) {
  SoundManagerStage1Effects::SetClips(lookup);
  disp_hint = lookup("disp_hint");
}

}  // namespace mk
