// A small line beside a locked menu button saying what unlocks it; shown
// exactly while the button cannot be pressed.
#pragma once

#include "platform/engine/Object.h"

namespace mk {

class Button;

class ButtonLockHint : public Behaviour {
 public:
  Ref<Button> button;
  Ref<GameObject> hint;
  void LateUpdate() override;
};

}  // namespace mk
