/*
 * Fades a quad to black, signals the jump, then fades back, advancing one step per call with the
 * phase held in the caller's state.
 */
#include "movement/ShunkanIdouFade.h"

#include "core/Util.h"
#include "platform/engine/Rendering.h"

namespace mk {

void BlackQuadFade::TakeMaterial(Renderer* quad) {
  mat_.reset();
  if (!quad) return;
  quad->GetMaterial();  // the quad's own copy, so fading it touches no other object
  mat_ = quad->sharedMaterial();
}

float BlackQuadFade::Alpha() const { return mat_ ? mat_->GetColor(Util::COLOR_DIF).a : alphaWithoutQuad_; }

void BlackQuadFade::SetAlpha(float a) {
  if (!mat_) {
    // Keeping the number here lets the phases take the same time without a quad.
    alphaWithoutQuad_ = a;
    return;
  }
  Color c = mat_->GetColor(Util::COLOR_DIF);
  c.a = a;
  mat_->SetColor(Util::COLOR_DIF, c);
}

ShunkanIdouEvent BlackQuadFade::Step(MoverST& state, float dt) {
  switch (state) {
    case MoverST::BEFORE_MOVING: {
      // Alpha grows by the seconds elapsed, so a full fade lasts about one second; 0.98 plus 0.05
      // is clamped to 1.
      float a = Alpha() + dt;
      if (a >= 1.0f) {
        a = 1.0f;
        state = MoverST::MOVING;
      }
      SetAlpha(a);
      return ShunkanIdouEvent::None;
    }
    // The jump waits for the step after full black is set.
    case MoverST::MOVING:
      state = MoverST::AFTER_MOVING;
      return ShunkanIdouEvent::Jump;
    case MoverST::AFTER_MOVING: {
      float a = Alpha() - dt;
      if (a <= 0.0f) {
        SetAlpha(0.0f);
        state = MoverST::WAIT;
        return ShunkanIdouEvent::Finished;
      }
      SetAlpha(a);
      return ShunkanIdouEvent::None;
    }
    case MoverST::WAIT:
      break;
  }
  return ShunkanIdouEvent::None;
}

}  // namespace mk
