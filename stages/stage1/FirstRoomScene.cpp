// The first room: a small lit room with a door in the front wall (-z), a
// shelf on the right wall behind a shutter, a wall switch beside the shelf
// and a hint board between the door and the corner. The player stands in
// the middle facing the front-right corner, so the board, the switch, the
// shelf and the door are all in view at the start.
#include "stages/stage1/FirstRoomScene.h"

#include <string>
#include <vector>

#include "content/Shapes.h"
#include "core/CameraVrDefinizer.h"
#include "core/SceneCatalogue.h"
#include "core/StrUtil.h"
#include "gaze/MyReticle2.h"
#include "gaze/PlayerRig.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Audio.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/ToggleSwitch.h"
#include "platform/engine/UI.h"
#include "platform/engine/World.h"
#include "sound/SoundManagerFirstRoom.h"
#include "stages/stage1/DoorOpener.h"
#include "ending/BlackFadeInFadeOutScript.h"
#include "frontend/StageCommon.h"
#include "stages/stage1/GetKey.h"
#include "stages/stage1/GotoNextRoom.h"
#include "stages/stage1/HintManager_1_1.h"
#include "stages/stage1/MoveBook.h"
#include "stages/stage1/MyPlayerController.h"
#include "stages/stage1/ShatterMovingScript.h"
#include "stages/stage1/SwitchManager.h"

