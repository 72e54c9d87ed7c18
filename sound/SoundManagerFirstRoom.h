// Sound of stage 1's first room: effects only.
#pragma once

#include "sound/SoundManagerStage1Effects.h"

namespace mk {

class SoundManagerFirstRoom : public SoundManagerStage1Effects {
 public:
  ClipPtr disp_hint;
  /// The hint appears.
  void SeDispHint();
  void SetClips(const ClipLookup& lookup) override;
};

}  // namespace mk
