// The lift of extra stage 2's goal: two call buttons take the player
// standing on it (x = 37.4) down to the ground or up to the upper walk.
#pragma once

#include "gaze/GazeCatcher2nd.h"
#include "platform/engine/Object.h"

namespace mk {

class BoxCollider;
class Extra2GoalElevatorBtn;
class Extra2GoalSoundManager;
class Extra2MoverManager;

class Extra2GoalElevator : public Behaviour {
 public:
  enum class ST { WAIT = 0, GO_DOWN = 1, GO_UP = 2 };
  /// The x the player must stand on to ride.
  static constexpr float RIDE_POS_X = 37.4f;
  /// Local heights of the two stops.
  static constexpr float BOTTOM_Y = -2.95f;
  static constexpr float TOP_Y = 46.0f;

  ST state = ST::WAIT;
  /// Metres per second of the ride under way.
  float eSpeed = 0;

  Extra2GoalElevatorBtn* eBtn = nullptr;
  Extra2GoalElevatorBtn* eBtn2 = nullptr;
  /// The buttons' visible faces.
  GameObject* btnQuad = nullptr;
  GameObject* btnQuad2 = nullptr;
  BoxCollider* bcBtn = nullptr;
  BoxCollider* bcBtn2 = nullptr;
  /// Arrows shown on arrival at the ground and at the upper walk.
  GameObject* yajirushiGround = nullptr;
  GameObject* yajirushiUpperWalk = nullptr;
  /// The player's transform; the spot manager and the sound manager.
  Transform* player = nullptr;
  Extra2MoverManager* moverManager = nullptr;
  Extra2GoalSoundManager* soundManager = nullptr;

  void Update() override;

  void StartGoUp(float speed);
  void StartGoDown(float speed);
  /// Rides at `speed` in `nextState` when the player stands on the lift.
  void StartMove(float speed, ST nextState);
  /// Stops: detaches the player and enables the buttons again.
  void StopProcess();
  /// Colliders and faces of both buttons.
  void SetBtnEnabled(bool enabled);
};

/// A call button of the lift: a long gaze sends the lift down (downFlg) or up.
class Extra2GoalElevatorBtn : public GazeCatcher2nd {
 public:
  Extra2GoalElevator* elevator = nullptr;
  /// Ride speed, metres per second (scene value).
  float elevatorSpeed = 3.0f;
  bool downFlg = true;
  void SetDownFlg(bool down) { downFlg = down; }

 protected:
  void MyStartProcess() override {}
  void MyUpdateProcess() override {}
  void OnGazedLong() override;
};

}  // namespace mk