namespace mk::first_room {

namespace {

using namespace content;

// Palette.
const Color kWall = Color::Hex(0xE9E2D3);
const Color kFloor = Color::Hex(0x8A6A4A);
const Color kCeiling = Color::Hex(0xF4F1EA);
const Color kSkirting = Color::Hex(0x6E5440);
const Color kWood = Color::Hex(0x9B7048);
const Color kWoodDark = Color::Hex(0x6B4A2E);
const Color kDoor = Color::Hex(0xA8794C);
const Color kBrass = Color::Hex(0xD9A93A);
const Color kGold = Color::Hex(0xF2C230);
const Color kChalkboard = Color::Hex(0x24473A);
const Color kChalk = Color(1.0f, 0.9f, 0.45f, 1);

// Room extent: inner faces of the walls.
constexpr float kLeftX = -2.35f, kRightX = 2.35f, kFrontZ = -2.35f, kBackZ = 3.0f, kHeight = 2.7f;
// Door opening in the front wall.
constexpr float kDoorLeftX = 0.05f, kDoorRightX = 0.99f, kDoorTop = 2.05f;
constexpr float kDoorLeafZ = -2.39f, kDoorLeafThickness = 0.04f;

GameObject* Box(const std::string& name, Transform* parent, Vector3 pos, Vector3 scale, Color color,
                Vector3 euler = {}, Color emission = Color::black()) {
  return CreateShape(name, parent,
                     {.shape = Shape::Cube, .position = pos, .eulerAngles = euler, .scale = scale, .color = color,
                      .emission = emission});
}

// Wires pointer-enter / pointer-exit of an object's event trigger to a
// gaze-timer behaviour, as a level designer sets the trigger's entries.
template <class T>
void WireGaze(T* behaviour) {
  auto* et = behaviour->gameObject()->template AddComponent<EventTrigger>();
  Ref<T> self(behaviour);
  et->AddEntry(EventTriggerType::PointerEnter, [self](BaseEventData*) {
    if (self) self->startGazing();
  });
  et->AddEntry(EventTriggerType::PointerExit, [self](BaseEventData*) {
    if (self) self->stopGazing();
  });
}

BoxCollider* AddBox(GameObject* go, Vector3 center, Vector3 size, bool enabled) {
  auto* bc = go->AddComponent<BoxCollider>([&](BoxCollider& b) {
    b.center = center;
    b.size = size;
  });
  bc->SetEnabled(enabled);
  return bc;
}

void BuildShell() {
  RenderSettings::ambientLight = Color(0.4f, 0.39f, 0.37f, 1);
  GameObject* sun = CreateEmpty("Directional Light", nullptr, {0, 3, 0}, {55, 150, 0});
  sun->AddComponent<Light>([](Light& l) {
    l.intensity = 0.35f;
    l.color = Color::Hex(0xFFF6E6);
  });
  // Light thrown back up by the floor and walls, so the ceiling is not a dark slab.
  GameObject* bounce = CreateEmpty("BounceLight", nullptr, {0, 0.5f, 0}, {-75, -30, 0});
  bounce->AddComponent<Light>([](Light& l) {
    l.intensity = 0.3f;
    l.color = Color::Hex(0xFFF0DD);
  });
  GameObject* lamp = CreateEmpty("CeilingLight", nullptr, {0.3f, 2.5f, 0.2f});
  lamp->AddComponent<Light>([](Light& l) {
    l.type = LightType::Point;
    l.intensity = 0.45f;
    l.range = 6.0f;
    l.color = Color::Hex(0xFFF3DC);
  });
  CreateShape("CeilingLamp", nullptr, {.shape = Shape::Cylinder, .position = {0.3f, kHeight - 0.03f, 0.2f},
                                       .scale = {0.5f, 0.05f, 0.5f}, .color = Color::Hex(0xFFF8E8),
                                       .emission = Color::Hex(0xFFF1D0)});

  float cz = (kFrontZ + kBackZ) / 2, depth = kBackZ - kFrontZ, width = kRightX - kLeftX;
  CreateShape("Floor", nullptr, {.shape = Shape::Plane, .position = {0, 0, cz}, .scale = {width, 1, depth},
                                 .color = kFloor, .collider = ColliderKind::Box});
  CreateShape("Ceiling", nullptr, {.shape = Shape::Plane, .position = {0, kHeight, cz}, .eulerAngles = {180, 0, 0},
                                   .scale = {width, 1, depth}, .color = kCeiling});
  // Walls are 0.1 thick boxes outside the inner faces; plain walls block the gaze.
  auto wall = [](const std::string& n, Vector3 pos, Vector3 scale) {
    CreateShape(n, nullptr, {.shape = Shape::Cube, .position = pos, .scale = scale, .color = kWall,
                             .collider = ColliderKind::Box});
  };
  wall("WallLeft", {kLeftX - 0.05f, kHeight / 2, cz}, {0.1f, kHeight, depth + 0.2f});
  wall("WallRight", {kRightX + 0.05f, kHeight / 2, cz}, {0.1f, kHeight, depth + 0.2f});
  wall("WallBack", {0, kHeight / 2, kBackZ + 0.05f}, {width + 0.2f, kHeight, 0.1f});
  // Front wall around the door opening (frame 0.05 wide on each side).
  float fz = kFrontZ - 0.05f;
  float leftEnd = kDoorLeftX - 0.05f, rightStart = kDoorRightX + 0.05f;
  wall("WallFrontLeft", {(kLeftX + leftEnd) / 2, kHeight / 2, fz}, {leftEnd - kLeftX + 0.1f, kHeight, 0.1f});
  wall("WallFrontRight", {(rightStart + kRightX) / 2, kHeight / 2, fz}, {kRightX - rightStart + 0.1f, kHeight, 0.1f});
  wall("WallFrontTop", {(leftEnd + rightStart) / 2, (kDoorTop + 0.05f + kHeight) / 2, fz},
       {rightStart - leftEnd, kHeight - kDoorTop - 0.05f, 0.1f});

  // Skirting boards.
  Box("SkirtingFront", nullptr, {0, 0.05f, kFrontZ + 0.01f}, {width, 0.1f, 0.02f}, kSkirting);
  Box("SkirtingLeft", nullptr, {kLeftX + 0.01f, 0.05f, cz}, {0.02f, 0.1f, depth}, kSkirting);
  Box("SkirtingRight", nullptr, {kRightX - 0.01f, 0.05f, cz}, {0.02f, 0.1f, depth}, kSkirting);
  Box("SkirtingBack", nullptr, {0, 0.05f, kBackZ - 0.01f}, {width, 0.1f, 0.02f}, kSkirting);

  // A window on the left wall with daylight behind it.
  Box("WindowFrame", nullptr, {kLeftX + 0.02f, 1.5f, 0.6f}, {0.04f, 1.0f, 1.3f}, Color::Hex(0xF7F7F7));
  CreateShape("WindowPane", nullptr, {.shape = Shape::Quad, .position = {kLeftX + 0.045f, 1.5f, 0.6f},
                                      .eulerAngles = {0, -90, 0}, .scale = {1.16f, 0.86f, 1},
                                      .color = Color::Hex(0xBFE3FF), .emission = Color::Hex(0x8CC8F2)});
  Box("WindowBar", nullptr, {kLeftX + 0.05f, 1.5f, 0.6f}, {0.02f, 0.86f, 0.04f}, Color::Hex(0xF7F7F7));
  GameObject* daylight = CreateEmpty("WindowLight", nullptr, {kLeftX + 0.8f, 1.7f, 0.6f});
  daylight->AddComponent<Light>([](Light& l) {
    l.type = LightType::Point;
    l.intensity = 0.35f;
    l.range = 3.0f;
    l.color = Color::Hex(0xDCEBFF);
  });
  // A desk and a chair under the window, on the side away from the puzzle.
  const float dx = kLeftX + 0.35f, dz = 0.6f;
  Box("DeskTop", nullptr, {dx, 0.74f, dz}, {0.6f, 0.04f, 1.1f}, kWood);
  for (float ox : {-0.26f, 0.26f})
    for (float oz : {-0.5f, 0.5f}) Box("DeskLeg", nullptr, {dx + ox, 0.36f, dz + oz}, {0.04f, 0.72f, 0.04f}, kWoodDark);
  Box("ChairSeat", nullptr, {dx + 0.55f, 0.45f, dz + 0.1f}, {0.42f, 0.04f, 0.42f}, Color::Hex(0x5C7A99));
  Box("ChairBack", nullptr, {dx + 0.76f, 0.7f, dz + 0.1f}, {0.04f, 0.5f, 0.42f}, Color::Hex(0x5C7A99));
  for (float ox : {-0.19f, 0.19f})
    for (float oz : {-0.19f, 0.19f})
      Box("ChairLeg", nullptr, {dx + 0.55f + ox, 0.22f, dz + 0.1f + oz}, {0.03f, 0.44f, 0.03f}, kWoodDark);
  CreateShape("DeskLamp", nullptr, {.shape = Shape::Cone, .position = {dx - 0.1f, 0.76f, dz - 0.35f},
                                    .scale = {0.18f, 0.25f, 0.18f}, .color = Color::Hex(0xE8D9A8)});
  // A rug under the player's feet.
  CreateShape("Rug", nullptr, {.shape = Shape::Plane, .position = {0, 0.005f, 0.7f}, .scale = {1.8f, 1, 1.3f},
                               .color = Color::Hex(0x7D3B3B)});
}

// The corridor behind the door: lit, so the open door shows the way out.
void BuildCorridor() {
  float x0 = kDoorLeftX - 0.3f, x1 = kDoorRightX + 0.3f, z0 = kFrontZ - 0.1f, z1 = -6.0f;
  float cx = (x0 + x1) / 2, cz = (z0 + z1) / 2, w = x1 - x0, d = z0 - z1;
  Color c = Color::Hex(0xDDE8D0);
  CreateShape("CorridorFloor", nullptr, {.shape = Shape::Plane, .position = {cx, 0, cz}, .scale = {w, 1, d},
                                         .color = Color::Hex(0xB9A27E)});
  CreateShape("CorridorCeiling", nullptr, {.shape = Shape::Plane, .position = {cx, kDoorTop + 0.4f, cz},
                                           .eulerAngles = {180, 0, 0}, .scale = {w, 1, d}, .color = c});
  // Walls reach a little past the ceiling, so no seam shows along its edges.
  float h = kDoorTop + 0.45f;
  Box("CorridorLeft", nullptr, {x0 - 0.05f, h / 2, cz}, {0.1f, h, d}, c);
  Box("CorridorRight", nullptr, {x1 + 0.05f, h / 2, cz}, {0.1f, h, d}, c);
  // A bright end wall draws the eye out, without burning to flat white.
  Box("CorridorEnd", nullptr, {cx, h / 2, z1 - 0.05f}, {w + 0.2f, h, 0.1f}, Color::Hex(0xF2E6C4), {},
      Color::Hex(0x5A5038));
  GameObject* l = CreateEmpty("CorridorLight", nullptr, {cx, 2.1f, cz});
  l->AddComponent<Light>([](Light& li) {
    li.type = LightType::Point;
    li.intensity = 0.7f;
    li.range = 4.0f;
  });
}

struct DoorParts {
  Animator* animator = nullptr;
  Transform* leaf = nullptr;
  DoorOpener* opener = nullptr;
  BoxCollider* keyholeCollider = nullptr;
  GameObject* insertedKey = nullptr;
};

// The key model: a round bow, a blade along the model's +z and two teeth,
// lying in the model's YZ plane; at `scale` 1 a 12 cm key.
void BuildKeyModel(Transform* parent, Quaternion localRotation, float scale = 1.0f) {
  GameObject* m = CreateEmpty("Model", parent);
  m->transform()->SetLocalRotation(localRotation);
  m->transform()->SetLocalScale({scale, scale, scale});
  Box("Bow", m->transform(), {0, 0, -0.03f}, {0.016f, 0.05f, 0.045f}, kGold);
  CreateShape("BowHole", m->transform(), {.shape = Shape::Cylinder, .position = {0, 0, -0.035f},
                                          .eulerAngles = {0, 0, 90}, .scale = {0.018f, 0.018f, 0.018f},
                                          .color = Color::Hex(0x3A2A10)});
  Box("Blade", m->transform(), {0, 0, 0.03f}, {0.008f, 0.012f, 0.075f}, kGold);
  Box("Tooth1", m->transform(), {0, -0.012f, 0.055f}, {0.008f, 0.014f, 0.01f}, kGold);
  Box("Tooth2", m->transform(), {0, -0.012f, 0.035f}, {0.008f, 0.01f, 0.008f}, kGold);
}

DoorParts BuildDoor() {
  DoorParts parts;
  // Frame.
  float fz = kFrontZ + 0.005f;
  Box("DoorFrameLeft", nullptr, {kDoorLeftX - 0.025f, kDoorTop / 2, fz}, {0.07f, kDoorTop + 0.05f, 0.03f}, kWoodDark);
  Box("DoorFrameRight", nullptr, {kDoorRightX + 0.025f, kDoorTop / 2, fz}, {0.07f, kDoorTop + 0.05f, 0.03f},
      kWoodDark);
  Box("DoorFrameTop", nullptr, {(kDoorLeftX + kDoorRightX) / 2, kDoorTop + 0.025f, fz},
      {kDoorRightX - kDoorLeftX + 0.12f, 0.07f, 0.03f}, kWoodDark);

  GameObject* door = CreateEmpty(DOOR, nullptr, {0, 0, 0});
  // The leaf turns about its hinge at the left edge of the opening.
  GameObject* leaf = CreateEmpty(DOOR_LEAF, door->transform(), {kDoorLeftX, 0, kDoorLeafZ});
  float w = kDoorRightX - kDoorLeftX;
  GameObject* panel = Box("DoorPanel", leaf->transform(), {w / 2, kDoorTop / 2, 0}, {w, kDoorTop, kDoorLeafThickness},
                          kDoor);
  // The closed leaf blocks the gaze: the doorway behind it answers only once the door is open.
  panel->AddComponent<BoxCollider>();
  float front = kDoorLeafThickness / 2;  // leaf-local z of the face toward the room
  Box("DoorInsetTop", leaf->transform(), {w / 2, 1.55f, front + 0.004f}, {w - 0.24f, 0.7f, 0.008f},
      Color::Hex(0x9A6C42));
  Box("DoorInsetBottom", leaf->transform(), {w / 2, 0.55f, front + 0.004f}, {w - 0.24f, 0.7f, 0.008f},
      Color::Hex(0x9A6C42));
  // Lever handle below the lock.
  Box("HandleRose", leaf->transform(), {0.83f, 1.05f, front + 0.008f}, {0.05f, 0.09f, 0.016f}, kBrass);
  Box("HandleLever", leaf->transform(), {0.76f, 1.07f, front + 0.04f}, {0.14f, 0.025f, 0.025f}, kBrass);

  // The keyhole: a brass plate with a dark slot at the key's fixed point.
  Vector3 keyhole{0.914f, 1.3f, kDoorLeafZ + front + 0.0025f};
  GameObject* kh = CreateEmpty(KEYHOLE, leaf->transform(), keyhole - Vector3{kDoorLeftX, 0, kDoorLeafZ});
  Box("KeyholePlate", kh->transform(), {0, 0, 0}, {0.08f, 0.16f, 0.005f}, kBrass);
  Box("KeyholeSlotRound", kh->transform(), {0, 0.012f, 0.003f}, {0.016f, 0.016f, 0.003f}, Color::Hex(0x1A1208));
  Box("KeyholeSlot", kh->transform(), {0, -0.008f, 0.003f}, {0.008f, 0.03f, 0.003f}, Color::Hex(0x1A1208));
  parts.keyholeCollider = AddBox(kh, {0, 0, 0.01f}, {0.2f, 0.3f, 0.03f}, false);
  parts.opener = kh->AddComponent<DoorOpener>();

  // The key the player hands to the keyhole: shown only while it goes in.
  GameObject* ik = CreateEmpty(INSERTED_KEY, nullptr, keyhole);
  ik->transform()->SetRotation(Quaternion::Euler(DoorOpener::KEY_EULER));
  // The model's blade points along -z (into the door) whatever the insertion rotation is.
  Quaternion want = Quaternion::LookRotation({0, 0, -1}, {0, 1, 0});
  BuildKeyModel(ik->transform(), Quaternion::Inverse(Quaternion::Euler(DoorOpener::KEY_EULER)) * want);
  ik->SetActive(false);
  parts.insertedKey = ik;

  // The "open" swing: a short pause for the lock, then 95 degrees away from the room.
  auto open = std::make_shared<AnimationClip>("open");
  AnimationCurve swing;
  swing.AddKey(0.0f, 0.0f);
  swing.AddKey(0.5f, 0.0f);
  swing.AddKey(2.7f, 95.0f);
  open->SetCurve(DOOR_LEAF, AnimatedProperty::LocalEulerY, swing);
  auto ctl = std::make_shared<AnimatorController>();
  ctl->AddState("closed", nullptr);
  ctl->AddState("open", open);
  ctl->AddBool("open");
  ctl->AddTransition("closed", "open", {{"open", true}});
  parts.animator = door->AddComponent<Animator>([&](Animator& a) { a.runtimeAnimatorController = ctl; });
  parts.leaf = leaf->transform();
  return parts;
}

struct ShelfParts {
  ShatterMovingScript* shutter = nullptr;
  MoveBook* book = nullptr;
  BoxCollider* bookCollider = nullptr;
  GetKey* key = nullptr;
  BoxCollider* keyCollider = nullptr;
};

ShelfParts BuildShelf() {
  ShelfParts parts;
  // Shelf unit against the right wall, open toward the room (-x).
  const float x0 = 1.95f, x1 = kRightX, z0 = -0.35f, z1 = 1.05f, baseTop = 0.8f, top = 1.95f;
  float cx = (x0 + x1) / 2, cz = (z0 + z1) / 2, w = z1 - z0, d = x1 - x0;
  // The base hides the shutter once it has gone down.
  Box("ShelfBase", nullptr, {cx, baseTop / 2, cz}, {d, baseTop, w + 0.06f}, kWood);
  Box("ShelfSideFront", nullptr, {cx, (baseTop + top) / 2, z0 - 0.015f}, {d, top - baseTop, 0.03f}, kWood);
  Box("ShelfSideBack", nullptr, {cx, (baseTop + top) / 2, z1 + 0.015f}, {d, top - baseTop, 0.03f}, kWood);
  Box("ShelfTop", nullptr, {cx, top + 0.02f, cz}, {d + 0.02f, 0.04f, w + 0.08f}, kWoodDark);
  Box("ShelfBack", nullptr, {x1 - 0.005f, (baseTop + top) / 2, cz}, {0.01f, top - baseTop, w}, Color::Hex(0xC9A97E));
  // Kept behind the shutter's plane (x0 + 0.05).
  Box("ShelfBoard", nullptr, {(x0 + 0.1f + x1) / 2, baseTop + 0.5f, 0.85f}, {x1 - x0 - 0.1f, 0.02f, 0.36f}, kWood);
  // A plant and a small box keep the shelf from looking empty, away from the book.
  CreateShape("PlantPot", nullptr, {.shape = Shape::Cylinder, .position = {2.2f, baseTop + 0.08f, 0.85f},
                                    .scale = {0.14f, 0.16f, 0.14f}, .color = Color::Hex(0xB5573A)});
  CreateShape("Plant", nullptr, {.shape = Shape::Sphere, .position = {2.2f, baseTop + 0.26f, 0.85f},
                                 .scale = {0.22f, 0.22f, 0.22f}, .color = Color::Hex(0x4F8A3A)});
  Box("SmallBox", nullptr, {2.2f, baseTop + 0.58f, 0.85f}, {0.18f, 0.14f, 0.22f}, Color::Hex(0x4A6FA5));

  // The key hangs on a hook behind where the book stands.
  Box("KeyHook", nullptr, {x1 - 0.02f, 1.02f, 0.33f}, {0.03f, 0.012f, 0.012f}, Color::Hex(0x555555));
  GameObject* key = CreateEmpty(KEY, nullptr, {x1 - 0.025f, 0.96f, 0.33f});
  // Bow up at the hook, blade down, flat against the shelf's back.
  // A little larger than life, so it reads at the distance of the shelf.
  BuildKeyModel(key->transform(), Quaternion::LookRotation({0, -1, 0}, {0, 0, 1}), 1.4f);
  parts.keyCollider = AddBox(key, {0, 0, 0}, {0.03f, 0.16f, 0.12f}, false);
  parts.key = key->AddComponent<GetKey>();

  // The book stands face-out in front of the key; it slides along +z.
  GameObject* book = CreateEmpty(BOOK, nullptr, {x1 - 0.085f, baseTop + 0.15f, 0.35f});
  Box("Cover", book->transform(), {0, 0, 0}, {0.04f, 0.3f, 0.21f}, Color::Hex(0xB22A2A));
  Box("Pages", book->transform(), {0.002f, 0, 0.003f}, {0.034f, 0.29f, 0.205f}, Color::Hex(0xF3EBD6));
  Box("CoverFront", book->transform(), {-0.0205f, 0, 0}, {0.002f, 0.3f, 0.21f}, Color::Hex(0xB22A2A));
  Box("TitleBand", book->transform(), {-0.022f, 0.06f, 0}, {0.002f, 0.05f, 0.16f}, Color::Hex(0xE8C24A));
  parts.bookCollider = AddBox(book, {0, 0, 0}, {0.05f, 0.31f, 0.22f}, false);
  parts.book = book->AddComponent<MoveBook>();

  // The shutter: metal slats in front of the shelf opening, lowering into the base.
  float sh = top - baseTop;
  GameObject* shutter = CreateEmpty(SHUTTER, nullptr, {x0 + 0.05f, (baseTop + top) / 2, cz});
  int slats = 10;
  for (int i = 0; i < slats; ++i) {
    float y = -sh / 2 + sh * (i + 0.5f) / slats;
    Box("Slat" + std::to_string(i), shutter->transform(), {0, y, 0}, {0.02f, sh / slats - 0.006f, w - 0.02f},
        i % 2 ? Color::Hex(0x9AA3AD) : Color::Hex(0xB4BCC5));
  }
  Box("SlatGaps", shutter->transform(), {0.004f, 0, 0}, {0.012f, sh, w - 0.03f}, Color::Hex(0x5E6670));
  Box("ShutterHandle", shutter->transform(), {-0.02f, -sh / 2 + 0.06f, 0}, {0.02f, 0.03f, 0.2f},
      Color::Hex(0x5E6670));
  parts.shutter = shutter->AddComponent<ShatterMovingScript>();
  return parts;
}

struct SwitchParts {
  SwitchManager* manager = nullptr;
  ToggleSwitch* toggle = nullptr;
  ToggleSwitchFollower* lamp = nullptr;
};

SwitchParts BuildWallSwitch() {
  SwitchParts parts;
  // On the right wall between the door corner and the shelf, at eye level.
  GameObject* sw = CreateEmpty(WALL_SWITCH, nullptr, {kRightX - 0.01f, 1.3f, -0.85f});
  Box("Plate", sw->transform(), {0, 0, 0}, {0.02f, 0.36f, 0.26f}, Color::Hex(0xFAFAFA));
  Box("PlateRim", sw->transform(), {0.004f, 0, 0}, {0.02f, 0.38f, 0.28f}, Color::Hex(0x8C8C8C));
  GameObject* track = Box("Track", sw->transform(), {-0.015f, -0.02f, 0}, {0.012f, 0.09f, 0.19f}, Color::Hex(0xB0B0B0));
  GameObject* knob = Box("Knob", sw->transform(), {-0.025f, -0.02f, 0.05f}, {0.02f, 0.08f, 0.08f}, Color::white());
  // Seen from the room, off is on the left (+z) and on to the right (-z).
  parts.toggle = sw->AddComponent<ToggleSwitch>([&](ToggleSwitch& t) {
    t.knob = knob->transform();
    t.knobOffPosition = {-0.025f, -0.02f, 0.05f};
    t.knobOnPosition = {-0.025f, -0.02f, -0.05f};
    t.trackRenderer = track->GetComponent<Renderer>();
    t.duration = 0.35f;
    t.ease = Ease::OutBack;
  });
  // OFF / ON marks above the track, read from the room.
  GameObject* marks = CreateWorldCanvas("SwitchMarks", sw->transform(), {-0.012f, 0.1f, 0}, {0, 90, 0}, 0.26f, 0.08f);
  CreateLabel("Off", marks->transform(), "OFF", {-60, 0}, {120, 80}, 56, Color::Hex(0x444444));
  CreateLabel("On", marks->transform(), "ON", {60, 0}, {120, 80}, 56, Color::Hex(0x2E9E4A));
  parts.manager = sw->AddComponent<SwitchManager>();
  AddBox(sw, {-0.02f, 0, 0}, {0.06f, 0.42f, 0.32f}, true);
  WireGaze(parts.manager);

  // A lamp above the switch that follows it; the hint board reads it too.
  GameObject* lamp = CreateShape(SWITCH_LAMP, nullptr, {.shape = Shape::Cylinder, .position = {kRightX - 0.035f, 1.6f, -0.85f},
                                                       .eulerAngles = {0, 0, 90}, .scale = {0.09f, 0.02f, 0.09f},
                                                       .color = Color::Hex(0x3A3A3A), .shader = "Unlit"});
  Box("LampBase", nullptr, {kRightX - 0.01f, 1.6f, -0.85f}, {0.02f, 0.12f, 0.12f}, Color::Hex(0x8C8C8C));
  parts.lamp = lamp->AddComponent<ToggleSwitchFollower>([&](ToggleSwitchFollower& f) {
    f.source = parts.toggle;
    f.indicator = lamp->GetComponent<Renderer>();
  });
  // A cable from the switch up and along the wall to the shutter box.
  Box("CableUp", nullptr, {kRightX - 0.01f, 1.85f, -0.85f}, {0.015f, 0.34f, 0.015f}, Color::Hex(0xDDDDDD));
  Box("CableAlong", nullptr, {kRightX - 0.01f, 2.02f, -0.58f}, {0.015f, 0.015f, 0.55f}, Color::Hex(0xDDDDDD));
  return parts;
}

struct HintParts {
  HintManager_1_1* manager = nullptr;
};

HintParts BuildHintBoard() {
  HintParts parts;
  // On the front wall between the door and the right-hand corner.
  const float cx = 1.70f, cy = 1.45f, z = kFrontZ + 0.02f, w = 1.2f, h = 1.0f;
  Box("HintBoardFrame", nullptr, {cx, cy, z}, {w + 0.06f, h + 0.06f, 0.03f}, kWoodDark);
  Box("HintBoard", nullptr, {cx, cy, z + 0.005f}, {w, h, 0.03f}, kChalkboard);
  GameObject* canvas = CreateWorldCanvas("HintCanvas", nullptr, {cx, cy, z + 0.025f}, {0, 180, 0}, w, h);
  Text* title = CreateLabel("TxtHintTitle", canvas->transform(), "", {0, 390}, {1100, 140}, 100, Color::white());
  Text* hint = CreateLabel(HINT_TEXT, canvas->transform(), "", {0, 60}, {1160, 460}, 92, kChalk);
  hint->lineSpacing = 1.1f;

  // The button is a raised block with its label; the gaze rests on its collider.
  GameObject* btn = Box(HINT_BUTTON, nullptr, {cx, cy - 0.35f, z + 0.035f}, {0.72f, 0.2f, 0.04f},
                        Color::Hex(0xF08A24));
  AddBox(btn, {0, 0, 0}, {1.05f, 1.2f, 1.2f}, true);
  // Its label sits on the button's own face, in front of the block.
  GameObject* btnCanvas = CreateWorldCanvas("HintButtonCanvas", nullptr, {cx, cy - 0.35f, z + 0.035f + 0.022f},
                                            {0, 180, 0}, 0.72f, 0.2f);
  Text* label = CreateLabel("TxtBtnHintDisp", btnCanvas->transform(), "", {0, 0}, {700, 190}, 80, Color::white());
  label->fontStyle = FontStyle::Bold;
  parts.manager = btn->AddComponent<HintManager_1_1>([&](HintManager_1_1& m) {
    m.txtHintTitle = title;
    m.txtHint = hint;
    m.txtBtnHintDisp = label;
  });
  return parts;
}

// Far above the room, where the player waits while the next room loads: a
// dim platform and the loading notice in every direction.
std::vector<Ref<Text>> BuildParkingPlace() {
  const Vector3 c = GotoNextRoom::PARKING_POSITION;
  CreateShape("LoadingPlatform", nullptr, {.shape = Shape::Disc, .position = c + Vector3{0, -1.3f, 0},
                                           .scale = {4, 1, 4}, .color = Color::Hex(0x3A4660)});
  GameObject* l = CreateEmpty("LoadingLight", nullptr, c + Vector3{0, 2, 0});
  l->AddComponent<Light>([](Light& li) {
    li.type = LightType::Point;
    li.intensity = 0.8f;
    li.range = 6;
  });
  std::vector<Ref<Text>> labels;
  // Six canvases around the parked player, so one is ahead whichever way the head turns.
  for (int i = 0; i < 6; ++i) {
    float yaw = 60.0f * static_cast<float>(i);
    Quaternion q = Quaternion::Euler(0, yaw, 0);
    Vector3 pos = c + q * Vector3{0, 0, 2.2f};
    GameObject* cv = CreateWorldCanvas("NowLoadingCanvas" + std::to_string(i), nullptr, pos, {0, yaw, 0}, 1.9f, 0.9f);
    CreatePanel("Back", cv->transform(), {0, 0}, {1900, 900}, Color(0.13f, 0.16f, 0.23f, 0.95f))->raycastTarget = false;
    labels.push_back(CreateLabel("TxtNowLoading", cv->transform(), "", {0, 0}, {1800, 800}, 110, Color::white()));
  }
  return labels;
}

}  // namespace

void BuildFirstRoom() {
  BuildShell();
  BuildCorridor();

  GameObject* soundObj = CreateEmpty(SOUND_MANAGER, nullptr, PLAYER_POSITION);
  soundObj->SetTag(SOUND_MANAGER_TAG);
  soundObj->AddComponent<AudioSource>();
  auto* sound = soundObj->AddComponent<SoundManagerFirstRoom>();
  sound->SetClipsFromBank();

  // The rig's origin is the player's eyes: the keys fly to and from it.
  PlayerRig rig = CreatePlayerRig({.position = PLAYER_POSITION, .yawDeg = PLAYER_YAW, .eyeHeight = 0.0f,
                                   .rayLength = 10.0f, .background = Color::Hex(0x0E1118)});
  rig.player->AddComponent<StrUtil>();

  // The display mode the player chose, the pause menu on the back key, and
  // the fade from black that the exit also fades out with.
  CreateEmpty("CameraVrDefinizer", nullptr)->AddComponent<CameraVrDefinizer>();
  StageCommon common = AddStageCommon();
  BlackFadeInFadeOutScript* fadeScript = common.fade;

  DoorParts door = BuildDoor();
  ShelfParts shelf = BuildShelf();
  SwitchParts sw = BuildWallSwitch();
  HintParts hint = BuildHintBoard();
  std::vector<Ref<Text>> loading = BuildParkingPlace();

  auto* mpc = rig.player->AddComponent<MyPlayerController>([&](MyPlayerController& p) {
    p.bcBook = shelf.bookCollider;
    p.bcDoor = door.keyholeCollider;
    p.bcKey = shelf.keyCollider;
    p.txtsNowLoading = loading;
  });

  // The doorway: an unseen volume in the opening, answering once the door is open.
  GameObject* doorway = CreateEmpty(DOORWAY, nullptr, {(kDoorLeftX + kDoorRightX) / 2, 1.0f, kFrontZ - 0.3f});
  AddBox(doorway, {0, 0, 0}, {kDoorRightX - kDoorLeftX, 2.0f, 0.05f}, false);
  auto* exit = doorway->AddComponent<GotoNextRoom>([&](GotoNextRoom& g) {
    g.mpc = mpc;
    g.soundManager = sound;
    g.gvrReticle = rig.reticle->gameObject();
    g.fadeInFadeOutScript = fadeScript;
  });
  WireGaze(exit);

  sw.manager->sms = shelf.shutter;
  sw.manager->soundManager = sound;
  shelf.shutter->mpc = mpc;
  shelf.shutter->soundManager = sound;
  shelf.book->soundManager = sound;
  WireGaze(shelf.book);
  shelf.key->mpc = mpc;
  shelf.key->soundManager = sound;
  WireGaze(shelf.key);

  DoorOpener* opener = door.opener;
  opener->mpc = mpc;
  opener->soundManager = sound;
  opener->doorAnimator = door.animator;
  opener->nextRoomBoxCollider = doorway->GetComponent<BoxCollider>();
  opener->tobira = door.leaf;
  opener->key = door.insertedKey;
  WireGaze(opener);

  hint.manager->shatterOnOffSwitch = sw.lamp;
  hint.manager->book = shelf.book;
  hint.manager->mpc = mpc;
  hint.manager->doorOpener = opener;
  hint.manager->soundMng = sound;
}

const char* FirstRoom() { return SceneNames::FirstRoom; }
const char* FirstRoomNoGvr() { return SceneNames::FirstRoomNoGvr; }

namespace {
SceneRegistration registrationGvr(SceneNames::FirstRoom, &BuildFirstRoom);
SceneRegistration registrationNoGvr(SceneNames::FirstRoomNoGvr, &BuildFirstRoom);
}  // namespace

}  // namespace mk::first_room
