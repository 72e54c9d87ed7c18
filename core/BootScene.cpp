// The boot scene, the first one loaded at launch: a plain screen asking the
// player not to put the goggles on yet, while "start" loads behind it.
#include "content/Shapes.h"
#include "core/SceneCatalogue.h"
#include "core/ScriptForStartSceneForGvr.h"
#include "core/StrUtil.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/World.h"

namespace mk {
namespace {

void BuildBootScene() {
  using namespace content;
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>([](Camera& c) {
    c.clearFlags = CameraClearFlags::SolidColor;
    c.backgroundColor = Color::Hex(0x101418);
  });

  GameObject* canvas = CreateScreenCanvas("Canvas");
  // Filled in by the script from the text table, in the player's language.
  Text* msg = CreateLabel("TxtMsg", canvas->transform(), "", {0, 0}, {1100, 400}, 48, Color::white());

  GameObject* script = GameObject::Create("ScriptForStartSceneForGvr");
  script->AddComponent<StrUtil>();
  script->AddComponent<ScriptForStartSceneForGvr>([&](ScriptForStartSceneForGvr& s) { s.txtMsg = msg; });
}

SceneRegistration bootRegistration(SceneNames::Boot, &BuildBootScene);

}  // namespace
}  // namespace mk
