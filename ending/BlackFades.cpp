/*
 * Lowers the alpha of a black cover each frame and switches something off once it is clear.
 * BlackFadeIn does this for a UI image; BlackEraser does it for a renderer's material and leaves
 * the last step to the virtual OnErased(), which BlackEraserStege2Goal replaces.
 */
#include "ending/BlackFades.h"

#include "ending/FadeAlpha.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

namespace mk {

MK_REGISTER_TYPE(BlackFadeIn);
MK_REGISTER_TYPE(BlackEraser);
MK_REGISTER_TYPE(BlackEraserStege2Goal);

void BlackFadeIn::Start() {
  img_ = GetComponent<Image>();
  if (img_) img_->SetEnabled(true);
}

void BlackFadeIn::Update() {
  if (!img_ || fade::Alpha(img_) <= 0) return;
  float a = fade::Alpha(img_) - FADE_SPEED * Time::deltaTime();
  if (a <= 0) {
    fade::SetAlpha(img_, 0);
    gameObject()->SetActive(false);
    return;
  }
  fade::SetAlpha(img_, a);
}

void BlackEraser::Start() {
  if (auto* r = GetComponent<Renderer>()) {
    r->SetEnabled(true);
    mat_ = r->GetMaterial();
  }
}

void BlackEraser::Update() {
  if (!isErasing) return;
  float a = fade::Alpha(mat_) - FADE_SPEED * Time::deltaTime();
  if (a < 0) {
    fade::SetAlpha(mat_, 0);
    // Needed where OnErased() leaves the object active: Update() still runs and must return early.
    isErasing = false;
    OnErased();
    return;
  }
  fade::SetAlpha(mat_, a);
}

void BlackEraser::OnErased() { gameObject()->SetActive(false); }

void BlackEraserStege2Goal::OnErased() {
  if (auto* mc = GetComponent<MeshCollider>()) mc->SetEnabled(false);
}

}  // namespace mk
