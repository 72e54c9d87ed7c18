// Movement of stage 1's second room: three areas along z (area 1 at z = 0,
// area 2 at z = 7, area 3 at z = -5 behind the shutter). One gaze object
// moves the player's camera rig; the four markers on the floor only choose
// the move and pass their gaze on to it.
#pragma once

#include "gaze/GazeCatcher2nd.h"
#include "movement/ShunkanIdouFade.h"

namespace mk {

class Renderer;
class SoundManager2nd;

class Mover : public GazeCatcher2nd {
 public:
  using ST = MoverST;
  /// z of the areas (m).
  static constexpr float AREA1_Z = 0.0f;
  static constexpr float AREA2_Z = 7.0f;
  static constexpr float AREA3_Z = -5.0f;
  /// Walking speed along z (m/s).
  static constexpr float WALK_SPEED = 2.0f;

  /// The transform moved: the player's camera rig.
  Ref<Transform> cam;
  /// The four markers, one per move.
  Ref<GameObject> mover1to2, mover2to1, mover1to3, mover3to1;
  /// Shown with the markers of the 1-2 and 1-3 routes.
  Ref<GameObject> spot12, spot13;
  /// Found by the tag "SoundManager" when not set.
  Ref<SoundManager2nd> soundManager;
  /// A black quad covering the view, fully transparent at rest.
  Ref<Renderer> quadBlackForShunkanIdou;

  void SetMoveType12() { moveType = MOVE_TYPE_12; }
  void SetMoveType21() { moveType = MOVE_TYPE_21; }
  void SetMoveType13() { moveType = MOVE_TYPE_13; }
  void SetMoveType31() { moveType = MOVE_TYPE_31; }
  /// The shutter is open: area 3 is reachable from area 1 from now on.
  void SetShatterOpenFlgTrue() { shatterOpenFlg = true; }

  /// Scene wiring of a marker: its gaze selects the move and runs this Mover's
  /// gaze timer (an event trigger on the marker).
  void WireMarker(GameObject* marker, void (Mover::*setMoveType)());

  bool IsMoving() const { return isMoving; }
  bool ShatterOpenFlg() const { return shatterOpenFlg; }
  int MoveType() const { return moveType; }
  ST State() const { return state; }

 protected:
  void MyStartProcess() override;
  void MyUpdateProcess() override;
  void OnGazedLong() override;

 private:
  static constexpr int MOVE_TYPE_12 = 0;
  static constexpr int MOVE_TYPE_21 = 1;
  static constexpr int MOVE_TYPE_13 = 2;
  static constexpr int MOVE_TYPE_31 = 3;

  float TargetZ() const;
  void SetCamZ(float z);
  void Arrive();

  bool isMoving = false;
  bool shatterOpenFlg = false;
  int moveType = MOVE_TYPE_12;
  ST state = ST::WAIT;
  BlackQuadFade matQuadBlackForShunkanIdou;
};

}  // namespace mk
