#include "core/CameraVrDefinizer.h"

#include "core/GeneralParam.h"
#include "core/GyroController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Device.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/TypeRegistry.h"

namespace mk {

MK_REGISTER_TYPE(CameraVrDefinizer);

void CameraVrDefinizer::Start() {
  mainCamera = GameObject::FindWithTag("MainCamera");
  generalParam = GeneralParam::Find();
  // A room started on its own: the camera stays as the scene placed it.
  if (!generalParam) return;
  if (!mainCamera) {
    Debug::LogWarning("CameraVrDefinizer: no object tagged \"MainCamera\"; the display mode is not set up.");
    return;
  }
  mainCamera->AddComponent<GyroController>();
  Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
  if (!generalParam->isVr) return;

  // Goggles: the two eye cameras draw instead of the main one.
  if (Camera* cam = mainCamera->GetComponent<Camera>()) cam->SetEnabled(false);
  for (Transform* child : mainCamera->transform()->children()) {
    const std::string& n = child->gameObject()->name();
    if (n == LEFT_EYE || n == RIGHT_EYE || n == CENTER_LINE) child->gameObject()->SetActive(true);
  }
}

}  // namespace mk
