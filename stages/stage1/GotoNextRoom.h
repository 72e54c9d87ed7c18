// The open doorway: a long gaze walks the player toward it behind the fade
// to black; at full black the player is parked out of the room, the room is
// recorded as cleared and the next room loads.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "stages/stage1/FirstRoomGazeTimer.h"

namespace mk {

class BlackFadeInFadeOutScript;
class MyPlayerController;
class SoundManagerFirstRoom;

class GotoNextRoom : public Behaviour {
 public:
  static constexpr float GAZE_DEFAULT_TIME = first_room::GAZE_DEFAULT_TIME;
  float gazeStartTime = GAZE_DEFAULT_TIME;

  Ref<MyPlayerController> mpc;
  Ref<SoundManagerFirstRoom> soundManager;
  /// The gaze reticle's object, hidden while the player walks out.
  Ref<GameObject> gvrReticle;
  /// The black fade the exit waits for.
  Ref<BlackFadeInFadeOutScript> fadeInFadeOutScript;
  /// The player is walking out.
  bool isMoving = false;
  /// The running load of the next room (null until it starts).
  std::shared_ptr<SceneLoadOperation> asy;

  /// Scene loaded on leaving, and where the player waits meanwhile.
  static constexpr const char* NEXT_SCENE = "second_room";
  static inline const Vector3 PARKING_POSITION{0, 2000, 0};
  static constexpr float WALK_SPEED = 1.0f;

  void startGazing();
  void stopGazing();

  /// Loads `levelName` in the background and waits until it is in place.
  Coroutine LoadALevel(std::string levelName);

  void Start() override;
  void Update() override;

 private:
  void Activate();
};

}  // namespace mk
