// Spot-to-spot movement of the later rooms: the manager on the object named
// and tagged "FloorMovers" runs one move at a time, by teleport (fade the
// black quad down, jump, fade back) or by walking (accelerate, brake, snap),
// and shows only the spots that lead away from where the player stands.
#pragma once

#include <memory>
#include <vector>

#include "movement/ShunkanIdouFade.h"
#include "platform/engine/Object.h"

namespace mk {

class Collider;
class PlayerMoverGeneral;
class Renderer;
class SoundManagerGeneral;

class PlayerMoverManagerGeneral : public Behaviour {
 public:
  using ST = MoverST;

  /// Top walking speed (m/s).
  float moveSpeed = 2.0f;
  /// Distance to the destination below which walking brakes (m).
  float speedBreakDist = 1.0f;
  /// Braking rate (m/s per second).
  float speedBreakVal = 2.0f;
  /// Catches the gaze ray while a move runs; disabled otherwise.
  Ref<Collider> gazeHider;
  /// Walking speed at the start of a move (m/s).
  float MOVE_SPEED_START = 1.0f;
  /// Acceleration (m/s per second).
  float speedAccelVal = 2.0f;
  /// Footsteps and the teleport sound; found at start when not set.
  Ref<SoundManagerGeneral> soundMng;
  /// A black quad covering the view, fully transparent at rest.
  Ref<Renderer> quadBlackForShunkanIdou;

  /// The manager on the active object tagged "FloorMovers", or null.
  static PlayerMoverManagerGeneral* GetMoverManagerGeneral();

  void Start() override;
  void Update() override;

  /// Shows exactly the spots whose start is the player's position (and whose
  /// dispFlg is set); hides every other spot.
  void SetActiveMoverByPosition();
  /// Hides every spot.
  void SetActiveFalseMover();
  /// Starts a move; called by a spot.
  void StartMoving(Vector3 moveVector, Vector3 moveEndPosition, PlayerMoverGeneral* moverNowUsing);

  /// Runs once, in the first update (after every start hook).
  virtual void InitProcess() {}
  /// After a move has finished, after the spot's ProcessAfterStop.
  virtual void AfterFinishingMovingProcess() {}
  /// At the end of StartMoving.
  virtual void OnStartMovingProcess() {}

  // Read-only views for room scripts and tests.
  bool IsMoving() const { return isMoving; }
  ST State() const { return state; }
  int MoveType() const { return moveType; }
  float MoveSpeedChanged() const { return moveSpeedChanged; }
  const std::vector<Ref<PlayerMoverGeneral>>& Movers() const { return movers; }
  Transform* Player() const { return player.get(); }

  static constexpr int MOVE_TYPE_X_PLUS_VALUE = 0;
  static constexpr int MOVE_TYPE_X_MINUS_VALUE = 1;
  static constexpr int MOVE_TYPE_Z_PLUS_VALUE = 2;
  static constexpr int MOVE_TYPE_Z_MINUS_VALUE = 3;

 protected:
  Ref<Transform> player;

 private:
  static constexpr int MOVE_TYPE_X_PLUS = MOVE_TYPE_X_PLUS_VALUE;
  static constexpr int MOVE_TYPE_X_MINUS = MOVE_TYPE_X_MINUS_VALUE;
  static constexpr int MOVE_TYPE_Z_PLUS = MOVE_TYPE_Z_PLUS_VALUE;
  static constexpr int MOVE_TYPE_Z_MINUS = MOVE_TYPE_Z_MINUS_VALUE;

  void ShunkanIdouStep();
  void NamerakaIdouStep();
  void FinishMove();

  std::vector<Ref<PlayerMoverGeneral>> movers;
  bool isMoving = false;
  Vector3 moveVector;
  Vector3 moveEndPosition;
  int moveType = MOVE_TYPE_Z_PLUS;
  Vector3 normalizedMoveVector;
  float moveSpeedChanged = 1.0f;
  Ref<PlayerMoverGeneral> moverNowUsing;
  bool initFlg = false;
  /// The quad's material, taken at start; its "_Color" alpha is faded.
  BlackQuadFade matQuadBlackForShunkanIdou;
  ST state = ST::WAIT;
};

}  // namespace mk
