#include "sound/TryIdouModeSoundManager.h"

namespace mk::TryIdouMode {

void TryIdouModeSoundManager::SeTglChange() { PlaySe(tglChange); }

void TryIdouModeSoundManager::SetClips(const ClipLookup& lookup) { tglChange = lookup("tglChange"); }

}  // namespace mk::TryIdouMode
