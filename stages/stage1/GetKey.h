// The key behind the book: a long gaze makes it fly to the player at one
// unit a second; within 0.3 of the player it vanishes into the player's hand.
#pragma once

#include "platform/engine/Object.h"
#include "stages/stage1/FirstRoomGazeTimer.h"

namespace mk {

class MyPlayerController;
class SoundManagerFirstRoom;

class GetKey : public Behaviour {
 public:
  static constexpr float GAZE_DEFAULT_TIME = first_room::GAZE_DEFAULT_TIME;
  float gazeStartTime = GAZE_DEFAULT_TIME;
  /// The key is flying to the player.
  bool isMoving = false;
  Ref<MyPlayerController> mpc;
  Ref<SoundManagerFirstRoom> soundManager;

  static constexpr float SPEED = 1.0f;
  static constexpr float PICK_UP_DISTANCE = 0.3f;

  void startGazing();
  void stopGazing();

  void Start() override;
  void Update() override;

 private:
  void Activate();
};

}  // namespace mk
