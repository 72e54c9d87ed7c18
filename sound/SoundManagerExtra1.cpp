/*
 * Plays a stage's effects by event and keeps its footsteps going. Effect methods pass a clip
 * field, or one picked from an array, to PlaySe. The footsteps are a timer: the inherited
 * startAshioto and stopAshioto switch it, and Update drives it using the interval set in the
 * constructor. SetClips has to fill the fields before anything can sound.
 */
#include "sound/SoundManagerExtra1.h"

#include "platform/engine/TypeRegistry.h"
#include "sound/SoundClipPick.h"

namespace mk {

MK_REGISTER_TYPE(SoundManagerExtra1);

// Without this call each frame, startAshioto would give its one immediate step and no more.
void SoundManagerExtra1::Update() { AshiotoProcess(); }

void SoundManagerExtra1::SeSwitchOn() { PlaySe(switch_on); }
void SoundManagerExtra1::SeOpenShatter() { PlaySe(open_shatter); }
void SoundManagerExtra1::SeStopShatter() { PlaySe(stop_shatter); }
void SoundManagerExtra1::SeBicycle4sec() { PlaySe(bicycle_4sec); }
void SoundManagerExtra1::SeBicycle3sec() { PlaySe(bicycle_3sec); }
void SoundManagerExtra1::SeOpenFurniture() { PlaySe(open_furniture); }
void SoundManagerExtra1::SeSeikai() { PlaySe(seikai); }
void SoundManagerExtra1::SeSeikaiMany() { PlaySe(seikai_many); }
// Valid numbers are 0 to 6, as COLOR_COUNT is 7; -1 or 7 gives a null clip, which PlaySe ignores.
void SoundManagerExtra1::SeColorChange(int colorNum) { PlaySe(ClipAt(color_change, colorNum)); }
void SoundManagerExtra1::SeGetItem() { PlaySe(get_item); }
void SoundManagerExtra1::SeUnlock() { PlaySe(unlock); }
void SoundManagerExtra1::SeGachagacha() { PlaySe(gachagacha); }
void SoundManagerExtra1::SeNinePuzzleMove() { PlaySe(RandomClip(nine_puzzle_moves)); }
void SoundManagerExtra1::SeEraseNinePuzzleHider() { PlaySe(erase_nine_puzzle_hider); }
void SoundManagerExtra1::SeBatterySet() { PlaySe(battery_set); }
void SoundManagerExtra1::SeCheer() { PlaySe(cheer); }
void SoundManagerExtra1::SeDoorBreak() { PlaySe(door_break); }
void SoundManagerExtra1::SeDoorDown() { PlaySe(door_down); }
void SoundManagerExtra1::SeShunkanIdou() { PlaySe(shunkan_idou); }

void SoundManagerExtra1::SetClips(const ClipLookup& lookup) {
  // The base call fills ashioto_single and the four cat voices, which this class doesn't look up
  // itself.
  SoundManagerWithAshiotoTimer::SetClips(lookup);
  switch_on = lookup("switch_on");
  open_shatter = lookup("open_shatter");
  stop_shatter = lookup("stop_shatter");
  bicycle_4sec = lookup("bicycle_4sec");
  bicycle_3sec = lookup("bicycle_3sec");
  open_furniture = lookup("open_furniture");
  seikai = lookup("seikai");
  seikai_many = lookup("seikai_many");
  get_item = lookup("get_item");
  unlock = lookup("unlock");
  gachagacha = lookup("gachagacha");
  erase_nine_puzzle_hider = lookup("erase_nine_puzzle_hider");
  battery_set = lookup("battery_set");
  cheer = lookup("cheer");
  door_break = lookup("door_break");
  door_down = lookup("door_down");
  shunkan_idou = lookup("shunkan_idou");
  color_change = LookupClipArray(lookup, "color_change", COLOR_COUNT);
  // Looks up nine_puzzle_moves_0 to nine_puzzle_moves_2, so raising the count needs a matching
  // clip name for each new index.
  nine_puzzle_moves = LookupClipArray(lookup, "nine_puzzle_moves", NINE_PUZZLE_MOVE_COUNT);
}

}  // namespace mk
