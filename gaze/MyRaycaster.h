// Casts the gaze ray every frame from its own transform and turns changes of
// the hit object into pointer-enter / pointer-exit events.
#pragma once

#include "gaze/MyBasePointer.h"
#include "platform/engine/Object.h"

namespace mk {

class MyRaycaster : public Behaviour {
 public:
  /// Ray length in metres.
  float maxDistance = 10.0f;
  /// The pointer that receives enter, hover and exit (the reticle).
  Ref<MyBasePointer> myBasePointer;

  void Update() override;
  /// The object hit last frame, or null.
  Transform* preHit() const { return preHitTr_.get(); }

 private:
  void ExitStep();
  Ref<Transform> preHitTr_;
  bool hadPrevious_ = false;
};

}  // namespace mk
