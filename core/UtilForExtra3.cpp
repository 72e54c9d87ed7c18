#include "core/UtilForExtra3.h"

#include "platform/engine/Object.h"

namespace mk {

Transform* UtilForExtra3::GetPlayer() {
  GameObject* go = GameObject::FindWithTag("Player");
  return go ? go->transform() : nullptr;
}

}  // namespace mk
