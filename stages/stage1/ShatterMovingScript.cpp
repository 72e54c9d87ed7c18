/*
 * Lowers the shutter while isMoving is set, which SwitchManager does, and on the way down calls
 * the player's EnableColliders before the stop sound.
 */
#include "stages/stage1/ShatterMovingScript.h"

#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "sound/SoundManagerFirstRoom.h"
#include "stages/stage1/MyPlayerController.h"

namespace mk {

MK_REGISTER_TYPE(ShatterMovingScript);

void ShatterMovingScript::Start() {
  if (!soundManager)
    if (GameObject* go = GameObject::FindWithTag(SOUND_MANAGER_TAG)) soundManager = go->GetComponent<SoundManagerFirstRoom>();
}

void ShatterMovingScript::Update() {
  if (!isMoving) return;
  Vector3 p = transform()->position();
  p.y -= SPEED * Time::deltaTime();
  // Height stays below 0 for the rest of the descent, so the flag limits this to one frame.
  if (p.y < ENABLE_COLLIDERS_BELOW_Y && !enableCollidersDoneFlg) {
    enableCollidersDoneFlg = true;
    if (mpc) mpc->EnableColliders();
  }
  if (p.y < STOP_BELOW_Y) {
    isMoving = false;
    if (soundManager) soundManager->SeShatterStop();
  }
  transform()->SetPosition(p);
}

}  // namespace mk
