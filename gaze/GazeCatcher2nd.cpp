/*
 * Measures how long a gaze rests on an object and calls OnGazedLong when the wait time is
 * exceeded. startGazing and stopGazing set and clear gazeStartTime, which Update polls.
 */
#include "gaze/GazeCatcher2nd.h"

#include "platform/engine/EventSystem.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

namespace mk {

void GazeCatcher2nd::startGazing() { gazeStartTime = Time::time(); }
void GazeCatcher2nd::stopGazing() { gazeStartTime = GAZE_DEFAULT_TIME; }

void GazeCatcher2nd::WireEventTrigger() {
  auto* et = GetComponent<EventTrigger>();
  if (!et) et = gameObject()->AddComponent<EventTrigger>();
  Ref<GazeCatcher2nd> self(this);
  et->AddEntry(EventTriggerType::PointerEnter, [self](BaseEventData*) {
    if (self) self->startGazing();
  });
  et->AddEntry(EventTriggerType::PointerExit, [self](BaseEventData*) {
    if (self) self->stopGazing();
  });
}

void GazeCatcher2nd::Start() {
  if (settingGazeWaitTime > 0) gazeWaitTime_ = settingGazeWaitTime;
  MyStartProcess();
}

void GazeCatcher2nd::Update() {
  if (gazeStartTime != GAZE_DEFAULT_TIME && (Time::time() - gazeStartTime) > gazeWaitTime_) {
    // Cleared before the call, so a new start time that OnGazedLong writes to re-arm the timer is
    // not overwritten.
    gazeStartTime = GAZE_DEFAULT_TIME;
    OnGazedLong();
  }
  MyUpdateProcess();
}

MK_REGISTER_TYPE(GazeCatcher2nd);

}  // namespace mk
