// Helpers shared by the goal, pause-menu and advert tests.
#pragma once

#include <string>

#include "core/GeneralParam.h"
#include "frontend/AdManager.h"
#include "platform/engine/Device.h"
#include "platform/engine/Time.h"
#include "support/SceneFixture.h"

namespace mk::test {

/// Builds a scene holding the game-state object "GeneralParam" (with an
/// advert manager when asked) and runs its start, so it survives the next
/// scene load as it does after the start scene.
inline GeneralParam* BootWithGeneralParam(SceneFixture& f, bool isVr, bool withAds = false) {
  GeneralParam* gp = nullptr;
  f.LoadBuilt("test_boot_general_param", [&] {
    GameObject* go = GameObject::Create(GeneralParam::OBJECT_NAME);
    gp = go->AddComponent<GeneralParam>([&](GeneralParam& g) { g.isVr = isVr; });
    if (withAds) go->AddComponent<AdManager>();
  });
  f.Step();
  return gp;
}

/// One frame in which the back key goes down, then one in which it is released.
inline void PressBack(SceneFixture& f) {
  Input::BeginFrame();
  Input::SetKey(KeyCode::Escape, true);
  f.engine().Step(1.0f / 60.0f);
  Input::SetKey(KeyCode::Escape, false);
  f.Step();
}

}  // namespace mk::test
