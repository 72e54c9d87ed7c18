/*
 * Picks the hint from the present state of the switch, book, key and door, keeping no progress of
 * its own. OnGazedLong writes it and starts a flash through state and actionStartTime, which
 * MyUpdateProcess then advances each frame.
 */
#include "stages/stage1/HintManager_1_1.h"

#include "core/Util.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"
#include "platform/engine/ToggleSwitch.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/UI.h"
#include "sound/SoundManagerFirstRoom.h"
#include "stages/stage1/DoorOpener.h"
#include "stages/stage1/MoveBook.h"
#include "stages/stage1/MyPlayerController.h"

namespace mk {

MK_REGISTER_TYPE(HintManager_1_1);

std::string HintManager_1_1::getJaEnStr(const std::string& ja, const std::string& en) {
  return Util::IsJapanese() ? ja : en;
}

void HintManager_1_1::MyStartProcess() {
  if (!soundMng)
    if (GameObject* go = GameObject::FindWithTag(SOUND_MANAGER_TAG)) soundMng = go->GetComponent<SoundManagerFirstRoom>();
  if (txtHintTitle) txtHintTitle->text = getJaEnStr(TITLE_JA, TITLE_EN);
  if (txtHint) txtHint->text = getJaEnStr(SWITCH_JA, SWITCH_EN);
  if (txtBtnHintDisp) txtBtnHintDisp->text = getJaEnStr(BTN_JA, BTN_EN);
  // Taken before any flash, since both phases blend from or to this colour.
  if (txtHint) originalColor = txtHint->color;
}

// Tests run in the order of the room's steps, so the earliest unfinished one wins. A missing
// switch counts as off, while a missing book counts as moved.
std::string HintManager_1_1::CurrentHint() const {
  bool switchOn = shatterOnOffSwitch && shatterOnOffSwitch->isOn();
  if (!switchOn) return getJaEnStr(SWITCH_JA, SWITCH_EN);
  if (book && book->transform()->position().z < BOOK_MOVED_Z) return getJaEnStr(BOOK_JA, BOOK_EN);
  bool hasKey = mpc && mpc->hasKey;
  if (hasKey) {
    // An enabled collider on the door opener means the keyhole still awaits the key; without one,
    // the hint is to leave.
    auto* bc = doorOpener ? doorOpener->GetComponent<BoxCollider>() : nullptr;
    if (bc && bc->enabled()) return getJaEnStr(KEYHOLE_JA, KEYHOLE_EN);
    return getJaEnStr(NEXT_ROOM_JA, NEXT_ROOM_EN);
  }
  return getJaEnStr(KEY_JA, KEY_EN);
}

void HintManager_1_1::OnGazedLong() {
  if (txtHint) txtHint->text = CurrentHint();
  actionStartTime = Time::time();
  state = ST::BRIGHT_UP;
  if (soundMng) soundMng->SeDispHint();
}

void HintManager_1_1::MyUpdateProcess() {
  if (!txtHint) return;
  float now = Time::time();
  // Blend share: 0.1 s into a phase gives 0.6, so 60% of the target colour.
  float k = (now - actionStartTime) * FLASH_RATE;
  switch (state) {
    case ST::BRIGHT_UP:
      txtHint->color = originalColor * (1 - k) + Color::white() * k;
      if (k >= 1) {
        state = ST::BRIGHT_DOWN;
        actionStartTime = now;
      }
      break;
    case ST::BRIGHT_DOWN:
      txtHint->color = Color::white() * (1 - k) + originalColor * k;
      if (k >= 1) {
        state = ST::WAIT;
        actionStartTime = now;
        // k usually overshoots 1, so the exact colour is put back.
        txtHint->color = originalColor;
      }
      break;
    case ST::WAIT: break;
  }
}

}  // namespace mk
