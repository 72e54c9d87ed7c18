/*
 * Handles the choice between teleporting and walking. A choice goes to four places, the toggles,
 * the shared GeneralParam flag, DataManager and the text line, and both Select methods have to
 * keep them in step. The panel fills itself from the flag when first opened. Trying a mode out is
 * handed to StartScript, which receives the scene and the canvases.
 */
#include "frontend/SelectIdouModeManager.h"

#include "core/DataManager.h"
#include "core/GeneralParam.h"
#include "core/SceneCatalogue.h"
#include "core/StrUtil.h"
#include "frontend/StartScript.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/UI.h"

namespace mk {

MK_REGISTER_TYPE(SelectIdouModeManager);

void SelectIdouModeManager::SetToggles(bool teleport) {
  // Without notify: the toggles' own listeners call back into this class.
  if (tglTeleport) tglTeleport->SetIsOnWithoutNotify(teleport);
  if (tglWalk) tglWalk->SetIsOnWithoutNotify(!teleport);
}

// Runs its body once, at the first opening. Later openings keep the toggles as they are, so a
// change of the flag made outside the Select methods would not show in them.
void SelectIdouModeManager::InitProcess() {
  if (initFlg) return;
  initFlg = true;
  SetToggles(GeneralParam::isShunkanIdouMode);
  if (txtSelectMoveMode) txtSelectMoveMode->text = StrUtil::GetSelectMoveModeStr();
  if (txtLabelTeleport) txtLabelTeleport->text = StrUtil::GetTeleportStr();
  if (txtExplanationTeleport) txtExplanationTeleport->text = StrUtil::GetTeleportExplanationStr();
  if (txtLabelWalk) txtLabelWalk->text = StrUtil::GetWalkStr();
  if (txtExplanationWalk) txtExplanationWalk->text = StrUtil::GetWalkExplanationStr();
  if (txtBtnTryMoveMode) txtBtnTryMoveMode->text = StrUtil::GetTryMoveModeStr();
}

void SelectIdouModeManager::OpenPanelSelectIdouMode() {
  InitProcess();
  if (panelSelectIdouMode) panelSelectIdouMode->SetActive(true);
  if (startScript) startScript->SeBtnClicked();
}

void SelectIdouModeManager::ClosePanelSelectIdouMode() {
  if (panelSelectIdouMode) panelSelectIdouMode->SetActive(false);
  if (startScript) startScript->SeBtnClicked();
}

void SelectIdouModeManager::SelectIdouModeTeleport() {
  if (startScript) startScript->SeTglClicked();
  SetToggles(true);
  // The flag has to be set before SetTxtIdouMode, which reads it instead of taking a parameter.
  // DataManager gets the same choice as a number, 1 here and 0 for walking.
  GeneralParam::isShunkanIdouMode = true;
  DataManager::SetShunkanIdouMode(1);
  SetTxtIdouMode();
}

void SelectIdouModeManager::SelectIdouModeWalk() {
  if (startScript) startScript->SeTglClicked();
  SetToggles(false);
  GeneralParam::isShunkanIdouMode = false;
  DataManager::SetShunkanIdouMode(0);
  SetTxtIdouMode();
}

// Takes the mode from the flag, not from the toggles, so it also works before the panel has ever
// been opened.
void SelectIdouModeManager::SetTxtIdouMode() {
  if (!txtDispMoveMode) return;
  txtDispMoveMode->text = StrUtil::GetMoveModeColonStr() +
                          (GeneralParam::isShunkanIdouMode ? StrUtil::GetTeleportStr() : StrUtil::GetWalkStr());
}

void SelectIdouModeManager::StartTryIdouModeScene() {
  if (!startScript) return;
  startScript->SeBtnClicked();
  // Scene and return canvas are set before ChangeCanvas, so they are in place when the next canvas
  // comes up.
  startScript->startLevelScene = SceneNames::TryIdouMode;
  startScript->returnCanvasFromSelectVr = canvasSelectStage;
  startScript->ChangeCanvas(canvasSelectStage.get(), startScript->canvasSelectVr.get());
}

}  // namespace mk
