// The book on the shelf: a long gaze slides it aside along +z at 0.5 units a
// second, uncovering the key; it stops once past z = 0.6.
#pragma once

#include "platform/engine/Object.h"
#include "stages/stage1/FirstRoomGazeTimer.h"

namespace mk {

class SoundManagerFirstRoom;

class MoveBook : public Behaviour {
 public:
  static constexpr float GAZE_DEFAULT_TIME = first_room::GAZE_DEFAULT_TIME;
  float gazeStartTime = GAZE_DEFAULT_TIME;
  /// The book is sliding.
  bool isMoving = false;
  Ref<SoundManagerFirstRoom> soundManager;

  static constexpr float SPEED = 0.5f;
  /// The slide ends in the first frame whose z exceeds this (compared in double).
  static constexpr double STOP_Z = 0.6;

  void startGazing();
  void stopGazing();

  void Start() override;
  void Update() override;

 private:
  void Activate();
};

}  // namespace mk
