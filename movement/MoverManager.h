// Movement of extra stage 1: the manager on "FloorMovers" and its spots
// (`MoverSecond`). A walk runs at the manager's constant speed and ends when
// the clock passes the stop time the spot computed from distance and speed.
#pragma once

#include <vector>

#include "gaze/GazeCatcher2nd.h"
#include "movement/ShunkanIdouFade.h"

namespace mk {

class Collider;
class MoverSecond;
class Renderer;
class SoundManagerExtra1;

class MoverManager : public Behaviour {
 public:
  using ST = MoverST;

  /// Walking speed (m/s), constant over the walk.
  float moveSpeed = 1.5f;
  /// Catches the gaze ray while a move runs; disabled otherwise.
  Ref<Collider> gazeHider;
  /// A black quad covering the view, fully transparent at rest.
  Ref<Renderer> quadBlackForShunkanIdou;
  /// Found at start by the names "Player" and "SoundManager".
  Ref<Transform> player;
  Ref<SoundManagerExtra1> soundManager;

  void Start() override;
  void Update() override;

  /// Shows the spots of the player's position (dispFlg set, doorFlg clear).
  void SetActiveMoverSecondsByPosition();
  void SetActiveFalseMoverSeconds();
  /// Starts a move that walks until the clock passes `moveStopTime`.
  void StartMoving(float moveStopTime, Vector3 moveVector, Vector3 moveEndPosition);

  bool IsMoving() const { return isMoving; }
  ST State() const { return state; }
  float MoveStopTime() const { return moveStopTime; }
  const std::vector<Ref<MoverSecond>>& MoverSeconds() const { return moverSeconds; }

 private:
  void FinishMove();

  std::vector<Ref<MoverSecond>> moverSeconds;
  bool isMoving = false;
  float moveStopTime = 0;
  Vector3 moveVector;
  Vector3 moveEndPosition;
  BlackQuadFade matQuadBlackForShunkanIdou;
  ST state = ST::WAIT;
};

/// A spot of extra stage 1.
class MoverSecond : public GazeCatcher2nd {
 public:
  Vector3 startPosition;
  Vector3 endPosition;
  /// The spot may be shown (rooms release a locked spot by setting it).
  bool dispFlg = true;

  /// Keeps the spot hidden for good (it lies behind a door that has closed).
  void SetDoorFlgTrue() { doorFlg = true; }
  bool IsDoorFlg() const { return doorFlg; }
  float MoveTime() const { return moveTime; }
  Vector3 MoveVector() const { return moveVector; }

 protected:
  void MyStartProcess() override;
  void MyUpdateProcess() override {}
  void OnGazedLong() override;

 private:
  Vector3 moveVector;
  Ref<MoverManager> moverManager;
  float moveTime = 0;
  bool doorFlg = false;
};

}  // namespace mk
