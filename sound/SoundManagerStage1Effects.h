// The effects both rooms of stage 1 share (switch, shutter, rattling door,
// book, key, lock, door, footsteps).
#pragma once

#include "sound/SoundManagerGeneral.h"

namespace mk {

class SoundManagerStage1Effects : public SoundManagerWithCat {
 public:
  ClipPtr ashioto, switch_on, shatter, shatter_stop, gachagacha, move_book, get_key, unlock, open_door;

  void SeAshioto();
  void SeSwitchOn();
  void SeShatter();
  void SeShatterStop();
  void SeGachagacha();
  void SeMoveBook();
  void SeGetKey();
  void SeUnlock();
  void SeOpenDoor();
  void SetClips(const ClipLookup& lookup) override;
};

}  // namespace mk
