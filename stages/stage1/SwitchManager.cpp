/*
 * Runs a delayed chain from one gaze. Activate turns the switch on and schedules the shutter
 * sound; Update plays it once due, schedules the shutter's start, and later sets isMoving on the
 * ShatterMovingScript. A pending time is cleared to 0 as it fires, so it fires once per
 * scheduling.
 */
#include "stages/stage1/SwitchManager.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"
#include "platform/engine/ToggleSwitch.h"
#include "platform/engine/TypeRegistry.h"
#include "sound/SoundManagerFirstRoom.h"
#include "online/MyFirebaseManager.h"
#include "stages/stage1/ShatterMovingScript.h"

namespace mk {

MK_REGISTER_TYPE(SwitchManager);

void SwitchManager::Start() {
  shatterOnOffSwitch = GetComponent<ToggleSwitch>();
  if (!soundManager)
    if (GameObject* go = GameObject::FindWithTag(SOUND_MANAGER_TAG)) soundManager = go->GetComponent<SoundManagerFirstRoom>();
}

void SwitchManager::startGazing() {
  Debug::Log("startGazing");
  gazeStartTime = Time::time();
}

void SwitchManager::stopGazing() { gazeStartTime = GAZE_DEFAULT_TIME; }

void SwitchManager::Activate() {
  if (!(sms && sms->isMoving)) {
    if (soundManager) soundManager->SeSwitchOn();
    MyFirebaseManager::LogEventByStr_1_1("SWITCH_ON");
  }
  // The switch works once.
  if (auto* bc = GetComponent<BoxCollider>()) bc->SetEnabled(false);
  if (shatterOnOffSwitch) shatterOnOffSwitch->SetOn(true, true);
  shatterSeTime = Time::time() + 1.0f;
}

void SwitchManager::Update() {
  if (first_room::GazeCompleted(gazeStartTime)) Activate();
  float now = Time::time();
  if (shatterSeTime != 0 && shatterSeTime < now) {
    shatterSeTime = 0;
    if (soundManager) soundManager->SeShatter();
    // Counted from the frame that played the sound: scheduled at 10.0, the sound plays in the
    // first frame after 11.0, say 11.02, and the shutter starts in the first frame after 12.02.
    shatterMoveStartTime = now + 1.0f;
  }
  if (shatterMoveStartTime != 0 && shatterMoveStartTime < now) {
    shatterMoveStartTime = 0;
    if (sms) sms->isMoving = true;
  }
}

}  // namespace mk
