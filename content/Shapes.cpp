/*
 * Turns plain descriptions into ready game objects: primitives for the rooms, and canvases,
 * labels, panels and buttons for the interface. Primitives and world canvases start in
 * CreateEmpty, which sets the local pose, and then gain components; labels, panels and buttons
 * start from GameObject::Create and get their rect from AddRect. The setup lambdas capture
 * parameters and locals by reference, so they count on AddComponent running them before it
 * returns.
 */
#include "content/Shapes.h"

#include "content/Meshes.h"

namespace mk::content {

std::shared_ptr<Material> MakeMaterial(Color color, const std::string& shader, Color emission,
                                       std::shared_ptr<Texture2D> texture) {
  auto m = std::make_shared<Material>(shader);
  m->SetColor("_Color", color);
  m->SetColor("_EmissionColor", emission);
  if (texture) m->SetTexture("_MainTex", std::move(texture));
  return m;
}

// Shapes built from segments or rings sit in function-local statics, made at first use. Later
// calls return the same pointer, so a change to such a mesh reaches every object that holds it.
std::shared_ptr<Mesh> MeshFor(Shape s) {
  switch (s) {
    case Shape::Cube: return CubeMesh();
    case Shape::Quad: return QuadMesh();
    case Shape::Plane: return PlaneMesh();
    case Shape::Cylinder: { static auto m = CylinderMesh(); return m; }
    case Shape::Sphere: { static auto m = SphereMesh(); return m; }
    case Shape::Disc: { static auto m = DiscMesh(); return m; }
    case Shape::Ring: { static auto m = RingMesh(); return m; }
    case Shape::Cone: { static auto m = ConeMesh(); return m; }
  }
  return CubeMesh();
}

GameObject* CreateEmpty(const std::string& name, Transform* parent, Vector3 pos, Vector3 euler) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(pos);
  go->transform()->SetLocalRotation(Quaternion::Euler(euler));
  return go;
}

GameObject* CreateShape(const std::string& name, Transform* parent, const ShapeDesc& d) {
  GameObject* go = CreateEmpty(name, parent, d.position, d.eulerAngles);
  go->transform()->SetLocalScale(d.scale);
  if (!d.tag.empty()) go->SetTag(d.tag);
  go->AddComponent<MeshFilter>([&](MeshFilter& f) { f.mesh = MeshFor(d.shape); });
  go->AddComponent<MeshRenderer>(
      [&](MeshRenderer& r) { r.material = MakeMaterial(d.color, d.shader, d.emission, d.texture); });
  Collider* c = nullptr;
  switch (d.collider) {
    case ColliderKind::None: break;
    case ColliderKind::Box:
      c = go->AddComponent<BoxCollider>([&](BoxCollider& b) {
        // The box is thinned along the axis a flat shape faces: Z for a quad, Y for a plane, disc
        // or ring. It gets 0.02 rather than 0 so that it still has volume. Other shapes keep the
        // BoxCollider's own default size.
        if (d.shape == Shape::Quad) b.size = {1, 1, 0.02f};
        if (d.shape == Shape::Plane || d.shape == Shape::Disc || d.shape == Shape::Ring) b.size = {1, 0.02f, 1};
      });
      break;
    case ColliderKind::Sphere: c = go->AddComponent<SphereCollider>(); break;
    case ColliderKind::Mesh: c = go->AddComponent<MeshCollider>(); break;
  }
  // With ColliderKind::None c is still null, so colliderEnabled has no effect.
  if (c) c->SetEnabled(d.colliderEnabled);
  return go;
}

GameObject* CreateWorldCanvas(const std::string& name, Transform* parent, Vector3 pos, Vector3 euler, float w,
                              float h) {
  GameObject* go = CreateEmpty(name, parent, pos, euler);
  // Cancels the factor 1000 in sizeDelta below: w = 2 gives 2000 canvas units, and 2000 x 0.001 is
  // 2 metres. Change both together.
  go->transform()->SetLocalScale({0.001f, 0.001f, 0.001f});
  go->AddComponent<Canvas>([](Canvas& c) { c.renderMode = RenderMode::WorldSpace; });
  go->AddComponent<RectTransform>([&](RectTransform& r) { r.sizeDelta = {w * 1000.0f, h * 1000.0f}; });
  return go;
}

GameObject* CreateScreenCanvas(const std::string& name, int sortingOrder) {
  GameObject* go = GameObject::Create(name);
  go->AddComponent<Canvas>([&](Canvas& c) {
    c.renderMode = RenderMode::ScreenSpaceOverlay;
    c.sortingOrder = sortingOrder;
  });
  go->AddComponent<RectTransform>();
  return go;
}

static RectTransform* AddRect(GameObject* go, Vector2 pos, Vector2 size) {
  return go->AddComponent<RectTransform>([&](RectTransform& r) {
    r.anchoredPosition = pos;
    r.sizeDelta = size;
  });
}

Text* CreateLabel(const std::string& name, Transform* parent, const std::string& text, Vector2 pos, Vector2 size,
                  int fontSize, Color color, TextAnchor alignment) {
  GameObject* go = GameObject::Create(name, parent);
  AddRect(go, pos, size);
  return go->AddComponent<Text>([&](Text& t) {
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.alignment = alignment;
  });
}

Image* CreatePanel(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, Color color) {
  GameObject* go = GameObject::Create(name, parent);
  AddRect(go, pos, size);
  return go->AddComponent<Image>([&](Image& i) { i.color = color; });
}

Button* CreateButton(const std::string& name, Transform* parent, const std::string& label, Vector2 pos, Vector2 size,
                     Color color, Color textColor, int fontSize) {
  GameObject* go = GameObject::Create(name, parent);
  AddRect(go, pos, size);
  // The image comes first because the button needs its pointer as targetGraphic.
  Image* img = go->AddComponent<Image>([&](Image& i) { i.color = color; });
  Button* b = go->AddComponent<Button>([&](Button& btn) { btn.targetGraphic = img; });
  Text* t = CreateLabel("Text", go->transform(), label, {0, 0}, size, fontSize, textColor);
  // Relies on the RectTransform that CreateLabel put on the child through AddRect.
  t->GetComponent<RectTransform>()->Stretch();
  return b;
}

}  // namespace mk::content
