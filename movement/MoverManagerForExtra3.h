// Movement of extra stage 3: the manager on the object tagged "FloorMovers"
// and its spots (`MoverForExtra3`), walking with acceleration and braking
// until the player passes the destination on the move's main axis. The goal
// area's two spots fill the spot hooks with its arrows and zebra.
#pragma once

#include <vector>

#include "gaze/GazeCatcher2nd.h"
#include "movement/ShunkanIdouFade.h"

namespace mk {

class Collider;
class MoverForExtra3;
class Renderer;
class SoundManagerExtra3;

class MoverManagerForExtra3 : public Behaviour {
 public:
  using ST = MoverST;

  /// Top walking speed (m/s).
  float moveSpeed = 3.0f;
  /// Distance to the destination below which walking brakes (m).
  float speedBreakDist = 1.0f;
  /// Braking rate (m/s per second).
  float speedBreakVal = 3.0f;
  /// Catches the gaze ray while a move runs; disabled otherwise.
  Ref<Collider> gazeHider;
  /// A black quad covering the view, fully transparent at rest.
  Ref<Renderer> quadBlackForShunkanIdou;
  /// Found at start (the objects tagged "Player" and "SoundManager").
  Ref<Transform> player;
  Ref<SoundManagerExtra3> soundManager;

  void Start() override;
  void Update() override;

  /// Shows the spots of the player's position (dispFlg set, doorFlg clear).
  void SetActiveMoverByPosition();
  void SetActiveFalseMover();
  void StartMoving(float moveStopTime, Vector3 moveVector, Vector3 moveEndPosition, MoverForExtra3* moverNowUsing);
  /// Kept for callers of the older walk; the walk is the manager's own.
  void MovePlayer(Vector3 moveVector);

  bool IsMoving() const { return isMoving; }
  ST State() const { return state; }
  float MoveSpeedChanged() const { return moveSpeedChanged; }
  const std::vector<Ref<MoverForExtra3>>& Movers() const { return movers; }

 private:
  static constexpr float MOVE_SPEED_START = 2.0f;
  static constexpr float speedAccelVal = 3.0f;
  static constexpr int MOVE_TYPE_X_PLUS = 0;
  static constexpr int MOVE_TYPE_X_MINUS = 1;
  static constexpr int MOVE_TYPE_Z_PLUS = 2;
  static constexpr int MOVE_TYPE_Z_MINUS = 3;

  void NamerakaIdouStep();
  void FinishMove();

  std::vector<Ref<MoverForExtra3>> movers;
  bool isMoving = false;
  float moveStopTime = 0;
  Vector3 moveVector;
  Vector3 normalizedMoveVector;
  Vector3 moveEndPosition;
  int moveType = MOVE_TYPE_Z_PLUS;
  float moveSpeedChanged = MOVE_SPEED_START;
  Ref<MoverForExtra3> moverNowUsing;
  BlackQuadFade matQuadBlackForShunkanIdou;
  ST state = ST::WAIT;
};

/// A spot of extra stage 3.
class MoverForExtra3 : public GazeCatcher2nd {
 public:
  Vector3 startPosition;
  Vector3 endPosition;
  /// The spot may be shown; rooms release a locked spot by setting it and
  /// calling SetActiveMoverByPosition.
  bool dispFlg = true;

  /// Keeps the spot hidden for good (it lies behind a door that has closed).
  void SetDoorFlgTrue() { doorFlg = true; }
  bool IsDoorFlg() const { return doorFlg; }

  /// When the spot is activated, before the move starts.
  virtual void ProcessBeforeStart() {}
  /// When the move this spot started has finished.
  virtual void ProcessAfterStop() {}

  float MoveTime() const { return moveTime; }

 protected:
  void MyStartProcess() override;
  void MyUpdateProcess() override {}
  void OnGazedLong() override;

 private:
  Vector3 moveVector;
  Ref<MoverManagerForExtra3> moverManager;
  float moveTime = 0;
  bool doorFlg = false;
};

/// What the goal-area spots need of the goal's arrows: the arrow that invites
/// the player onto the zebra implements it.
class IYajirushiVisibility {
 public:
  virtual ~IYajirushiVisibility() = default;
  virtual void SetVisibleThisYajirushi(bool visible) = 0;
};

/// What the goal-area spots need of the goal zebra.
class IZebraReadyToJumpOnTenboudai {
 public:
  virtual ~IZebraReadyToJumpOnTenboudai() = default;
  /// The zebra stands at the stage, ready to jump onto the viewing platform.
  virtual bool IsZebraReadyToJumpOnTenboudai() const = 0;
};

/// Goal-area spot towards the carrot: hides the ride-on arrow as it starts.
class MoverInGoalToCarrotForExtra3 : public MoverForExtra3 {
 public:
  /// The arrow behaviour (an IYajirushiVisibility), set on the object.
  Ref<Component> yajirushiToRideOnZebraInGoal;
  void ProcessBeforeStart() override;
};

/// Goal-area spot towards the stage: shows the ride-on arrow on arrival when
/// the zebra is ready to jump.
class MoverInGoalToStageForExtra3 : public MoverForExtra3 {
 public:
  /// The arrow behaviour (an IYajirushiVisibility), set on the object.
  Ref<Component> yajirushiToRideOnZebraInGoal;
  /// The goal zebra (an IZebraReadyToJumpOnTenboudai), set on the object.
  Ref<Component> zebraManager;
  void ProcessAfterStop() override;
};

}  // namespace mk
