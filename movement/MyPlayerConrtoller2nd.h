// The player object of stage 1's second room: what the player carries, read
// and set by the room's objects.
#pragma once

#include "platform/engine/Object.h"

namespace mk {

class MyPlayerConrtoller2nd : public Behaviour {
 public:
  /// Holds the cage key.
  bool hasKey = false;
  /// Holds the sheet of paper.
  bool hasPaper = false;
  /// Holds the screwdriver.
  bool hasDriver = false;
  /// The screwdriver is busy with a screw.
  bool isUsingDriver = false;

  /// Names the stage-start analytics event of stage 1, room 2.
  void Start() override;
};

}  // namespace mk
