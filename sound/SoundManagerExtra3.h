// Sound of extra stage 3 and its goal area: footsteps, the moving cage, the
// zebra's gallop, eating and cage, the icon pyramid, and the room's many
// effects (played by room code through PlaySe).
#pragma once

#include "sound/SoundManagerGeneral.h"

namespace mk {

class SoundManagerExtra3 : public SoundManagerWithAshiotoTimer {
 public:
  static constexpr float ASHIOTO_PLAY_KANKAKU = 0.6f;
  static constexpr float cageMovingSePlayKankaku = 2.0f;
  static constexpr float GALOP_SE_PLAY_KANKAKU_DEFAULT = 0.5f;
  static constexpr float ZEBRA_REPEAT_PLAY_KANKAKU = 1.0f;
  static constexpr int SPEED_SWITCH_COUNT = 4;
  static constexpr int ICON_COUNT = 5;

  ClipPtr switch_on, open_furniture, seikai, seikai_many, get_item, put_item, cage_start_move, zebra_pass_pyramid_rot,
      zebra_pass_pyramid_rot_moving, zebra_swallow_carrot, zebra_snort, zebra_inanaki_long, zebra_inanaki_normal,
      zebra_inanaki_calm_down, zebra_inanaki_high_tension, zebra_get_a_friend, short_electric_se, zebra_check_now_1,
      zebra_check_now_2, pushu, buzzer, zebra_jump_over_valley, zebra_jump_over_valley_prise,
      zebra_stage_appear_black_open, densen_ok, densen_rot, speedSwitchOff, stone_hitted, stone_fall, monorail_start,
      zebra_get_last_island_prise, gamen_senni_to_goal_decision12;
  ClipPtr cage_moving_single, zebra_dash_single, zebra_eat_carrot, zebra_cage_opening, shunkan_idou;
  /// One clip per count of switches already on.
  std::vector<ClipPtr> speedSwitchOn;
  /// Icon sounds of the pyramid's four faces.
  std::vector<ClipPtr> baseballIconChangeSounds, fashionIconChangeSounds, fruitIconChangeSounds, musicIconChangeSounds;
  /// The four sets above in face order (made at wake).
  std::vector<std::vector<ClipPtr>> zebraPassIconChangeSounds;

  /// Moving-cage timer.
  bool isCageMoving = false;
  float nextCageMovingSeTime = 0;
  /// Gallop timer.
  bool isZebraGalopping = false;
  float nextGalopSeTime = 0;
  float galopSePlayKankaku = GALOP_SE_PLAY_KANKAKU_DEFAULT;

  RepeatSeInfoGeneral zebraEatSeRepeat;
  RepeatSeInfoGeneral zebraCageOpeningSeRepeat;

  SoundManagerExtra3() { ashiotoPlayKankaku = ASHIOTO_PLAY_KANKAKU; }
  void Awake() override;
  /// Assembles the icon sets and hands clips set after wake to the repeaters.
  void Start() override;
  /// In order: footsteps, cage, gallop, eating, cage opening.
  void Update() override;

  /// The cage moves: one sound at once, then one every 2 s.
  void startCageMoving();
  /// Ends the cage sound and plays `cage_start_move`.
  void stopCageMoving();
  void SeCageMovingSingle();
  /// Gallop: one hoof sound at once, then one every `galopSePlayKankaku`.
  void StartGalop();
  void StopGalop();
  void SetGalopSpeed(float kankaku);
  void StartEatCarrot();
  void StopEatCarrot();
  void StartZebraCageOpening();
  void StopZebraCageOpening();
  /// Icon sound `pass` of face `pswdIdx` (0 baseball, 1 fashion, 2 fruit,
  /// 3 music); nothing when either is out of range.
  void PlayZebraPassIconChangeSound(int pswdIdx, int pass);
  void SeShunkanIdou();
  void SetClips(const ClipLookup& lookup) override;

  /// The SoundManagerExtra3 on the active object tagged "SoundManager", or
  /// null (what UtilForExtra3::GetSoundManagerExtra3 returns).
  static SoundManagerExtra3* GetSoundManager();

 private:
  void BindClips();
};

}  // namespace mk
