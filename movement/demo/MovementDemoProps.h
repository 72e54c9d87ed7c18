// The two gaze switches of "movement_demo": the sign that swaps the move
// mode, and the gate switch that releases the locked spot behind the gate.
#pragma once

#include <string>

#include "gaze/GazeCatcher2nd.h"

namespace mk {

class PlayerMoverGeneral;
class PlayerMoverManagerGeneral;
class Renderer;
class Text;

/// Looking at it swaps teleport and walking for the next move (this play
/// only: the saved choice belongs to the start scene's move-mode selection).
class MovementDemoModeSign : public GazeCatcher2nd {
 public:
  Ref<Text> label;
  /// The label's text for the current mode.
  static std::string ModeText(bool shunkanIdou);

 protected:
  void MyStartProcess() override;
  void MyUpdateProcess() override;
  void OnGazedLong() override;

 private:
  bool shownMode_ = true;
};

/// Looking at it lifts the gate bar and releases the spot behind the gate.
class MovementDemoGateSwitch : public GazeCatcher2nd {
 public:
  Ref<GameObject> gateBar;
  Ref<PlayerMoverGeneral> lockedSpot;
  Ref<Renderer> lamp;
  bool IsOpened() const { return opened_; }

 protected:
  void MyStartProcess() override {}
  void MyUpdateProcess() override {}
  void OnGazedLong() override;

 private:
  bool opened_ = false;
};

}  // namespace mk
