// The boot scene's script: shows the wait message and loads "start" in the
// background. The boot scene itself is registered as "boot".
#pragma once

#include "platform/engine/Object.h"

namespace mk {

class StrUtil;
class Text;

class ScriptForStartSceneForGvr : public Behaviour {
 public:
  /// Name under which the boot scene is registered.
  static constexpr const char* BOOT_SCENE_NAME = "boot";  // SceneNames::Boot

  /// The label that shows the wait message (set in the scene).
  Ref<Text> txtMsg;

  void Start() override;
  void Update() override {}

 private:
  Ref<StrUtil> strUtil;
};

}  // namespace mk
