// The teleport every movement manager shares: the black quad's "_Color"
// alpha rises by the frame time to 1, the next frame is the jump (the alpha
// is left alone), then the alpha falls back to 0 and the move ends.
#pragma once

#include <memory>

#include "platform/engine/Object.h"

namespace mk {

class Material;
class Renderer;

/// Teleport phase, numbered as the managers' own `ST`.
enum class MoverST { WAIT = 0, BEFORE_MOVING = 1, MOVING = 2, AFTER_MOVING = 3 };

/// What one teleport frame asks of its manager.
enum class ShunkanIdouEvent { None, Jump, Finished };

/// The black quad in front of the camera and its faded alpha.
class BlackQuadFade {
 public:
  /// Takes the quad's own material (null leaves the fade invisible but timed).
  void TakeMaterial(Renderer* quad);
  float Alpha() const;
  /// Writes the alpha; the colour's other components stay as they are.
  void SetAlpha(float a);
  Material* material() const { return mat_.get(); }

  /// One frame of the teleport for `state`; the caller performs the jump or
  /// the end of the move it reports.
  ShunkanIdouEvent Step(MoverST& state, float dt);

 private:
  std::shared_ptr<Material> mat_;
  // Used when the scene gave no quad, so a move still ends on time.
  float alphaWithoutQuad_ = 0;
};

/// One teleport frame of a manager: at the jump the player lands on `end` and
/// `sound` (the room's sound manager, may be null) plays its teleport sound;
/// when the fade is over `finish` ends the move.
template <class Sound, class Finish>
void StepShunkanIdou(BlackQuadFade& fade, MoverST& state, float dt, Transform* player, Vector3 end, Sound* sound,
                     Finish&& finish) {
  switch (fade.Step(state, dt)) {
    case ShunkanIdouEvent::Jump:
      if (player) player->SetPosition(end);
      if (sound) sound->SeShunkanIdou();
      break;
    case ShunkanIdouEvent::Finished:
      finish();
      break;
    case ShunkanIdouEvent::None:
      break;
  }
}

}  // namespace mk
