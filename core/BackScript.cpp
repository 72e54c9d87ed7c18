/*
 * Loads the start scene from the per-frame update whenever the Escape key is found held down.
 */
#include "core/BackScript.h"

#include "core/SceneCatalogue.h"
#include "platform/engine/Device.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

namespace mk {

MK_REGISTER_TYPE(BackScript);

void BackScript::Update() {
  if (Input::GetKey(KeyCode::Escape)) SceneManager::LoadScene(SceneNames::Start);
}

}  // namespace mk
