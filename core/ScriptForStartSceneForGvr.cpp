#include "core/ScriptForStartSceneForGvr.h"

#include "core/SceneCatalogue.h"
#include "core/StrUtil.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/UI.h"
#include "platform/engine/World.h"

namespace mk {

MK_REGISTER_TYPE(ScriptForStartSceneForGvr);

void ScriptForStartSceneForGvr::Start() {
  strUtil = GetComponent<StrUtil>();
  // StrUtil has no state, so its texts do not depend on the component being there.
  std::string msg = strUtil ? strUtil->GetWaitWithoutGogglesTxt() : StrUtil::GetWaitWithoutGogglesTxt();
  if (txtMsg) txtMsg->text = msg;
  SceneManager::LoadSceneAsync(SceneNames::Start);
}

}  // namespace mk
