// Scene parts every room with spot-to-spot movement needs: the black quad a
// teleport fades, the gaze hider that blocks the gaze during a move, and the
// glowing floor marker a player reads as "go here".
//
// A room with spots, as "movement_demo" builds it:
//   PlayerRig rig = CreatePlayerRig({.position = start});
//   Renderer* quad = CreateBlackQuadForShunkanIdou(rig.camera->transform());
//   Collider* hider = CreateGazeHider(rig.camera->transform());
//   GameObject* fm = GameObject::Create(Util::MOVER_MANAGER_NAME);   // named and tagged
//   fm->SetTag(Util::MOVER_MANAGER_TAG_NAME);
//   fm->AddComponent<PlayerMoverManagerGeneral>([&](auto& m) { m.gazeHider = hider; m.quadBlackForShunkanIdou = quad; ... });
//   auto* spot = CreateSpotMarker("Spot A-B", fm->transform(), b)->AddComponent<PlayerMoverGeneral>(
//       [&](auto& s) { s.startPosition = a; s.endPosition = b; });
//   spot->WireEventTrigger();
// plus the "SoundManager" object (tag too) with an AudioSource and a SoundManagerGeneral.
#pragma once

#include <string>

#include "platform/engine/Object.h"

namespace mk {

class Collider;
class Renderer;

/// A black quad just in front of `camera`, covering the view (both eyes in
/// goggles mode), fully transparent. Named "QuadBlackForShunkanIdou".
Renderer* CreateBlackQuadForShunkanIdou(Transform* camera);

/// An invisible quad collider in front of `camera` that catches the gaze ray,
/// disabled until a move enables it. Named "GazeHider".
Collider* CreateGazeHider(Transform* camera);

/// A spot marker on the floor at world position `floorPos`: a glowing disc,
/// a ring and a small arrow pointing down, under one object with a box
/// collider the gaze can rest on. Add the spot behaviour to the result.
GameObject* CreateSpotMarker(const std::string& name, Transform* parent, Vector3 floorPos,
                             Color glow = Color::Hex(0x38D9F5));

}  // namespace mk
