// The door's keyhole. Without the key a long gaze only rattles the door;
// with it, a second key model flies from the player to the keyhole, is
// pushed in, and the door swings open, opening the way to the doorway.
#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "stages/stage1/FirstRoomGazeTimer.h"

namespace mk {

class Animator;
class BoxCollider;
class MyPlayerController;
class SoundManagerFirstRoom;

class DoorOpener : public Behaviour {
 public:
  static constexpr float GAZE_DEFAULT_TIME = first_room::GAZE_DEFAULT_TIME;
  float gazeStartTime = GAZE_DEFAULT_TIME;

  Ref<MyPlayerController> mpc;
  Ref<SoundManagerFirstRoom> soundManager;
  /// The door's animator; its boolean "open" swings the door.
  Ref<Animator> doorAnimator;
  /// The doorway's collider, off in the scene until the door opens.
  Ref<BoxCollider> nextRoomBoxCollider;
  /// The door leaf the inserted key stays with.
  Ref<Transform> tobira;
  /// The key model of the insertion; inactive in the scene at start.
  Ref<GameObject> key;

  /// The two phases of the key animation.
  bool isKeyMoving = false;
  bool isKeyInserting = false;
  /// The point in front of the keyhole and the depth of the inserted key.
  Vector3 keyMoveDestination{0.914f, 1.3f, -2.26f};
  float keyInsertPosz = -2.371f;
  /// Pending time of the door-opening sound; 0 = none.
  float doorOpenSeTime = 0;

  static constexpr float KEY_SPEED = 1.0f;
  /// Pushing the key in runs at 1/8 unit a second.
  static constexpr float INSERT_SPEED_DIVISOR = 8.0f;
  static constexpr float DOOR_OPEN_SE_DELAY = 1.7f;
  /// How the key is held when it appears at the player.
  static inline const Vector3 KEY_EULER{-2.0f, 106.0f, 113.0f};

  void startGazing();
  void stopGazing();

  void Start() override;
  void Update() override;

 private:
  void Activate();
};

}  // namespace mk
