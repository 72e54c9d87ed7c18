// Sound of stage 3's first room: footsteps, the moving walls, the keypad and
// the cat.
#pragma once

#include "sound/SoundManagerGeneral.h"

namespace mk {

class SoundManagerStage3_1stRoom : public SoundManagerWithCat {
 public:
  static constexpr float ASHIOTO_PLAY_KANKAKU = 0.6f;
  /// Room code plays these through PlaySe.
  ClipPtr ashioto, switch_on, stop_move_wall, seikai, fuseikai, keyInputSe, open_door;
  RepeatSeInfoGeneral ashiotoRepeatSeInfo;

  void Awake() override;
  void Start() override;
  void Update() override;
  void StartAshioto();
  void StopAshioto();
  void SetClips(const ClipLookup& lookup) override;
};

}  // namespace mk
