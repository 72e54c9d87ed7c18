/*
 * Steps an alpha value between 1 and 0 each frame and writes it into the material's colour,
 * resting in WAIT once a fade ends.
 */
#include "stages/stage1/FirstRoomBlackFade.h"

#include "platform/engine/Rendering.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

namespace mk {

MK_REGISTER_TYPE(FirstRoomBlackFade);

void FirstRoomBlackFade::Start() {
  renderer_ = GetComponent<Renderer>();
  alpha_ = 1.0f;
  // A fade-out requested before Start is kept; any other state, WAIT included, becomes a fade-in.
  state = state == ST::FADE_OUT ? ST::FADE_OUT : ST::FADE_IN;
  Apply();
}

void FirstRoomBlackFade::Update() {
  switch (state) {
    case ST::FADE_IN:
      alpha_ -= SPEED * Time::deltaTime();
      if (alpha_ < 0) {
        alpha_ = 0;
        state = ST::WAIT;
      }
      break;
    case ST::FADE_OUT:
      // Continues from the current alpha, so a fade-in interrupted at 0.4 needs (1 - 0.4) / 0.5 =
      // 1.2 s to reach full black.
      alpha_ += SPEED * Time::deltaTime();
      if (alpha_ > 1) {
        alpha_ = 1;
        state = ST::WAIT;
        fadeOutDoneFlg = true;
      }
      break;
    case ST::WAIT: break;
  }
  Apply();
}

void FirstRoomBlackFade::Apply() {
  if (!renderer_) return;
  Material* m = renderer_->GetMaterial();
  Color c = m->GetColor("_Color");
  c.a = alpha_;
  m->SetColor("_Color", c);
  // At alpha 0 the renderer is switched off, so the fully clear surface is not drawn.
  renderer_->SetEnabled(alpha_ > 0);
}

}  // namespace mk
