// The move-mode panel over the stage selection: teleport or walk between
// spots, saved at once, and the way into the move-mode trial room.
#pragma once

#include "platform/engine/Object.h"

namespace mk {

class StartScript;
class StrUtil;
class Text;
class Toggle;

class SelectIdouModeManager : public Behaviour {
 public:
  Ref<GameObject> panelSelectIdouMode;  ///< the move-mode panel
  Ref<GameObject> canvasSelectStage;    ///< the stage-selection panel
  Ref<StartScript> startScript;
  Ref<Toggle> tglTeleport, tglWalk;
  /// The line naming the current move mode, on the stage-selection panel.
  Ref<Text> txtDispMoveMode;
  Ref<StrUtil> strUtil;
  Ref<Text> txtSelectMoveMode, txtLabelTeleport, txtExplanationTeleport, txtLabelWalk, txtExplanationWalk,
      txtBtnTryMoveMode;

  void OpenPanelSelectIdouMode();
  void ClosePanelSelectIdouMode();
  void SelectIdouModeTeleport();
  void SelectIdouModeWalk();
  /// "Move Mode : " followed by the current mode's name.
  void SetTxtIdouMode();
  /// Picks the trial room and shows the display-mode choice.
  void StartTryIdouModeScene();

  bool initialised() const { return initFlg; }

 private:
  void InitProcess();
  void SetToggles(bool teleport);
  bool initFlg = false;
};

}  // namespace mk
