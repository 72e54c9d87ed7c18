// Plays every animation of its object at one speed (the goal animals of
// extra stage 2 move slower or faster than their stage selves).
#pragma once

#include "platform/engine/Object.h"

namespace mk {

class Extra2GoalAnimationSetter : public Behaviour {
 public:
  /// Playback speed of every state (1 = as made).
  float animSpeed = 1.0f;
  void Start() override;
};

}  // namespace mk
