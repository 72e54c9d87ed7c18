/*
 * Times a gaze between its own pointer-enter and pointer-exit handlers and calls OnGazedLong after
 * the wait.
 */
#include "gaze/GazeCatcherGeneral.h"

#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

namespace mk {

void GazeCatcherGeneral::OnPointerEnter(PointerEventData*) { gazeStartTime = Time::time(); }
void GazeCatcherGeneral::OnPointerExit(PointerEventData*) { gazeStartTime = GAZE_DEFAULT_TIME; }

void GazeCatcherGeneral::Start() {
  if (settingGazeWaitTime > 0) gazeWaitTime_ = settingGazeWaitTime;
  gameObject()->AddComponent<EventTrigger>();
  MyStartProcess();
}

void GazeCatcherGeneral::Update() {
  if (gazeStartTime != GAZE_DEFAULT_TIME && (Time::time() - gazeStartTime) > gazeWaitTime_) {
    // Disarming comes first: one gaze fires once, yet OnGazedLong can still set a new start time.
    gazeStartTime = GAZE_DEFAULT_TIME;
    OnGazedLong();
  }
  MyUpdateProcess();
}

MK_REGISTER_TYPE(GazeCatcherGeneral);

}  // namespace mk
