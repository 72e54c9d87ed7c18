// The player rig every room stands on: the player object, the camera the
// player looks through with the gaze raycaster, the reticle, and the two eye
// cameras and divider that goggles mode switches on.
#pragma once

#include <string>

#include "platform/engine/Object.h"

namespace mk {

class Camera;
class MyRaycaster;
class MyReticle2;

struct PlayerRig {
  GameObject* player = nullptr;      ///< "Player", tagged "Player"
  GameObject* camera = nullptr;      ///< "Main Camera", tagged "MainCamera"
  Camera* mainCamera = nullptr;
  MyRaycaster* raycaster = nullptr;  ///< on the camera object
  MyReticle2* reticle = nullptr;     ///< child "GvrReticlePointer"
  GameObject* leftEye = nullptr;     ///< inactive until goggles mode
  GameObject* rightEye = nullptr;
  GameObject* centerLine = nullptr;
};

struct PlayerRigDesc {
  Vector3 position;            ///< the player's feet
  float yawDeg = 0;            ///< the player's facing
  float eyeHeight = 1.3f;      ///< camera height above the feet, metres
  float rayLength = 10.0f;     ///< raycaster and reticle reach, metres
  Color background = Color::Hex(0x202833);
};

/// Builds the rig at the scene root.
PlayerRig CreatePlayerRig(const PlayerRigDesc& desc = {});

}  // namespace mk
