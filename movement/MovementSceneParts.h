// Scene parts every room with spot-to-spot movement needs: the black quad a
// teleport fades, the gaze hider that blocks the gaze during a move, and the
// glowing floor marker a player reads as "go here".
//
// A room with spots, as "movement_demo" builds it:
//   PlayerRig rig = CreatePlayerRig({.position = start});
//   Renderer* quad = CreateBlackQuadForShunkanIdou(rig.camera->transform());
//   Collider* hider = CreateGazeHider(rig.camera->transform());
//   CreateGeneralSoundManager();
//   PlayerMoverManagerGeneral* movers = CreateFloorMovers(hider, quad);
//   AddPlayerMoverSpot(movers->transform(), "Spot A-B", a, b);
#pragma once

#include <string>

#include "platform/engine/Object.h"

namespace mk {

class Collider;
class PlayerMoverGeneral;
class PlayerMoverManagerGeneral;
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

/// The "SoundManager" object (named and tagged as the movers find it) with an
/// AudioSource and a SoundManagerGeneral playing the sound bank's clips.
GameObject* CreateGeneralSoundManager();

/// The spots' manager on its own object, named and tagged as the spots look
/// for it, walking at the usual 2 m/s and wired to the gaze hider and quad.
PlayerMoverManagerGeneral* CreateFloorMovers(Collider* hider, Renderer* quad);

/// A spot under `movers`: a marker at `to` that moves the player there from
/// `from`; `dispFlg` false keeps it hidden until the room releases it.
PlayerMoverGeneral* AddPlayerMoverSpot(Transform* movers, const std::string& name, Vector3 from, Vector3 to,
                                       bool dispFlg = true);

}  // namespace mk
