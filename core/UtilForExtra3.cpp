/*
 * Looks scene objects up afresh on each call and keeps no pointer.
 */
#include "core/UtilForExtra3.h"

#include "core/Util.h"
#include "movement/MoverManagerForExtra3.h"
#include "platform/engine/Object.h"
#include "sound/SoundManagerExtra3.h"

namespace mk {

Transform* UtilForExtra3::GetPlayer() {
  GameObject* go = GameObject::FindWithTag("Player");
  return go ? go->transform() : nullptr;
}

SoundManagerExtra3* UtilForExtra3::GetSoundManagerExtra3() { return SoundManagerExtra3::GetSoundManager(); }

MoverManagerForExtra3* UtilForExtra3::GetMoverManagerForExtra3() {
  GameObject* go = GameObject::FindWithTag(Util::MOVER_MANAGER_TAG_NAME);
  // Null both when no object has the tag and when the tagged object lacks the component.
  return go ? go->GetComponent<MoverManagerForExtra3>() : nullptr;
}

}  // namespace mk
