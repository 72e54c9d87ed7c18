/*
 * Looks up the single toggle clip by name in SetClips and plays it on each SeTglChange call.
 */
#include "sound/TryIdouModeSoundManager.h"

#include "platform/engine/TypeRegistry.h"

namespace mk::TryIdouMode {

MK_REGISTER_TYPE(TryIdouModeSoundManager);

void TryIdouModeSoundManager::SeTglChange() { PlaySe(tglChange); }

void TryIdouModeSoundManager::SetClips(const ClipLookup& lookup) { tglChange = lookup("tglChange"); }

}  // namespace mk::TryIdouMode
