/*
 * Copies a button's locked state to its hint in LateUpdate, after the frame's Update calls,
 * switching only on a change.
 */
#include "frontend/ButtonLockHint.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/engine/UI.h"

namespace mk {

MK_REGISTER_TYPE(ButtonLockHint);

void ButtonLockHint::LateUpdate() {
  if (!button || !hint) return;
  bool locked = !button->interactable;
  if (hint->activeSelf() != locked) hint->SetActive(locked);
}

}  // namespace mk
