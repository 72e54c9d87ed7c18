// Sound of extra stage 2's goal scene: slow or fast footsteps, the elevator,
// the teleport, the cat and the elephant.
#pragma once

#include "sound/SoundManagerGeneral.h"

namespace mk {

class Extra2GoalSoundManager : public SoundManagerWithAshiotoTimer {
 public:
  static constexpr float ashiotoPlayKankakuSlow = 1.4f;
  static constexpr float ashiotoPlayKankakuFast = 0.7f;

  ClipPtr elevator_btn, elevator_stop, shunkan_idou, elephant_1, elephant_3;

  Extra2GoalSoundManager() { ashiotoPlayKankaku = ashiotoPlayKankakuFast; }
  void Update() override;

  /// Footsteps every 1.4 s, one at once.
  void StartAshiotoSlow();
  /// Footsteps every 0.7 s, one at once.
  void startAshiotoFast();
  void SeElevatorBtn();
  void SeElevatorStop();
  void SeShunkanIdou();
  /// `elephant_1` or `elephant_3` at random, full volume.
  void SeElephant();
  void SetClips(const ClipLookup& lookup) override;
};

}  // namespace mk
