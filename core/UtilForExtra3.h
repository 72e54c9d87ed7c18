// Static scene lookups used from start hooks (Extra stage 3, and the player
// lookup elsewhere too). Each room's own lookups sit beside its classes.
#pragma once

namespace mk {

class Transform;

struct UtilForExtra3 {
  UtilForExtra3() = delete;
  /// The transform of the object tagged "Player", or null.
  static Transform* GetPlayer();
};

}  // namespace mk
