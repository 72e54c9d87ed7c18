/*
 * Turns a completed gaze into a run of timed steps, kept in two flags and one pending time. Update
 * calls Activate, which starts the key's flight; the flight leads to the insertion, and the
 * insertion opens the door and schedules the last sound. At most one of these steps runs per
 * frame.
 */
#include "stages/stage1/DoorOpener.h"

#include "platform/engine/Animation.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "sound/SoundManagerFirstRoom.h"
#include "stages/stage1/MyPlayerController.h"

namespace mk {

MK_REGISTER_TYPE(DoorOpener);

void DoorOpener::Start() {
  if (!soundManager)
    if (GameObject* go = GameObject::FindWithTag(SOUND_MANAGER_TAG)) soundManager = go->GetComponent<SoundManagerFirstRoom>();
}

void DoorOpener::startGazing() { gazeStartTime = Time::time(); }
void DoorOpener::stopGazing() { gazeStartTime = GAZE_DEFAULT_TIME; }

void DoorOpener::Activate() {
  // A missing player controller counts as having no key.
  if (!mpc || !mpc->hasKey) {
    // Locked: rattle, and stay ready for the next try.
    if (soundManager) soundManager->SeGachagacha();
    return;
  }
  // With the collider off the pointer can no longer start a gaze, so the sequence is not restarted
  // midway.
  if (auto* bc = GetComponent<BoxCollider>()) bc->SetEnabled(false);
  isKeyMoving = true;
  if (GameObject* k = key.get()) {
    k->SetActive(true);
    k->transform()->SetRotation(Quaternion::Euler(KEY_EULER));
    k->transform()->SetPosition(mpc->transform()->position());
  }
}

void DoorOpener::Update() {
  if (first_room::GazeCompleted(gazeStartTime)) Activate();
  float now = Time::time();
  Transform* k = key ? key->transform() : nullptr;
  if (isKeyMoving) {
    if (!k) {
      isKeyMoving = false;
      return;
    }
    Vector3 p = k->position();
    p += (keyMoveDestination - p).normalized() * (KEY_SPEED * Time::deltaTime());
    // Arrival is judged on z alone, as the key flies toward -z: at -2.27 it has passed -2.26 and
    // is put exactly on the destination.
    if (p.z < keyMoveDestination.z) {
      isKeyMoving = false;
      isKeyInserting = true;
      k->SetPosition(keyMoveDestination);
    } else {
      k->SetPosition(p);
    }
  } else if (isKeyInserting) {
    if (!k) {
      isKeyInserting = false;
      return;
    }
    Vector3 before = k->position();
    Vector3 p = before + Vector3{0, 0, -1} * Time::deltaTime() / INSERT_SPEED_DIVISOR;
    // Tests the position before this frame's step, so a small overshoot is possible and is set
    // back below. From -2.26 to -2.371 is 0.111 units, about 0.89 s at 1/8 unit a second.
    if (before.z < keyInsertPosz) {
      isKeyInserting = false;
      // As a child of the leaf, the key turns with the door when it swings.
      k->SetParent(tobira.get());
      if (doorAnimator) doorAnimator->SetBool("open", true);
      if (nextRoomBoxCollider) nextRoomBoxCollider->SetEnabled(true);
      if (soundManager) soundManager->SeUnlock();
      doorOpenSeTime = now + DOOR_OPEN_SE_DELAY;
      k->SetPosition({p.x, p.y, keyInsertPosz});
    } else {
      k->SetPosition(p);
    }
  } else if (doorOpenSeTime != 0 && doorOpenSeTime < now) {
    if (soundManager) soundManager->SeOpenDoor();
    // Clearing the time makes the sound play once per opening.
    doorOpenSeTime = 0;
  }
}

}  // namespace mk
