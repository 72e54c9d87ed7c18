// Returns to the start scene at once while the Escape key (the phone's back
// button) is held. Rooms that allow it carry one.
#pragma once

#include "platform/engine/Object.h"

namespace mk {

class BackScript : public Behaviour {
 public:
  void Update() override;
};

}  // namespace mk
