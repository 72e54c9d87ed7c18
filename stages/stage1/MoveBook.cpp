/*
 * Turns a completed gaze into a timed slide. The gaze callbacks only record or reset a start time;
 * Update tests it on the next frame, and Activate then sets isMoving, which the rest of Update
 * acts on.
 */
#include "stages/stage1/MoveBook.h"

#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "sound/SoundManagerFirstRoom.h"
#include "online/MyFirebaseManager.h"

namespace mk {

MK_REGISTER_TYPE(MoveBook);

void MoveBook::Start() {
  if (!soundManager)
    if (GameObject* go = GameObject::FindWithTag(SOUND_MANAGER_TAG)) soundManager = go->GetComponent<SoundManagerFirstRoom>();
}

void MoveBook::startGazing() { gazeStartTime = Time::time(); }
void MoveBook::stopGazing() { gazeStartTime = GAZE_DEFAULT_TIME; }

void MoveBook::Activate() {
  isMoving = true;
  if (auto* bc = GetComponent<BoxCollider>()) bc->SetEnabled(false);
  if (soundManager) soundManager->SeMoveBook();
  MyFirebaseManager::LogEventByStr_1_1("MOVE_BOOK");
}

void MoveBook::Update() {
  if (first_room::GazeCompleted(gazeStartTime)) Activate();
  if (!isMoving) return;
  Vector3 p = transform()->position();
  p.z += SPEED * Time::deltaTime();
  transform()->SetPosition(p);
  // Tested after the move, so the book comes to rest slightly beyond STOP_Z, by less than one
  // frame's step.
  if (static_cast<double>(p.z) > STOP_Z) isMoving = false;
}

}  // namespace mk
