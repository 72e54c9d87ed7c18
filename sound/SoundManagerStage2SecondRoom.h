// Sound of stage 2's second room: the tap, water, the letter and fruit
// locks, the walls and the cat; one long sound and delayed plays.
#pragma once

#include "sound/SoundManagerGeneral.h"

namespace mk {

class SoundManagerStage2SecondRoom : public SoundManagerWithLongSe {
 public:
  using RepeatSeInfo = RepeatSeInfoOnSource;
  static constexpr float JAGUCHI_ROT_PLAY_KANKAKU = 0.8f;
  static constexpr int PART_OF_LETTER_UP_COUNT = 6;
  static constexpr int PART_OF_LETTER_DOWN_COUNT = 4;
  static constexpr int FRUIT_NUM_COUNT = 10;

  /// Room code plays these through PlaySe and PlayLongSe.
  ClipPtr fuseikai, jaguchi_insert, jaguchi_rot_single, water_put, seikai, branch_1, branch_2, branch_3,
      branch_4_jingle_5, shower, stop_wall_robot_foot_step2_kako, open_wall_bicycle_run, display_switch_on_decision2,
      display_channel_change_cursor5, open_last_door, seikai_fruit_input_pinpon, seikai_fruit_input_cheer,
      put_watering_can;
  /// One clip per upper letter half, per lower-half shape, per fruit count 0..9.
  std::vector<ClipPtr> part_of_letter_up_se, part_of_letter_down_se, change_fruit_num;

  /// The turning tap, on the effect source.
  RepeatSeInfo jaguchiRotRepeat;

  void Awake() override;
  void Start() override;
  void Update() override;

  /// Water pours (the long sound).
  void StartWaterPut();
  void StartJaguchiRotRepeat();
  void StopJaguchiRotRepeat();
  void SetClips(const ClipLookup& lookup) override;

  /// The manager on the active object tagged "SoundManager", or null.
  static SoundManagerStage2SecondRoom* GetSoundManager();
};

}  // namespace mk
