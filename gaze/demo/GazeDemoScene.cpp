// "gaze_demo": a few cubes to look at. The red-bordered pair on the left and
// the right activate after 1.5 s, the tall one in the middle after 3 s; the
// grey block has no trigger and only shows the small reticle.
#include "content/Shapes.h"
#include "gaze/PlayerRig.h"
#include "gaze/demo/GazeDemoCubes.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/World.h"

namespace mk {
namespace {

// How often the cube below has been activated, on a small sign above it.
void AddCountLabel(GameObject* cube, Vector3 position, float yaw) {
  GameObject* sign = content::CreateWorldCanvas(cube->name() + "Sign", nullptr, position, {0, yaw, 0}, 0.4f, 0.16f);
  content::CreateLabel(cube->name() + "Count", sign->transform(), "0", {0, 0}, {400, 160}, 120,
                       Color::Hex(0x323232));
}

void BuildGazeDemo() {
  using namespace content;
  RenderSettings::ambientLight = Color(0.45f, 0.45f, 0.5f, 1);
  GameObject* sun = CreateEmpty("Directional Light", nullptr, {0, 5, 0}, {50, -30, 0});
  sun->AddComponent<Light>([](Light& l) { l.intensity = 0.9f; });

  CreatePlayerRig({.position = {0, 0, 0}, .eyeHeight = 1.3f});

  // A closed room, so turning the head never looks out into the void.
  CreateShape("Floor", nullptr, {.shape = Shape::Plane, .position = {0, 0, 0}, .scale = {12, 1, 12},
                                 .color = Color::Hex(0x6B5B4B)});
  CreateShape("BackWall", nullptr, {.shape = Shape::Cube, .position = {0, 2, 6}, .scale = {12, 4, 0.2f},
                                    .color = Color::Hex(0xD9D2C5)});
  CreateShape("FrontWall", nullptr, {.shape = Shape::Cube, .position = {0, 2, -6}, .scale = {12, 4, 0.2f},
                                     .color = Color::Hex(0xD9D2C5)});
  for (float side : {-1.0f, 1.0f}) {
    CreateShape(side < 0 ? "LeftWall" : "RightWall", nullptr,
                {.shape = Shape::Cube, .position = {6 * side, 2, 0}, .scale = {0.2f, 4, 12},
                 .color = Color::Hex(0xC9C1B3)});
  }
  CreateShape("Ceiling", nullptr, {.shape = Shape::Cube, .position = {0, 4.1f, 0}, .scale = {12, 0.2f, 12},
                                   .color = Color::Hex(0xEDEAE4)});

  GameObject* a = CreateShape("CubeLeft", nullptr, {.shape = Shape::Cube, .position = {-1.2f, 1.3f, 3},
                                                    .eulerAngles = {0, 20, 0}, .scale = {0.6f, 0.6f, 0.6f},
                                                    .collider = ColliderKind::Box});
  a->AddComponent<GazeDemoCube2nd>()->WireEventTrigger();
  AddCountLabel(a, {-1.2f, 1.8f, 3}, 20);

  GameObject* b = CreateShape("CubeCenter", nullptr, {.shape = Shape::Cube, .position = {0, 1.3f, 3.5f},
                                                      .scale = {0.5f, 1.0f, 0.5f}, .collider = ColliderKind::Box});
  b->AddComponent<GazeDemoCubeGeneral>([](GazeDemoCubeGeneral& g) { g.settingGazeWaitTime = 3; });
  AddCountLabel(b, {0, 2.0f, 3.5f}, 0);

  GameObject* c = CreateShape("CubeRight", nullptr, {.shape = Shape::Cube, .position = {1.2f, 1.3f, 3},
                                                     .eulerAngles = {0, -20, 0}, .scale = {0.6f, 0.6f, 0.6f},
                                                     .collider = ColliderKind::Box});
  c->AddComponent<GazeDemoCubeGeneral>();
  AddCountLabel(c, {1.2f, 1.8f, 3}, -20);

  CreateShape("PlainBlock", nullptr, {.shape = Shape::Cube, .position = {0, 0.3f, 3}, .scale = {1.5f, 0.6f, 0.6f},
                                      .color = Color::Hex(0x7A7F85), .collider = ColliderKind::Box});
}

SceneRegistration registration("gaze_demo", &BuildGazeDemo);

}  // namespace
}  // namespace mk
