/*
 * Runs four small per-frame animations for the congratulation scenes: texts whose alpha moves and
 * panels whose local y rises. Each waits for a start call that sets a flag or state; Update() then
 * advances by the frame time, clamps at the end value and ends itself. Where a start hook has
 * hidden an object, the matching start call must activate it again, or its animation would not be
 * seen.
 */
#include "ending/CongratsEffects.h"

#include "core/StrUtil.h"
#include "ending/FadeAlpha.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/UI.h"

namespace mk {

MK_REGISTER_TYPE(CongratsFadeOut);
MK_REGISTER_TYPE(CongratsManagerExtra3);
MK_REGISTER_TYPE(CongratsEraserExtra1);
MK_REGISTER_TYPE(EndPanelAppearExtra3);

namespace {
void SetLocalY(Transform* t, float y) {
  Vector3 p = t->localPosition();
  p.y = y;
  t->SetLocalPosition(p);
}
}  // namespace

// ------------------------------------------------------------ CongratsFadeOut

void CongratsFadeOut::Start() {
  if (congratsTxt) congratsTxt->text = StrUtil::GetCongratsStr();
}

void CongratsFadeOut::StartFadeOut() { fadeOutFlg = true; }

void CongratsFadeOut::Update() {
  if (!fadeOutFlg || fade::Alpha(bgImg) <= 0) return;
  float dt = Time::deltaTime();
  // From full alpha the background needs 1 / 0.1 = 10 seconds and the text 1 / 0.4 = 2.5, so the
  // background alone decides when the object is switched off.
  float bg = fade::Alpha(bgImg) - 0.1f * dt;
  if (bg <= 0) {
    fade::SetAlpha(bgImg, 0);
    fade::SetAlpha(congratsTxt, 0);
    fadeOutFlg = false;
    gameObject()->SetActive(false);
    return;
  }
  fade::SetAlpha(bgImg, bg);
  // Clamped because the text can pass zero while the background is still fading.
  fade::SetAlpha(congratsTxt, std::max(0.0f, fade::Alpha(congratsTxt) - 0.4f * dt));
}

// ------------------------------------------------------ CongratsManagerExtra3

Text* CongratsManagerExtra3::Txt() {
  // Fetched on first use rather than in Start(), so the text is found whichever method asks first.
  if (!txt_) txt_ = GetComponent<Text>();
  return txt_;
}

void CongratsManagerExtra3::Start() {
  if (Text* t = Txt()) t->text = StrUtil::GetCongratsStr();
  fade::SetAlpha(Txt(), 0);
  // Shown only when the zebra reaches the goal; an early StartDisp keeps it.
  if (state == ST::WAIT) gameObject()->SetActive(false);
}

void CongratsManagerExtra3::StartDisp() {
  gameObject()->SetActive(true);
  state = ST::DISP;
}

void CongratsManagerExtra3::StartErase() { state = ST::ERASE; }

void CongratsManagerExtra3::Update() {
  float dt = Time::deltaTime();
  if (state == ST::DISP) {
    float a = fade::Alpha(Txt()) + dt / 3.0f;
    if (a > 1) {
      a = 1;
      state = ST::WAIT;
    }
    fade::SetAlpha(Txt(), a);
  } else if (state == ST::ERASE) {
    float a = fade::Alpha(Txt()) - dt / 3.0f;
    if (a < 0) {
      fade::SetAlpha(Txt(), 0);
      state = ST::WAIT;
      gameObject()->SetActive(false);
      return;
    }
    fade::SetAlpha(Txt(), a);
  }
}

// ------------------------------------------------------- CongratsEraserExtra1

void CongratsEraserExtra1::Start() {
  txt_ = GetComponent<Text>();
  if (endPanel) {
    endPanel->SetActive(false);
    SetLocalY(endPanel->transform(), PANEL_START_Y);
  }
  if (txt_) txt_->text = StrUtil::GetCongratsStr();
}

void CongratsEraserExtra1::StartErase() {
  isErasing = true;
  isMovingEndPanel = true;
  if (endPanel) endPanel->SetActive(true);
}

void CongratsEraserExtra1::Update() {
  float dt = Time::deltaTime();
  // The panel step has to come before the text step, whose last frame deactivates this object and
  // returns. The rise of 7 units takes 7 / 4 = 1.75 seconds, within the 3 seconds of a fade from
  // full alpha.
  if (isMovingEndPanel && endPanel) {
    Transform* t = endPanel->transform();
    float y = t->localPosition().y + PANEL_SPEED * dt;
    if (y > PANEL_END_Y) {
      y = PANEL_END_Y;
      isMovingEndPanel = false;
      endMovingFlg = true;
    }
    SetLocalY(t, y);
  }
  if (isErasing) {
    float a = fade::Alpha(txt_) - dt / 3.0f;
    if (a < 0) {
      fade::SetAlpha(txt_, 0);
      isErasing = false;
      gameObject()->SetActive(false);
      return;
    }
    fade::SetAlpha(txt_, a);
  }
}

// ------------------------------------------------------- EndPanelAppearExtra3

void EndPanelAppearExtra3::Start() {
  SetLocalY(transform(), START_Y);
  // If StartAppear() came before this hook, the state is already APPEAR and the panel must stay
  // active. The rise is then 6.2 / 4 = 1.55 seconds.
  if (state == ST::WAIT) gameObject()->SetActive(false);
}

void EndPanelAppearExtra3::StartAppear() {
  state = ST::APPEAR;
  gameObject()->SetActive(true);
}

void EndPanelAppearExtra3::Update() {
  if (state != ST::APPEAR) return;
  float y = transform()->localPosition().y + SPEED * Time::deltaTime();
  if (y > END_Y) {
    y = END_Y;
    state = ST::END;
  }
  SetLocalY(transform(), y);
}

}  // namespace mk
