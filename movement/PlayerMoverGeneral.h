// One movement spot: a gaze-activated marker under "FloorMovers". Shown only
// while the player stands on its start; a long gaze carries the player to
// its end through the manager.
#pragma once

#include "gaze/GazeCatcher2nd.h"

namespace mk {

class PlayerMoverManagerGeneral;

class PlayerMoverGeneral : public GazeCatcher2nd {
 public:
  /// Where the player must stand for this spot to be shown (world).
  Vector3 startPosition;
  /// The destination (world).
  Vector3 endPosition;
  /// The spot may be shown; a room clears it to keep the spot locked and sets
  /// it again (then calls SetActiveMoverByPosition) to release it.
  bool dispFlg = true;

  /// When the move this spot started has finished.
  virtual void ProcessAfterStop() {}
  /// When the spot is activated, before the move starts.
  virtual void ProcessBeforeStart() {}

  Vector3 MoveVector() const { return moveVector; }

 protected:
  void MyStartProcess() override;
  void MyUpdateProcess() override {}
  void OnGazedLong() override;

 private:
  Vector3 moveVector;
  Ref<PlayerMoverManagerGeneral> moverManager;
};

}  // namespace mk
