/*
 * Logs the room's start, fills the loading labels with their notice in advance, and gives
 * ShatterMovingScript one call that makes the room's objects gazeable.
 */
#include "stages/stage1/MyPlayerController.h"

#include "core/StrUtil.h"
#include "platform/engine/Physics.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/UI.h"
#include "online/MyFirebaseManager.h"

namespace mk {

MK_REGISTER_TYPE(MyPlayerController);

void MyPlayerController::Start() {
  MyFirebaseManager::LogEvent(MyFirebaseManager::GetEventStrStart(1, 1));
  strUtil = GetComponent<StrUtil>();
  const std::string notice = StrUtil::GetNowLoadingMainStageStr();
  for (auto& t : txtsNowLoading)
    if (t) t->text = notice;
}

void MyPlayerController::EnableColliders() {
  // A collider not assigned in the scene is skipped; the others are still enabled.
  if (bcBook) bcBook->SetEnabled(true);
  if (bcDoor) bcDoor->SetEnabled(true);
  if (bcKey) bcKey->SetEnabled(true);
}

}  // namespace mk
