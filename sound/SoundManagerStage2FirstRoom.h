// Sound of stage 2's first room: footsteps, the metal sheet being hit and
// broken (three counted repeaters), and the cat.
#pragma once

#include "sound/SoundManagerGeneral.h"

namespace mk {

class SoundManagerStage2FirstRoom : public SoundManagerWithCat {
 public:
  using RepeatSeInfo = RepeatSeInfoByNum;
  static constexpr float ASHIOTO_PLAY_KANKAKU = 0.6f;
  static constexpr float TEPPAN_HIT_PLAY_KANKAKU = 0.2f;
  static constexpr float TEPPAN_BAKIBAKI_PLAY_KANKAKU = 0.4f;

  /// Room code plays most of these through PlaySe.
  ClipPtr ashioto, switch_on, open_door, teppan_hit, teppan_bakin_punch_high1, teppan_bakibaki_single_kick_low,
      teppan_break_ko, teppan_fall_on_floor_down, insert_key, open_furniture;

  RepeatSeInfo ashiotoRepeatSeInfo;
  RepeatSeInfo teppanHitRepeatSeInfo;
  RepeatSeInfo teppanBakibakiRepeatSeInfo;

  void Awake() override;
  void Start() override;
  void Update() override;

  void StartAshioto();
  void StopAshioto();
  /// `repeatNum` hits 0.2 s apart, then stops by itself.
  void StartTeppanHit(int repeatNum);
  void StartTeppanBakibaki();
  void StopTeppanBakibaki();
  /// Changes the breaking interval, also while it runs.
  void SetTeppanBakibakiPlayKankaku(float playKankaku);
  void SetClips(const ClipLookup& lookup) override;

 private:
  void BindRepeatClips();
};

}  // namespace mk
