// Static scene lookups used from start hooks (Extra stage 3, and the player
// lookup elsewhere too). Each room's own lookups sit beside its classes.
#pragma once

namespace mk {

class Transform;
class SoundManagerExtra3;
class MoverManagerForExtra3;

struct UtilForExtra3 {
  UtilForExtra3() = delete;
  /// The transform of the object tagged "Player", or null.
  static Transform* GetPlayer();
  /// The SoundManagerExtra3 on the object tagged "SoundManager", or null.
  static SoundManagerExtra3* GetSoundManagerExtra3();
  /// The MoverManagerForExtra3 on the object tagged "FloorMovers", or null.
  static MoverManagerForExtra3* GetMoverManagerForExtra3();
};

}  // namespace mk
