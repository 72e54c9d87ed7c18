/*
 * Builds the player's object tree in one call: player, camera below it, and below the camera the
 * reticle, two eye cameras and a divider line. The raycaster sits on the camera and is linked to
 * the reticle, and both get the same reach. Eye cameras and divider are created inactive. The
 * returned struct holds plain pointers and does not keep the objects alive.
 */
#include "gaze/PlayerRig.h"

#include "content/Shapes.h"
#include "gaze/MyRaycaster.h"
#include "gaze/MyReticle2.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/UI.h"

namespace mk {

PlayerRig CreatePlayerRig(const PlayerRigDesc& d) {
  PlayerRig rig;
  rig.player = GameObject::Create("Player");
  rig.player->SetTag("Player");
  rig.player->transform()->SetLocalPosition(d.position);
  rig.player->transform()->SetLocalRotation(Quaternion::Euler(0, d.yawDeg, 0));

  rig.camera = GameObject::Create("Main Camera", rig.player->transform());
  rig.camera->SetTag("MainCamera");
  rig.camera->transform()->SetLocalPosition({0, d.eyeHeight, 0});
  // The near plane must stay below 0.1 m, where CreateBlackQuadForShunkanIdou places its quad, or
  // the fade would be clipped away. The eye cameras repeat these values for the same reason.
  rig.mainCamera = rig.camera->AddComponent<Camera>([&](Camera& c) {
    c.nearClipPlane = 0.05f;
    c.farClipPlane = 3000.0f;
    c.clearFlags = CameraClearFlags::SolidColor;
    c.backgroundColor = d.background;
  });

  // The raycaster updates before the reticle, so the ring shows this frame's hit.
  rig.raycaster = rig.camera->AddComponent<MyRaycaster>([&](MyRaycaster& r) { r.maxDistance = d.rayLength; });

  GameObject* ret = GameObject::Create("GvrReticlePointer", rig.camera->transform());
  // The reticle's Start looks for a Renderer on its own object and takes the material from it, so
  // the renderer belongs on this object too.
  ret->AddComponent<MeshRenderer>([](MeshRenderer& r) {
    r.material = std::make_shared<Material>("Reticle");
    r.material->SetColor("_Color", Color::white());
  });
  rig.reticle = ret->AddComponent<MyReticle2>([&](MyReticle2& r) { r.maxReticleDistance = d.rayLength; });
  ret->AddComponent<MyReticle>();

  // The raycaster is added before the reticle exists, so the link can only be made here.
  rig.raycaster->myBasePointer = rig.reticle;

  auto eye = [&](const char* name, StereoTargetEye which, float x) {
    GameObject* e = GameObject::Create(name, rig.camera->transform());
    e->transform()->SetLocalPosition({x, 0, 0});
    e->AddComponent<Camera>([&](Camera& c) {
      c.stereoTargetEye = which;
      c.nearClipPlane = 0.05f;
      c.farClipPlane = 3000.0f;
      c.clearFlags = CameraClearFlags::SolidColor;
      c.backgroundColor = d.background;
    });
    e->SetActive(false);
    return e;
  };
  // The eyes sit 32 mm either side of the camera, 64 mm apart.
  rig.leftEye = eye("LeftEye", StereoTargetEye::Left, -0.032f);
  rig.rightEye = eye("RightEye", StereoTargetEye::Right, 0.032f);

  // The divider between the two eye views of a phone viewer.
  rig.centerLine = GameObject::Create("CanvasCenterLine", rig.camera->transform());
  rig.centerLine->AddComponent<Canvas>([](Canvas& c) { c.sortingOrder = 1000; });
  rig.centerLine->AddComponent<RectTransform>();
  Image* line = content::CreatePanel("Line", rig.centerLine->transform(), {0, 0}, {4, 0}, Color::Hex(0x808080));
  line->raycastTarget = false;
  auto* lrt = line->GetComponent<RectTransform>();
  // Anchors at y 0 and 1 stretch the line over the canvas height, which is why its own height is
  // given as 0.
  lrt->anchorMin = {0.5f, 0};
  lrt->anchorMax = {0.5f, 1};
  rig.centerLine->SetActive(false);
  return rig;
}

}  // namespace mk
