/*
 * Hands one clip per method to PlaySe; the methods look nothing up, so the clip fields must be
 * filled first, which SetClips does by name.
 */
#include "sound/SoundManagerStage1Effects.h"

namespace mk {

void SoundManagerStage1Effects::SeAshioto() { PlaySe(ashioto); }
void SoundManagerStage1Effects::SeSwitchOn() { PlaySe(switch_on); }
void SoundManagerStage1Effects::SeShatter() { PlaySe(shatter); }
void SoundManagerStage1Effects::SeShatterStop() { PlaySe(shatter_stop); }
void SoundManagerStage1Effects::SeGachagacha() { PlaySe(gachagacha); }
void SoundManagerStage1Effects::SeMoveBook() { PlaySe(move_book); }
void SoundManagerStage1Effects::SeGetKey() { PlaySe(get_key); }
void SoundManagerStage1Effects::SeUnlock() { PlaySe(unlock); }
void SoundManagerStage1Effects::SeOpenDoor() { PlaySe(open_door); }

void SoundManagerStage1Effects::SetClips(const ClipLookup& lookup) {
  // This override replaces the base version, so without this call the base class would never see
  // the lookup.
  SoundManagerWithCat::SetClips(lookup);
  // The string, not the field name, selects the clip, so renaming a field must leave its string
  // alone.
  ashioto = lookup("ashioto");
  switch_on = lookup("switch_on");
  shatter = lookup("shatter");
  shatter_stop = lookup("shatter_stop");
  gachagacha = lookup("gachagacha");
  move_book = lookup("move_book");
  get_key = lookup("get_key");
  unlock = lookup("unlock");
  open_door = lookup("open_door");
}

}  // namespace mk
