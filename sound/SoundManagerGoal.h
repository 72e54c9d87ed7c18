// Sound of stage 1's goal scene: the cat and the chick.
#pragma once

#include "sound/SoundManagerGeneral.h"

namespace mk {

class SoundManagerGoal : public SoundManagerWithCat {
 public:
  ClipPtr hiyo1;
  /// The chick, at full volume.
  void SeHiyo1();
  void SetClips(const ClipLookup& lookup) override;
};

}  // namespace mk
