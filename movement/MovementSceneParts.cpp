/*
 * Creates the objects a room needs for moving between spots. The black quad and the gaze hider
 * hang from the camera and so follow the head. CreateFloorMovers takes both, so they have to be
 * created first, and its manager's transform then serves as parent for the spots.
 * AddPlayerMoverSpot builds on CreateSpotMarker and adds the behaviour that holds the move's two
 * ends.
 */
#include "movement/MovementSceneParts.h"

#include "content/Meshes.h"
#include "content/Shapes.h"
#include "core/Util.h"
#include "movement/PlayerMoverGeneral.h"
#include "movement/PlayerMoverManagerGeneral.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Rendering.h"
#include "sound/SoundManagerGeneral.h"

namespace mk {

// At 0.1 m such a view is about 0.21 m wide and 0.12 m high. The eye offsets add 0.064 m to the
// width, so 0.6 by 0.4 leaves room to spare.
Renderer* CreateBlackQuadForShunkanIdou(Transform* camera) {
  // 0.1 m ahead, past the near plane (0.05 m) and wide enough for a 16:9
  // view at 60 degrees and for the eye cameras 32 mm either side.
  GameObject* q = content::CreateShape("QuadBlackForShunkanIdou", camera,
                                       {.shape = content::Shape::Quad, .position = {0, 0, 0.1f},
                                        .scale = {0.6f, 0.4f, 1}, .color = Color(0, 0, 0, 0),
                                        .shader = "UnlitTransparent"});
  auto* r = q->GetComponent<MeshRenderer>();
  r->sortingOrder = 1000;  // over everything else in the transparent pass
  r->receiveShadows = false;
  return r;
}

Collider* CreateGazeHider(Transform* camera) {
  GameObject* h = content::CreateEmpty("GazeHider", camera, {0, 0, 0.3f});
  h->transform()->SetLocalScale({2, 2, 1});
  auto* c = h->AddComponent<MeshCollider>([](MeshCollider& m) { m.sharedMesh = content::QuadMesh(); });
  // While enabled, the quad stands 0.3 m ahead and catches the gaze before anything farther away,
  // so it has to start disabled.
  c->SetEnabled(false);
  return c;
}

GameObject* CreateSpotMarker(const std::string& name, Transform* parent, Vector3 floorPos, Color glow) {
  GameObject* root = content::CreateEmpty(name, parent);
  // Set as a world position after parenting, so an offset of the parent does not shift the marker.
  root->transform()->SetPosition(floorPos);
  // A low, wide box: easy to rest the gaze on from a few metres away.
  root->AddComponent<BoxCollider>([](BoxCollider& b) {
    // The box reaches from the floor to 0.3 m. The arrow floats at 0.85 m, well above it, so
    // resting the gaze on the arrow does not hit this collider.
    b.center = {0, 0.15f, 0};
    b.size = {1.1f, 0.3f, 1.1f};
  });
  // Just over half the glow's brightness, so the ring stands out from the disc: a channel of 0.8
  // becomes 0.44.
  Color dim(glow.r * 0.55f, glow.g * 0.55f, glow.b * 0.55f, 1);
  content::CreateShape("Disc", root->transform(),
                       {.shape = content::Shape::Disc, .position = {0, 0.015f, 0}, .scale = {0.9f, 1, 0.9f},
                        .color = dim, .emission = dim});
  // Lies 5 mm above the disc so that the two flat surfaces do not flicker through each other.
  content::CreateShape("Ring", root->transform(),
                       {.shape = content::Shape::Ring, .position = {0, 0.02f, 0}, .scale = {1.1f, 1, 1.1f},
                        .color = glow, .emission = glow});
  content::CreateShape("Arrow", root->transform(),
                       {.shape = content::Shape::Cone, .position = {0, 0.85f, 0}, .eulerAngles = {180, 0, 0},
                        .scale = {0.22f, 0.35f, 0.22f}, .color = glow, .emission = dim});
  return root;
}

GameObject* CreateGeneralSoundManager() {
  GameObject* sound = GameObject::Create("SoundManager");
  sound->SetTag(SOUND_MANAGER_TAG);
  sound->AddComponent<AudioSource>();
  sound->AddComponent<SoundManagerGeneral>([](SoundManagerGeneral& s) { s.SetClipsFromBank(); });
  return sound;
}

PlayerMoverManagerGeneral* CreateFloorMovers(Collider* hider, Renderer* quad) {
  // Extra2Mover looks up its own manager by this same name, so a room should not hold both kinds
  // of manager object.
  GameObject* floorMovers = GameObject::Create(Util::MOVER_MANAGER_NAME);
  floorMovers->SetTag(Util::MOVER_MANAGER_TAG_NAME);
  return floorMovers->AddComponent<PlayerMoverManagerGeneral>([&](PlayerMoverManagerGeneral& m) {
    m.moveSpeed = 2.0f;
    m.speedBreakDist = 1.0f;
    m.speedBreakVal = 2.0f;
    m.gazeHider = hider;
    m.quadBlackForShunkanIdou = quad;
  });
}

PlayerMoverGeneral* AddPlayerMoverSpot(Transform* movers, const std::string& name, Vector3 from, Vector3 to,
                                       bool dispFlg) {
  // The marker stands at the destination, not the start: a spot from z = 0 to z = 4 is seen at z =
  // 4. Going back takes a second spot with the ends swapped.
  GameObject* go = CreateSpotMarker(name, movers, to);
  auto* spot = go->AddComponent<PlayerMoverGeneral>([&](PlayerMoverGeneral& s) {
    s.startPosition = from;
    s.endPosition = to;
    s.dispFlg = dispFlg;
  });
  spot->WireEventTrigger();
  return spot;
}

}  // namespace mk
