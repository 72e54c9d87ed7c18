/*
 * Opens the pause panel on Escape and carries out the choice made there. Opening it in goggle mode
 * also takes the display back to the single main camera. The isVr flag is not changed at that
 * point; the two resume methods write it, together with the camera view and the gyro controller
 * that belong to the chosen mode.
 */
#include "frontend/PauseCanvasManager.h"

#include "core/GeneralParam.h"
#include "core/GyroController.h"
#include "core/SceneCatalogue.h"
#include "core/Util.h"
#include "frontend/AdManager.h"
#include "platform/engine/Device.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/UI.h"
#include "platform/engine/World.h"

namespace mk {

MK_REGISTER_TYPE(PauseCanvasManager);

void PauseCanvasManager::Start() {
  // Both references come from the same object. Without it the menu still opens and resumes, but
  // there is no mode flag to write and no advert to show.
  if (GeneralParam* gp = GeneralParam::Find()) {
    generalParam = gp;
    adMng = gp->GetComponent<AdManager>();
  }
  if (GameObject* cam = GameObject::FindWithTag("MainCamera")) mainCamera = cam->transform();
  bool ja = Util::IsJapanese();
  if (btnTxtWithVrGoggle) btnTxtWithVrGoggle->text = ja ? WITH_GOGGLE_JA : WITH_GOGGLE;
  if (btnTxtWithoutVrGoggle) btnTxtWithoutVrGoggle->text = ja ? WITHOUT_GOGGLE_JA : WITHOUT_GOGGLE;
  if (btnTxtReturnToStartScreen)
    btnTxtReturnToStartScreen->text = ja ? RETURN_TO_START_SCREEN_JA : RETURN_TO_START_SCREEN;
}

void PauseCanvasManager::Update() {
  if (!Input::GetKeyDown(KeyCode::Escape)) return;
  if (pauseCanvas) pauseCanvas->SetActive(true);
  GeneralParam* gp = generalParam.get();
  // Outside goggle mode, or with no GeneralParam, only the panel opens and the view stays as it
  // is.
  if (gp && gp->isVr) {
    StartCoroutine(SwitchTo2DSequence());
    SetStereoView(false);
    if (Transform* cam = mainCamera.get())
      if (auto* gyro = cam->GetComponent<GyroController>()) gyro->SetEnabled(false);
  }
}

Coroutine PauseCanvasManager::SwitchTo2DSequence() {
  ++switchesTo2D_;
  XRSettings::LoadDeviceByName("");
  co_await NextFrame();
}

// Finds the goggle parts by name among the camera's direct children, so renaming one or nesting it
// deeper leaves it out of the switch.
void PauseCanvasManager::SetStereoView(bool stereo) {
  Transform* cam = mainCamera.get();
  if (!cam) return;
  bool hasEyes = false;
  for (Transform* child : cam->children()) {
    const std::string& n = child->gameObject()->name();
    if (n == "LeftEye" || n == "RightEye" || n == "CanvasCenterLine") {
      child->gameObject()->SetActive(stereo);
      hasEyes = true;
    }
  }
  // Without eye cameras the main camera has to go on drawing.
  if (Camera* c = cam->GetComponent<Camera>()) c->SetEnabled(!stereo || !hasEyes);
}

void PauseCanvasManager::ResumeWithVrGoggle() {
  if (GeneralParam* gp = generalParam.get()) gp->isVr = true;
  StartCoroutine(Util::SwitchToVR());
  SetStereoView(true);
  if (Transform* cam = mainCamera.get())
    if (auto* gyro = cam->GetComponent<GyroController>()) gyro->SetEnabled(false);
  if (pauseCanvas) pauseCanvas->SetActive(false);
}

void PauseCanvasManager::ResumeWithoutVrGoggle() {
  if (GeneralParam* gp = generalParam.get()) gp->isVr = false;
  SetStereoView(false);
  if (Transform* cam = mainCamera.get()) {
    // Update switches an existing controller off when the pause begins in goggle mode, so here it
    // is enabled again. If the camera has none, one is added and the screen is kept from sleeping.
    if (auto* gyro = cam->GetComponent<GyroController>()) {
      gyro->SetEnabled(true);
    } else {
      cam->gameObject()->AddComponent<GyroController>();
      Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    }
  }
  if (pauseCanvas) pauseCanvas->SetActive(false);
}

void PauseCanvasManager::ReturnToStartScreen() {
  SceneManager::LoadScene(SceneNames::Start);
  // Does nothing on screen unless a full-screen advert has finished loading and is not already
  // showing.
  if (AdManager* ad = adMng.get()) ad->DisplayInterstitial();
}

}  // namespace mk
