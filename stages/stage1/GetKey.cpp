/*
 * Carries the key from a completed gaze to the player's hand. Update turns the gaze into a flight
 * through Activate, then moves the key each frame until it is close enough to set the player's
 * hasKey.
 */
#include "stages/stage1/GetKey.h"

#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "sound/SoundManagerFirstRoom.h"
#include "stages/stage1/MyPlayerController.h"

namespace mk {

MK_REGISTER_TYPE(GetKey);

void GetKey::Start() {
  if (!soundManager)
    if (GameObject* go = GameObject::FindWithTag(SOUND_MANAGER_TAG)) soundManager = go->GetComponent<SoundManagerFirstRoom>();
}

void GetKey::startGazing() { gazeStartTime = Time::time(); }
// Resets only the gaze timing; isMoving stays set, so a flight already begun goes on.
void GetKey::stopGazing() { gazeStartTime = GAZE_DEFAULT_TIME; }

void GetKey::Activate() {
  isMoving = true;
  if (auto* bc = GetComponent<BoxCollider>()) bc->SetEnabled(false);
}

void GetKey::Update() {
  // Once held, the key ignores everything, the gaze included.
  if (!mpc || mpc->hasKey) return;
  if (first_room::GazeCompleted(gazeStartTime)) Activate();
  if (!isMoving) return;
  // Read afresh each frame, so the key follows a player who moves.
  Vector3 target = mpc->transform()->position();
  Vector3 p = transform()->position();
  p += (target - p).normalized() * (SPEED * Time::deltaTime());
  transform()->SetPosition(p);
  if (Vector3::Distance(p, target) < PICK_UP_DISTANCE) {
    isMoving = false;
    mpc->hasKey = true;
    gameObject()->SetActive(false);
    if (soundManager) soundManager->SeGetKey();
  }
}

}  // namespace mk
