// The shutter in front of the shelf: once started it lowers at 0.5 units a
// second; passing below height 0 it lets the book, the key and the keyhole be
// gazed at, and it stops just below -1.4.
#pragma once

#include "platform/engine/Object.h"

namespace mk {

class MyPlayerController;
class SoundManagerFirstRoom;

class ShatterMovingScript : public Behaviour {
 public:
  /// The shutter is descending (set by the wall switch).
  bool isMoving = false;
  /// The book, key and keyhole colliders have been enabled.
  bool enableCollidersDoneFlg = false;
  Ref<MyPlayerController> mpc;
  Ref<SoundManagerFirstRoom> soundManager;

  /// Lowering speed, units per second, and the heights that matter.
  static constexpr float SPEED = 0.5f;
  static constexpr float ENABLE_COLLIDERS_BELOW_Y = 0.0f;
  static constexpr float STOP_BELOW_Y = -1.4f;

  void Start() override;
  void Update() override;
};

}  // namespace mk
