/*
 * Adds the hint effect to the shared stage effects, and its SetClips extends the base's lookup
 * with that clip.
 */
#include "sound/SoundManagerFirstRoom.h"

#include "platform/engine/TypeRegistry.h"

namespace mk {

MK_REGISTER_TYPE(SoundManagerFirstRoom);

void SoundManagerFirstRoom::SeDispHint() { PlaySe(disp_hint); }

void SoundManagerFirstRoom::SetClips(const ClipLookup& lookup) {
  SoundManagerStage1Effects::SetClips(lookup);
  disp_hint = lookup("disp_hint");
}

}  // namespace mk
