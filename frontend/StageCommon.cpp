/*
 * Builds the pause menu and the black fade quad into a scene under construction. AddStageCommon
 * creates the manager object first, because the canvas is parented to it and each button needs it
 * as the target of its press, and then looks up the main camera to carry the fade. The returned
 * pointers let the scene builder reach both parts; fade stays null when it is not asked for or
 * when no camera is found.
 */
#include "frontend/StageCommon.h"

#include "content/Shapes.h"
#include "ending/BlackFadeInFadeOutScript.h"
#include "frontend/PauseCanvasManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/UI.h"

namespace mk {

namespace {

// Under the reticle (32767) and over everything in the room.
constexpr int kBlackSortingOrder = 30000;

// The label is created empty and returned so that PauseCanvasManager can hold it. The listener
// keeps a Ref and looks at it on every press, so a press does nothing once the reference gives
// null.
Text* AddPauseButton(const char* name, Transform* parent, float y, PauseCanvasManager* mgr,
                     void (PauseCanvasManager::*action)()) {
  Button* b = content::CreateButton(name, parent, "", {0, y}, {820, 118}, Color::Hex(0xF4F1EA),
                                    Color::Hex(0x2B2B2B), 40);
  Ref<PauseCanvasManager> ref(mgr);
  b->AddListener([ref, action] {
    if (auto* m = ref.get()) (m->*action)();
  });
  return b->GetComponentInChildren<Text>(true);
}

}  // namespace

GameObject* CreateBlackQuad(const char* name, GameObject* camera, float alpha) {
  // With no camera the quad gets no parent, and its position then counts from the scene origin
  // instead of the camera.
  GameObject* q = content::CreateShape(name, camera ? camera->transform() : nullptr,
                                       {.shape = content::Shape::Quad,
                                        .position = {0, 0, 0.08f},
                                        .scale = {1.2f, 1.2f, 1},
                                        .color = Color(0, 0, 0, alpha),
                                        .shader = "UnlitTransparent"});
  auto* r = q->GetComponent<MeshRenderer>();
  r->sortingOrder = kBlackSortingOrder;
  r->material->renderQueue = 4000;
  return q;
}

StageCommon AddStageCommon(const StageCommonDesc& desc) {
  StageCommon out;
  GameObject* root = GameObject::Create("PauseCanvasManager");
  out.pause = root->AddComponent<PauseCanvasManager>();

  GameObject* canvas = content::CreateScreenCanvas("PauseCanvas", 500);
  canvas->transform()->SetParent(root->transform(), false);
  Image* dim = content::CreatePanel("Dimmer", canvas->transform(), {0, 0}, {0, 0}, Color(0.04f, 0.05f, 0.08f, 0.82f));
  dim->GetComponent<RectTransform>()->Stretch();
  out.pause->pauseCanvas = canvas;
  // The three buttons stand 150 apart and are 118 high, which leaves 32 units between them.
  out.pause->btnTxtWithVrGoggle =
      AddPauseButton("BtnWithVrGoggle", canvas->transform(), 150, out.pause, &PauseCanvasManager::ResumeWithVrGoggle);
  out.pause->btnTxtWithoutVrGoggle = AddPauseButton("BtnWithoutVrGoggle", canvas->transform(), 0, out.pause,
                                                    &PauseCanvasManager::ResumeWithoutVrGoggle);
  out.pause->btnTxtReturnToStartScreen = AddPauseButton("BtnReturnToStartScreen", canvas->transform(), -150,
                                                        out.pause, &PauseCanvasManager::ReturnToStartScreen);
  canvas->SetActive(false);
  out.pauseCanvas = canvas;

  if (desc.openingFade) {
    GameObject* cam = GameObject::FindWithTag("MainCamera");
    if (!cam) {
      Debug::LogWarning("AddStageCommon: no object tagged \"MainCamera\"; the room has no fade from black.");
    } else {
      // Alpha 1 makes the view black as soon as the quad exists, before the fade script has run.
      GameObject* q = CreateBlackQuad("BlackFadeInFadeOut", cam, 1.0f);
      out.fade = q->AddComponent<BlackFadeInFadeOutScript>();
    }
  }
  return out;
}

}  // namespace mk
