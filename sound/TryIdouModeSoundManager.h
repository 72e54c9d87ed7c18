// Sound of the move-mode trial room: the toggle sound.
#pragma once

#include "sound/SoundManagerGeneral.h"

namespace mk::TryIdouMode {

class TryIdouModeSoundManager : public SoundManagerBase {
 public:
  ClipPtr tglChange;
  /// The mode toggle changed (`tglChange` once).
  void SeTglChange();
  void SetClips(const ClipLookup& lookup) override;
};

}  // namespace mk::TryIdouMode
