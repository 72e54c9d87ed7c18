/*
 * Takes a press on a room button to the display-mode choice without loading anything itself: the
 * chosen scene name and the panel to come back to are written into StartScript, which then
 * switches the panels. StartVrScene skips that choice and starts the loading coroutine directly.
 * Helper references are looked up at the first opening or direct start, through StartScript and
 * GeneralParam.
 */
#include "frontend/SelectStageCanvasManager.h"

#include "core/DataManager.h"
#include "core/GeneralParam.h"
#include "core/SceneCatalogue.h"
#include "core/StrUtil.h"
#include "frontend/AdManager.h"
#include "frontend/SelectIdouModeManager.h"
#include "frontend/StartScript.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/UI.h"

namespace mk {

MK_REGISTER_TYPE(SelectStageCanvasManager);

void SelectStageCanvasManager::InitParams() {
  if (startScript) strUtil = startScript->GetComponent<StrUtil>();
  generalParam = GeneralParam::Find();
  if (generalParam) adMng = generalParam->GetComponent<AdManager>();
  if (textNowLoading) textNowLoading->text = StrUtil::GetNowLoadingWithVrGoggleStr();
  if (selectIdouModeManager) selectIdouModeManager->SetTxtIdouMode();
}

void SelectStageCanvasManager::OpenSelectStageCanvas() {
  // An empty strUtil stands for "set-up not done yet"; the set-up comes before the panel switch so
  // that the texts are filled when the panel appears.
  if (!strUtil) InitParams();
  if (startScript) {
    startScript->SeBtnClicked();
    startScript->ChangeCanvas(canvasStart.get(), gameObject());
  }
  if (btn_1_1) btn_1_1->interactable = true;
  // Worked out again at each opening, so a room cleared since the last one counts. Either flag is
  // enough to open 1-2.
  if (btn_1_2) btn_1_2->interactable = DataManager::GetHasCleared_1_1() || DataManager::GetHasCleared();
  // Stage 2 and 3 buttons keep what the scene set on them.
}

void SelectStageCanvasManager::CloseSelectStageCanvas() {
  if (!startScript) return;
  startScript->SeBtnClicked();
  startScript->ChangeCanvas(gameObject(), canvasStart.get());
}

void SelectStageCanvasManager::StartGameScene(const std::string& gameSceneName) {
  if (!startScript) return;
  startScript->SeBtnClicked();
  // Both fields are filled before the switch, so the display-mode panel appears with the room and
  // the way back already known.
  startScript->startLevelScene = gameSceneName;
  startScript->returnCanvasFromSelectVr = gameObject();
  startScript->ChangeCanvas(gameObject(), startScript->canvasSelectVr.get());
}

void SelectStageCanvasManager::Start1_1() { StartGameScene(SceneNames::FirstRoomNoGvr); }
void SelectStageCanvasManager::Start1_2() { StartGameScene(SceneNames::SecondRoom); }
void SelectStageCanvasManager::Start2_1() { StartGameScene(SceneNames::Stage2FirstRoom); }
void SelectStageCanvasManager::Start2_2() { StartGameScene(SceneNames::Stage2SecondRoom); }
void SelectStageCanvasManager::Start3_1() { StartGameScene(SceneNames::Stage3FirstRoom); }
void SelectStageCanvasManager::Start3_2() { StartGameScene(SceneNames::Stage3SecondRoom); }

void SelectStageCanvasManager::StartTest() {
  if (!startScript) return;
  startScript->startLevelScene = SceneNames::TestSceneForSelectVrMode;
  startScript->returnCanvasFromSelectVr = gameObject();
  startScript->ChangeCanvas(gameObject(), startScript->canvasSelectVr.get());
}

void SelectStageCanvasManager::StartVrScene(const std::string& startLevelScene) {
  if (!strUtil) InitParams();
  if (startScript) startScript->StartCoroutine(startScript->LoadALevel(startLevelScene));
  if (imageCenterLine) imageCenterLine->gameObject()->SetActive(true);
  if (generalParam) generalParam->isVr = true;
  if (adMng) adMng->HideBanner();
}

}  // namespace mk
