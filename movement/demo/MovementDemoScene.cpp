// "movement_demo": a small furnished room with five places to stand, joined
// by glowing floor spots. The sign by the start swaps teleport and walking;
// the spot behind the red gate bar stays locked until the gate switch is
// looked at.
//
//        wall (z = 9)
//                 P4 (1, 7.5)       locked until the gate opens
//   P3 (-3.2, 5.2)  ==gate (z = 6)==   [switch]
//           \       P1 (0, 4) ------ P2 (3.5, 4.8)
//            \       |          /
//     [sign]         P0 (0, 0)  start
#include <string>
#include <vector>

#include "content/Shapes.h"
#include "core/DataManager.h"
#include "core/GeneralParam.h"
#include "core/Util.h"
#include "gaze/PlayerRig.h"
#include "movement/MovementSceneParts.h"
#include "movement/PlayerMoverGeneral.h"
#include "movement/PlayerMoverManagerGeneral.h"
#include "movement/demo/MovementDemoProps.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/UI.h"
#include "platform/engine/World.h"

namespace mk {
namespace {

using namespace content;

const Vector3 P0{0, 0, 0};
const Vector3 P1{0, 0, 4};
// Off a common line on purpose: a head held still after a move then looks
// past the new place, not at the next spot (which would carry the player on).
const Vector3 P2{3.5f, 0, 4.8f};
const Vector3 P3{-3.2f, 0, 5.2f};
const Vector3 P4{1.0f, 0, 7.5f};

void Furnish() {
  const Color wall = Color::Hex(0xE6DFD3);
  CreateShape("Floor", nullptr, {.shape = Shape::Plane, .position = {0, 0, 2.5f}, .scale = {12, 1, 13},
                                 .color = Color::Hex(0x8A6F55)});
  CreateShape("Ceiling", nullptr, {.shape = Shape::Plane, .position = {0, 3.2f, 2.5f}, .eulerAngles = {180, 0, 0},
                                   .scale = {12, 1, 13}, .color = Color::Hex(0xF4F1EA)});
  CreateShape("WallBack", nullptr, {.position = {0, 1.6f, 9.1f}, .scale = {12, 3.2f, 0.2f}, .color = wall});
  CreateShape("WallFront", nullptr, {.position = {0, 1.6f, -4.1f}, .scale = {12, 3.2f, 0.2f}, .color = wall});
  CreateShape("WallLeft", nullptr, {.position = {-6.1f, 1.6f, 2.5f}, .scale = {0.2f, 3.2f, 13}, .color = Color::Hex(0xD8E2DC)});
  CreateShape("WallRight", nullptr, {.position = {6.1f, 1.6f, 2.5f}, .scale = {0.2f, 3.2f, 13}, .color = Color::Hex(0xD8E2DC)});
  CreateShape("Skirting", nullptr, {.position = {0, 0.05f, 8.98f}, .scale = {12, 0.1f, 0.05f}, .color = Color::Hex(0x5A4636)});

  // A table with a lamp by the right spot, a plant by the left one, a shelf
  // at the back and a picture: things to tell the places apart by.
  CreateShape("TableTop", nullptr, {.position = {5.0f, 0.75f, 4.8f}, .scale = {1.2f, 0.06f, 2.0f}, .color = Color::Hex(0x9C6B3F)});
  for (float dz : {-0.85f, 0.85f})
    for (float dx : {-0.5f, 0.5f})
      CreateShape("TableLeg", nullptr, {.position = {5.0f + dx, 0.36f, 4.8f + dz}, .scale = {0.06f, 0.72f, 0.06f},
                                        .color = Color::Hex(0x6E4A2B)});
  CreateShape("LampBase", nullptr, {.shape = Shape::Cylinder, .position = {5.0f, 0.9f, 4.2f}, .scale = {0.18f, 0.25f, 0.18f},
                                    .color = Color::Hex(0x444444)});
  CreateShape("LampShade", nullptr, {.shape = Shape::Cone, .position = {5.0f, 1.02f, 4.2f}, .scale = {0.4f, 0.35f, 0.4f},
                                     .color = Color::Hex(0xF7E7B4), .emission = Color::Hex(0x6B5E36)});
  CreateShape("Pot", nullptr, {.shape = Shape::Cylinder, .position = {-5.2f, 0.25f, 4.4f}, .scale = {0.5f, 0.5f, 0.5f},
                               .color = Color::Hex(0xB5553A)});
  CreateShape("Leaves", nullptr, {.shape = Shape::Sphere, .position = {-5.2f, 1.0f, 4.4f}, .scale = {0.9f, 1.1f, 0.9f},
                                  .color = Color::Hex(0x3F8A45)});
  CreateShape("Shelf", nullptr, {.position = {-3.5f, 1.0f, 8.75f}, .scale = {2.0f, 2.0f, 0.5f}, .color = Color::Hex(0x7B5A3C)});
  const Color books[] = {Color::Hex(0xC0392B), Color::Hex(0x2E86C1), Color::Hex(0xF1C40F), Color::Hex(0x27AE60)};
  for (int i = 0; i < 4; ++i)
    CreateShape("Book", nullptr, {.position = {-4.2f + i * 0.45f, 1.35f, 8.45f}, .scale = {0.3f, 0.5f, 0.15f},
                                  .color = books[i]});
  // The picture hangs on the right wall, clear of the gate switch from every place.
  CreateShape("PictureFrame", nullptr, {.position = {5.98f, 1.8f, 6.8f}, .eulerAngles = {0, 90, 0},
                                        .scale = {1.6f, 1.1f, 0.04f}, .color = Color::Hex(0x3B2F2F)});
  CreateShape("Picture", nullptr, {.shape = Shape::Quad, .position = {5.955f, 1.8f, 6.8f}, .eulerAngles = {0, 90, 0},
                                   .scale = {1.4f, 0.9f, 1}, .color = Color::Hex(0x7FB3D5), .shader = "Unlit"});
  CreateShape("PictureSun", nullptr, {.shape = Shape::Disc, .position = {5.95f, 2.0f, 7.1f}, .eulerAngles = {-90, 90, 0},
                                      .scale = {0.3f, 1, 0.3f}, .color = Color::Hex(0xF9E79F), .shader = "Unlit"});
}

void BuildMovementDemo() {
  // Started straight from the command line there is no GeneralParam: take the
  // saved move mode as the start scene would have.
  if (!GeneralParam::Find()) GeneralParam::isShunkanIdouMode = DataManager::IsShunkanIdouMode();

  RenderSettings::ambientLight = Color(0.45f, 0.45f, 0.5f, 1);
  GameObject* sun = CreateEmpty("Directional Light", nullptr, {0, 5, 0}, {55, -35, 0});
  sun->AddComponent<Light>([](Light& l) { l.intensity = 0.85f; });
  GameObject* bulb = CreateEmpty("Ceiling Light", nullptr, {0, 2.3f, 4});
  bulb->AddComponent<Light>([](Light& l) {
    l.type = LightType::Point;
    l.intensity = 0.35f;
    l.range = 8;
    l.color = Color::Hex(0xFFF1D6);
  });

  Furnish();

  PlayerRig rig = CreatePlayerRig({.position = P0, .eyeHeight = 1.3f});
  Renderer* quad = CreateBlackQuadForShunkanIdou(rig.camera->transform());
  Collider* hider = CreateGazeHider(rig.camera->transform());

  CreateGeneralSoundManager();
  Transform* movers = CreateFloorMovers(hider, quad)->transform();
  AddPlayerMoverSpot(movers, "Spot P0-P1", P0, P1);
  AddPlayerMoverSpot(movers, "Spot P1-P0", P1, P0);
  AddPlayerMoverSpot(movers, "Spot P1-P2", P1, P2);
  AddPlayerMoverSpot(movers, "Spot P2-P1", P2, P1);
  AddPlayerMoverSpot(movers, "Spot P1-P3", P1, P3);
  AddPlayerMoverSpot(movers, "Spot P3-P1", P3, P1);
  AddPlayerMoverSpot(movers, "Spot P2-P0", P2, P0);
  AddPlayerMoverSpot(movers, "Spot P3-P0", P3, P0);
  PlayerMoverGeneral* locked = AddPlayerMoverSpot(movers, "Spot P1-P4", P1, P4, false);
  AddPlayerMoverSpot(movers, "Spot P4-P1", P4, P1);

  // The gate in front of P4: two posts and a red bar; the switch on the
  // right post opens it.
  for (float x : {-1.3f, 1.3f})
    CreateShape("GatePost", nullptr, {.position = {x, 0.6f, 6}, .scale = {0.15f, 1.2f, 0.15f}, .color = Color::Hex(0x555B61)});
  GameObject* bar = CreateShape("GateBar", nullptr, {.position = {0, 1.0f, 6}, .scale = {2.6f, 0.12f, 0.08f},
                                                     .color = Color::Hex(0xD23C32), .emission = Color::Hex(0x3A0A08)});
  GameObject* sw = CreateShape("GateSwitch", nullptr, {.position = {1.6f, 1.1f, 5.9f}, .scale = {0.3f, 0.3f, 0.12f},
                                                       .color = Color::Hex(0xF2C53D), .collider = ColliderKind::Box});
  GameObject* lampGo = CreateShape("GateLamp", nullptr, {.shape = Shape::Sphere, .position = {1.6f, 1.4f, 5.9f},
                                                         .scale = {0.12f, 0.12f, 0.12f}, .color = Color::Hex(0xD23C32),
                                                         .emission = Color::Hex(0x8A1A12)});
  sw->AddComponent<MovementDemoGateSwitch>([&](MovementDemoGateSwitch& g) {
    g.gateBar = bar;
    g.lockedSpot = locked;
    g.lamp = lampGo->GetComponent<MeshRenderer>();
  })->WireEventTrigger();

  // The mode sign, ahead and left of the start, turned towards it. Its text
  // sits just in front of the panel, on the side facing the player.
  const Vector3 signPos{-1.3f, 1.3f, 2.6f};
  const float signYaw = -26.6f;
  const Vector3 signFwd = Quaternion::Euler(0, signYaw, 0) * Vector3::forward();
  GameObject* sign = CreateShape("ModeSign", nullptr, {.position = signPos, .eulerAngles = {0, signYaw, 0},
                                                       .scale = {1.0f, 0.5f, 0.05f}, .color = Color::Hex(0x2C3E50),
                                                       .collider = ColliderKind::Box});
  CreateShape("SignPole", nullptr, {.position = {signPos.x, 0.53f, signPos.z} , .scale = {0.05f, 1.05f, 0.05f},
                                    .color = Color::Hex(0x555B61)});
  GameObject* canvas = CreateWorldCanvas("ModeSignCanvas", nullptr, signPos - signFwd * 0.035f, {0, signYaw, 0}, 0.95f, 0.45f);
  Text* label = CreateLabel("ModeSignText", canvas->transform(), "", {0, 0}, {950, 450}, 64, Color::white());
  sign->AddComponent<MovementDemoModeSign>([&](MovementDemoModeSign& s) { s.label = label; })->WireEventTrigger();

  GameObject* swCanvas = CreateWorldCanvas("GateSwitchCanvas", nullptr, {1.6f, 1.62f, 5.84f}, {0, 0, 0}, 1.4f, 0.2f);
  CreateLabel("GateSwitchText", swCanvas->transform(), Util::IsJapanese() ? "見つめてゲートを開ける" : "Look to open the gate",
              {0, 0}, {1400, 200}, 80, Color::Hex(0x323232));

  GameObject* help = CreateWorldCanvas("HelpCanvas", nullptr, {0, 2.55f, 8.95f}, {0, 0, 0}, 6.0f, 0.6f);
  CreateLabel("HelpText", help->transform(),
              Util::IsJapanese() ? "光る床を見つめると、そこへ移動します" : "Rest your gaze on a glowing spot to move there",
              {0, 0}, {6000, 600}, 260, Color::Hex(0x323232));
}

SceneRegistration registration("movement_demo", &BuildMovementDemo);

}  // namespace
}  // namespace mk
