/*
 * Steps one material's alpha through three states: Start() sets full black and begins the fade-in,
 * Update() changes the alpha by frame time, and either fade ends in WAIT. A whole fade takes 1 /
 * 0.5 = 2 seconds.
 */
#include "ending/BlackFadeInFadeOutScript.h"

#include "ending/FadeAlpha.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

namespace mk {

MK_REGISTER_TYPE(BlackFadeInFadeOutScript);

void BlackFadeInFadeOutScript::Start() {
  if (auto* r = GetComponent<Renderer>()) mat_ = r->GetMaterial();
  fade::SetAlpha(mat_, 1.0f);
  state = ST::FADE_IN;
}

// Cutting a fade-in short at alpha 0.4 leaves 0.6 / 0.5 = 1.2 seconds to black.
void BlackFadeInFadeOutScript::StartFadeOut() { state = ST::FADE_OUT; }

float BlackFadeInFadeOutScript::alpha() const { return fade::Alpha(mat_); }

void BlackFadeInFadeOutScript::Update() {
  float dt = Time::deltaTime();
  switch (state) {
    case ST::FADE_IN: {
      float a = fade::Alpha(mat_) - FADE_SPEED * dt;
      if (a < 0) {
        a = 0;
        state = ST::WAIT;
      }
      fade::SetAlpha(mat_, a);
      break;
    }
    case ST::FADE_OUT: {
      float a = fade::Alpha(mat_) + FADE_SPEED * dt;
      if (a > 1) {
        a = 1;
        state = ST::WAIT;
        fadeOutDoneFlg = true;
      }
      fade::SetAlpha(mat_, a);
      break;
    }
    case ST::WAIT: break;
  }
}

}  // namespace mk
