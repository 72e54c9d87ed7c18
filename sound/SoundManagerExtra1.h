// Sound of extra stage 1 and its goal scene: footsteps, shutter, bicycle,
// colour panels, nine-tile puzzle, battery, door and the cat.
#pragma once

#include "sound/SoundManagerGeneral.h"

namespace mk {

class SoundManagerExtra1 : public SoundManagerWithAshiotoTimer {
 public:
  static constexpr float ASHIOTO_PLAY_KANKAKU = 0.7f;
  static constexpr int COLOR_COUNT = 7;
  static constexpr int NINE_PUZZLE_MOVE_COUNT = 3;

  ClipPtr switch_on, open_shatter, stop_shatter, bicycle_4sec, bicycle_3sec, open_furniture, seikai, seikai_many,
      get_item, unlock, gachagacha, erase_nine_puzzle_hider, battery_set, cheer, door_break, door_down, shunkan_idou;
  /// One clip per panel colour.
  std::vector<ClipPtr> color_change;
  /// Tile slides; one is picked at random each move.
  std::vector<ClipPtr> nine_puzzle_moves;

  SoundManagerExtra1() { ashiotoPlayKankaku = ASHIOTO_PLAY_KANKAKU; }
  void Update() override;

  void SeSwitchOn();
  void SeOpenShatter();
  void SeStopShatter();
  void SeBicycle4sec();
  void SeBicycle3sec();
  void SeOpenFurniture();
  void SeSeikai();
  void SeSeikaiMany();
  /// The clip of colour `colorNum`; nothing for a number out of range.
  void SeColorChange(int colorNum);
  void SeGetItem();
  void SeUnlock();
  void SeGachagacha();
  /// A uniformly random clip of `nine_puzzle_moves` (through mk::Random).
  void SeNinePuzzleMove();
  void SeEraseNinePuzzleHider();
  void SeBatterySet();
  void SeCheer();
  void SeDoorBreak();
  void SeDoorDown();
  void SeShunkanIdou();
  void SetClips(const ClipLookup& lookup) override;
};

}  // namespace mk
