// Sound of stage 3's second room: the lion fountain, the bridge, the fish
// lock, the chest room and the cat; one long sound and delayed plays.
#pragma once

#include "sound/SoundManagerGeneral.h"

namespace mk {

class SoundManagerStage3_2ndRoom : public SoundManagerWithLongSe {
 public:
  using RepeatSeInfo = RepeatSeInfoOnSource;
  static constexpr float BRIDGE_MOVE_PLAY_KANKAKU = 0.5f;
  static constexpr int FISH_COUNT = 10;

  /// Room code plays these through PlaySe and AddDelayPlayClip.
  ClipPtr fuseikai, seikai, stop_wall_robot_foot_step2_kako, open_last_door, long_shower, lion_open_mouse,
      handle_insert, bridge_move_single, fish_appear, seikai_many, cheer, insertKey, chest_room_key;
  /// One clip per fish.
  std::vector<ClipPtr> choose_fish_se;

  /// The bridge moving, on the effect source.
  RepeatSeInfo bridgeMoveRepeat;

  void Awake() override;
  void Start() override;
  void Update() override;
  /// The lion's shower (the long sound).
  void StartLongShower();
  void StartBridgeMoveRepeat();
  void StopBridgeMoveRepeat();
  void SetClips(const ClipLookup& lookup) override;

  /// The manager on the active object tagged "SoundManager", or null.
  static SoundManagerStage3_2ndRoom* GetSoundManager();
};

}  // namespace mk
