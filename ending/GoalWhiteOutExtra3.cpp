/*
 * Fades the alpha of its renderer's material as a small state machine. StartFadeOut or StartFadeIn
 * sets the opening alpha and the state, then Update steps the alpha each frame and falls back to
 * WAIT at the end. The progress is kept only in the material, so each step reads it back first.
 */
#include "ending/GoalWhiteOutExtra3.h"

#include "ending/FadeAlpha.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

namespace mk {

MK_REGISTER_TYPE(GoalWhiteOutExtra3);

Material* GoalWhiteOutExtra3::Mat() {
  // The zebra may call before this behaviour's first frame.
  if (!mat_)
    if (auto* r = GetComponent<Renderer>()) mat_ = r->GetMaterial();
  return mat_;
}

void GoalWhiteOutExtra3::Start() { Mat(); }

// Reads the cached material without looking it up, so it gives 0 until Mat() has found one.
float GoalWhiteOutExtra3::alpha() const { return fade::Alpha(mat_); }

void GoalWhiteOutExtra3::StartFadeOut() {
  fade::SetAlpha(Mat(), 0);
  state = ST::FADE_OUT;
}

void GoalWhiteOutExtra3::StartFadeIn() {
  fade::SetAlpha(Mat(), 1);
  state = ST::FADE_IN;
}

void GoalWhiteOutExtra3::Update() {
  float dt = Time::deltaTime();
  if (state == ST::FADE_OUT) {
    // With 2 s and frames of 0.02 s the alpha grows by 0.01, so white takes about 100 frames.
    float a = fade::Alpha(Mat()) + dt / fadeOutTime;
    if (a >= 1) {
      a = 1;
      state = ST::WAIT;
    }
    fade::SetAlpha(Mat(), a);
  } else if (state == ST::FADE_IN) {
    float a = fade::Alpha(Mat()) - dt / fadeInTime;
    if (a <= 0) {
      a = 0;
      state = ST::WAIT;
    }
    fade::SetAlpha(Mat(), a);
  }
}

}  // namespace mk
