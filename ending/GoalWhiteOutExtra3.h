// Extra stage 3's white-out: the zebra fades the view to white as it leaps
// for the goal, and back from white when the goal area has replaced the room.
#pragma once

#include "platform/engine/Object.h"

namespace mk {

class Material;

class GoalWhiteOutExtra3 : public Behaviour {
 public:
  enum class ST { WAIT = 0, FADE_IN = 1, FADE_OUT = 2 };
  ST state = ST::WAIT;
  /// Seconds to reach full white.
  float fadeOutTime = 2.0f;
  /// Seconds to clear again.
  float fadeInTime = 2.0f;

  void Start() override;
  void Update() override;
  /// From clear to white.
  void StartFadeOut();
  /// From white to clear.
  void StartFadeIn();
  float alpha() const;

 private:
  Material* Mat();
  Material* mat_ = nullptr;
};

}  // namespace mk
