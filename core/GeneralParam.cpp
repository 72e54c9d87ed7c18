#include "core/GeneralParam.h"

#include "core/DataManager.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

namespace mk {

MK_REGISTER_TYPE(GeneralParam);

namespace {
// Objects kept across scene loads belong to no scene.
bool IsPersistent(const GeneralParam* gp) { return gp->gameObject()->sceneHandle() == 0; }
}  // namespace

bool GeneralParam::created() const {
  for (GeneralParam* gp : World::Current().FindObjectsOfType<GeneralParam>(true))
    if (gp != this && IsPersistent(gp)) return true;
  return false;
}

void GeneralParam::Start() {
  if (created()) {
    // The start scene was loaded again: the copy from the first visit, with
    // the last play's isVr, stays the only one.
    Object::Destroy(gameObject());
  } else {
    Object::DontDestroyOnLoad(gameObject());
  }
  hasCleared = DataManager::GetHasCleared();
  isShunkanIdouMode = DataManager::IsShunkanIdouMode();
}

void GeneralParam::SetHasCleared() {
  hasCleared = true;
  DataManager::SetHasCleared();
}

GeneralParam* GeneralParam::Find() {
  if (!World::HasCurrent()) return nullptr;
  GeneralParam* first = nullptr;
  for (GeneralParam* gp : World::Current().FindObjectsOfType<GeneralParam>()) {
    if (IsPersistent(gp)) return gp;
    if (!first) first = gp;
  }
  return first;
}

}  // namespace mk
