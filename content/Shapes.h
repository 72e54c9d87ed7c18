// Scene-building helpers: a shaped, coloured object in one call, the way a
// level designer drops a primitive into a room.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Physics.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/UI.h"

namespace mk::content {

enum class Shape { Cube, Quad, Plane, Cylinder, Sphere, Disc, Ring, Cone };
enum class ColliderKind { None, Box, Sphere, Mesh };

/// Description of a primitive object; every field has a sensible default.
struct ShapeDesc {
  Shape shape = Shape::Cube;
  Vector3 position;          ///< local to the parent, metres
  Vector3 eulerAngles;       ///< local, degrees
  Vector3 scale{1, 1, 1};    ///< metres along each axis for a unit shape
  Color color = Color::white();
  Color emission = Color::black();
  std::string shader = "Standard";
  ColliderKind collider = ColliderKind::None;
  bool colliderEnabled = true;
  std::string tag;
  std::shared_ptr<Texture2D> texture;
};

/// A material of one colour (and optional emission / texture).
std::shared_ptr<Material> MakeMaterial(Color color, const std::string& shader = "Standard",
                                       Color emission = Color::black(), std::shared_ptr<Texture2D> texture = nullptr);
/// The mesh of a shape.
std::shared_ptr<Mesh> MeshFor(Shape shape);
/// Creates a primitive object under `parent` (null = scene root).
GameObject* CreateShape(const std::string& name, Transform* parent, const ShapeDesc& desc);
/// A plain empty object at a local position.
GameObject* CreateEmpty(const std::string& name, Transform* parent, Vector3 localPosition = {},
                        Vector3 localEuler = {});

/// A world-space canvas `widthM` x `heightM` metres at 1000 canvas units per metre,
/// facing the viewer along +Z of its parent (its text reads from the -Z side).
GameObject* CreateWorldCanvas(const std::string& name, Transform* parent, Vector3 localPosition, Vector3 localEuler,
                              float widthM, float heightM);
/// A screen-space canvas that scales a 1280 x 720 layout to the screen.
GameObject* CreateScreenCanvas(const std::string& name, int sortingOrder = 0);
/// A label on a canvas (rect in canvas units around `anchoredPosition`).
Text* CreateLabel(const std::string& name, Transform* canvasOrParent, const std::string& text, Vector2 anchoredPosition,
                  Vector2 size, int fontSize = 40, Color color = Color::white(),
                  TextAnchor alignment = TextAnchor::MiddleCenter);
/// A filled rectangle on a canvas.
Image* CreatePanel(const std::string& name, Transform* canvasOrParent, Vector2 anchoredPosition, Vector2 size,
                   Color color);
/// A button with a label child named "Text".
Button* CreateButton(const std::string& name, Transform* canvasOrParent, const std::string& label,
                     Vector2 anchoredPosition, Vector2 size, Color color = Color::Hex(0xF2F2F2),
                     Color textColor = Color::Hex(0x323232), int fontSize = 36);

}  // namespace mk::content
