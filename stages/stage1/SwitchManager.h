// The wall switch: a long gaze turns it on (once), and the shutter sound and
// then the shutter follow a second apart.
#pragma once

#include "platform/engine/Object.h"
#include "stages/stage1/FirstRoomGazeTimer.h"

namespace mk {

class ShatterMovingScript;
class SoundManagerFirstRoom;
class ToggleSwitch;

class SwitchManager : public Behaviour {
 public:
  static constexpr float GAZE_DEFAULT_TIME = first_room::GAZE_DEFAULT_TIME;
  /// Game-clock time the current gaze began, or -1.
  float gazeStartTime = GAZE_DEFAULT_TIME;

  /// The shutter it starts (set in the scene).
  Ref<ShatterMovingScript> sms;
  /// The room's sound manager (set in the scene, else found by tag at start).
  Ref<SoundManagerFirstRoom> soundManager;
  /// Pending times of the shutter sound and of the shutter's start; 0 = none.
  float shatterSeTime = 0;
  float shatterMoveStartTime = 0;

  /// Pointer-enter / pointer-exit of the switch's event trigger.
  void startGazing();
  void stopGazing();

  /// The toggle-switch control on the switch's own object.
  ToggleSwitch* shatterOnOffSwitchControl() const { return shatterOnOffSwitch.get(); }

  void Start() override;
  void Update() override;

 private:
  void Activate();
  Ref<ToggleSwitch> shatterOnOffSwitch;
};

}  // namespace mk
