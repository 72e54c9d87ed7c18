// Picking one clip out of a clip array.
#pragma once

#include <vector>

#include "sound/SoundManagerGeneral.h"

namespace mk {

/// Element `i`, or null when `i` is out of range (plays nothing).
ClipPtr ClipAt(const std::vector<ClipPtr>& clips, int i);
/// A uniformly random element (through mk::Random), or null when empty.
ClipPtr RandomClip(const std::vector<ClipPtr>& clips);

}  // namespace mk
