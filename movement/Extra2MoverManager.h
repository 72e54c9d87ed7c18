// Movement of extra stage 2's goal scene: the manager on "FloorMovers" and
// its spots (`Extra2Mover`), each walking at its own constant speed until
// the clock passes its stop time. The two yes buttons show only at the
// lookout (x = 18.5).
#pragma once

#include <vector>

#include "gaze/GazeCatcher2nd.h"
#include "movement/ShunkanIdouFade.h"

namespace mk {

class Extra2GoalSoundManager;
class Extra2Mover;
class Renderer;

class Extra2MoverManager : public Behaviour {
 public:
  using ST = MoverST;
  /// x of the destination where the yes buttons appear (m).
  static constexpr float YES_BTN_POS_X = 18.5f;

  /// Set on the object.
  Ref<Transform> player;
  Ref<Extra2GoalSoundManager> soundManager;
  /// A black quad covering the view, fully transparent at rest.
  Ref<Renderer> quadBlackForShunkanIdou;
  /// Hidden at every move, shown after a move that ends at x = 18.5.
  Ref<GameObject> yesBtn;
  Ref<GameObject> yesBtn2;

  void Start() override;
  void Update() override;

  /// Shows the spots whose start is the player's position (dispFlg is not read here).
  void SetActiveMoverByPosition();
  void SetActiveFalseMover();
  void StartMoving(float moveStopTime, Vector3 moveVector, Vector3 moveEndPosition);

  bool IsMoving() const { return isMoving; }
  ST State() const { return state; }
  const std::vector<Ref<Extra2Mover>>& Movers() const { return movers; }

 private:
  void FinishMove();

  std::vector<Ref<Extra2Mover>> movers;
  bool isMoving = false;
  float moveStopTime = 0;
  Vector3 moveVector;
  Vector3 moveEndPosition;
  BlackQuadFade matQuadBlackForShunkanIdou;
  ST state = ST::WAIT;
};

/// A spot of extra stage 2's goal scene.
class Extra2Mover : public GazeCatcher2nd {
 public:
  Vector3 startPosition;
  Vector3 endPosition;
  /// Walking speed of this spot's move (m/s); 0 means 2.
  float moveSpeed = 0;
  bool dispFlg = true;

  float MoveTime() const { return moveTime; }

 protected:
  void MyStartProcess() override;
  void MyUpdateProcess() override {}
  void OnGazedLong() override;

 private:
  Vector3 moveVector;
  Ref<Extra2MoverManager> moverManager;
  float moveTime = 0;
};

}  // namespace mk
