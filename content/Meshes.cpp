/*
 * Builds the basic shapes as vertex, normal, uv and index lists, with triangles wound clockwise as
 * seen from their front. The cube, quad and plane are made once and every caller gets the same
 * mesh, so a change made through one pointer shows everywhere; the shapes that take parameters are
 * built anew on each call. All are 1 across and centred on the origin, except that the cone stands
 * on y = 0 with its tip at y = 1. Each builder fills the lists first and hands the mesh to Finish
 * last.
 */
#include "content/Meshes.h"

#include <cmath>

namespace mk::content {

namespace {
constexpr float kPi = 3.14159265358979f;

// Adds a quad with corners a, b, c, d in clockwise order seen from its front.
void AddQuad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
  // Taken before the corners are added, so the indices point at this quad's own four vertices. The
  // cube's second face has base 4 and gets triangles 4, 5, 6 and 4, 6, 7.
  int base = static_cast<int>(m.vertices.size());
  m.vertices.insert(m.vertices.end(), {a, b, c, d});
  m.normals.insert(m.normals.end(), {n, n, n, n});
  m.uv.insert(m.uv.end(), {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}});
  m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m, const char* name) {
  m->name = name;
  // The bounds come from the vertices, so this must run after the last one is added.
  m->RecalculateBounds();
  return m;
}
}  // namespace

std::shared_ptr<Mesh> CubeMesh() {
  // Initialised on the first call only, and thread-safe as a local static; the pointer held here
  // keeps the mesh alive.
  static std::shared_ptr<Mesh> cached = [] {
    auto m = std::make_shared<Mesh>();
    float h = 0.5f;
    // -Z face (front, seen from -Z): bottom-left, top-left, top-right, bottom-right.
    AddQuad(*m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
    // Corners are repeated for each face rather than shared, since each face needs its own normal:
    // 24 vertices in all.
    AddQuad(*m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
    AddQuad(*m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
    AddQuad(*m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
    AddQuad(*m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
    AddQuad(*m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
    return Finish(m, "Cube");
  }();
  return cached;
}

std::shared_ptr<Mesh> QuadMesh() {
  static std::shared_ptr<Mesh> cached = [] {
    auto m = std::make_shared<Mesh>();
    float h = 0.5f;
    // One side only: the triangles face -Z, and there are none for the back.
    AddQuad(*m, {-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}, {0, 0, -1});
    return Finish(m, "Quad");
  }();
  return cached;
}

std::shared_ptr<Mesh> PlaneMesh() {
  static std::shared_ptr<Mesh> cached = [] {
    auto m = std::make_shared<Mesh>();
    float h = 0.5f;
    AddQuad(*m, {-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, {0, 1, 0});
    return Finish(m, "Plane");
  }();
  return cached;
}

std::shared_ptr<Mesh> CylinderMesh(int seg) {
  auto m = std::make_shared<Mesh>();
  float r = 0.5f, h = 0.5f;
  for (int i = 0; i < seg; ++i) {
    // Angle 0 points along +Z and grows towards +X. With seg = 4 the first side runs from (0, 0,
    // 0.5) to (0.5, 0, 0).
    float a0 = 2 * kPi * i / seg, a1 = 2 * kPi * (i + 1) / seg;
    Vector3 p0{r * std::sin(a0), 0, r * std::cos(a0)}, p1{r * std::sin(a1), 0, r * std::cos(a1)};
    // One normal per side, taken at the middle angle, so the sides shade as flat facets.
    Vector3 n = Vector3{std::sin((a0 + a1) / 2), 0, std::cos((a0 + a1) / 2)};
    // Side, seen from outside: bottom p1, top p1, top p0, bottom p0 is clockwise.
    AddQuad(*m, p1 + Vector3{0, -h, 0}, p1 + Vector3{0, h, 0}, p0 + Vector3{0, h, 0}, p0 + Vector3{0, -h, 0}, n);
    int base = static_cast<int>(m->vertices.size());
    m->vertices.insert(m->vertices.end(), {Vector3{0, h, 0}, p0 + Vector3{0, h, 0}, p1 + Vector3{0, h, 0}});
    m->normals.insert(m->normals.end(), 3, Vector3{0, 1, 0});
    m->uv.insert(m->uv.end(), {Vector2{0.5f, 0.5f}, Vector2{0, 0}, Vector2{1, 0}});
    m->triangles.insert(m->triangles.end(), {base, base + 1, base + 2});
    // Taken again because the top cap's three vertices have moved the end of the list. The bottom
    // cap swaps p0 and p1 so that it faces down.
    base = static_cast<int>(m->vertices.size());
    m->vertices.insert(m->vertices.end(), {Vector3{0, -h, 0}, p1 + Vector3{0, -h, 0}, p0 + Vector3{0, -h, 0}});
    m->normals.insert(m->normals.end(), 3, Vector3{0, -1, 0});
    m->uv.insert(m->uv.end(), {Vector2{0.5f, 0.5f}, Vector2{0, 0}, Vector2{1, 0}});
    m->triangles.insert(m->triangles.end(), {base, base + 1, base + 2});
  }
  return Finish(m, "Cylinder");
}

std::shared_ptr<Mesh> SphereMesh(int rings, int seg) {
  auto m = std::make_shared<Mesh>();
  for (int y = 0; y <= rings; ++y) {
    float v = static_cast<float>(y) / rings;
    float th = v * kPi;
    // Runs to seg inclusive: the last column repeats the first one's positions with u = 1, so the
    // texture does not run backwards across the seam.
    for (int x = 0; x <= seg; ++x) {
      float u = static_cast<float>(x) / seg;
      float ph = u * 2 * kPi;
      Vector3 n{std::sin(th) * std::sin(ph), std::cos(th), std::sin(th) * std::cos(ph)};
      // n has length 1, so it serves as the normal and, halved, as the point on a sphere of radius
      // 0.5.
      m->vertices.push_back(n * 0.5f);
      m->normals.push_back(n);
      m->uv.push_back({u, 1 - v});
    }
  }
  for (int y = 0; y < rings; ++y)
    for (int x = 0; x < seg; ++x) {
      // b is the vertex right below a, one row of seg + 1 further on. With seg = 8, y = 1, x = 2,
      // a is 11 and b is 20, giving 11, 12, 21 and 11, 21, 20. At the poles one of the two
      // triangles has no area.
      int a = y * (seg + 1) + x, b = a + seg + 1;
      m->triangles.insert(m->triangles.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
  return Finish(m, "Sphere");
}

std::shared_ptr<Mesh> DiscMesh(int seg) {
  auto m = std::make_shared<Mesh>();
  m->vertices.push_back({0, 0, 0});
  m->normals.push_back({0, 1, 0});
  m->uv.push_back({0.5f, 0.5f});
  for (int i = 0; i <= seg; ++i) {
    float a = 2 * kPi * i / seg;
    m->vertices.push_back({0.5f * std::sin(a), 0, 0.5f * std::cos(a)});
    m->normals.push_back({0, 1, 0});
    m->uv.push_back({0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
  }
  // Vertex 0 is the centre and the rim starts at 1. The last triangle uses seg + 1, the repeated
  // first rim point, which closes the disc.
  for (int i = 1; i <= seg; ++i) m->triangles.insert(m->triangles.end(), {0, i, i + 1});
  return Finish(m, "Disc");
}

std::shared_ptr<Mesh> RingMesh(float inner, int seg) {
  auto m = std::make_shared<Mesh>();
  for (int i = 0; i <= seg; ++i) {
    float a = 2 * kPi * i / seg;
    Vector3 d{std::sin(a), 0, std::cos(a)};
    // `inner` is a fraction of the outer radius: 0.8 puts the hole's edge at 0.4. Inner points get
    // even indices and outer points odd ones, which the triangles below rely on.
    m->vertices.push_back(d * (0.5f * inner));
    m->vertices.push_back(d * 0.5f);
    m->normals.insert(m->normals.end(), 2, Vector3{0, 1, 0});
    m->uv.push_back({static_cast<float>(i) / seg, 0});
    m->uv.push_back({static_cast<float>(i) / seg, 1});
  }
  for (int i = 0; i < seg; ++i) {
    int a = 2 * i;
    m->triangles.insert(m->triangles.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
  return Finish(m, "Ring");
}

std::shared_ptr<Mesh> ConeMesh(int seg) {
  auto m = std::make_shared<Mesh>();
  for (int i = 0; i < seg; ++i) {
    float a0 = 2 * kPi * i / seg, a1 = 2 * kPi * (i + 1) / seg;
    Vector3 p0{0.5f * std::sin(a0), 0, 0.5f * std::cos(a0)}, p1{0.5f * std::sin(a1), 0, 0.5f * std::cos(a1)};
    Vector3 apex{0, 1, 0};
    int base = static_cast<int>(m->vertices.size());
    // The order of the cross product makes the normal point outwards and up; swapping the operands
    // would turn it into the cone.
    Vector3 n = Vector3::Cross(apex - p1, p0 - p1).normalized();
    m->vertices.insert(m->vertices.end(), {p1, apex, p0});
    m->normals.insert(m->normals.end(), 3, n);
    m->uv.insert(m->uv.end(), {Vector2{0, 0}, Vector2{0.5f, 1}, Vector2{1, 0}});
    m->triangles.insert(m->triangles.end(), {base, base + 1, base + 2});
    base = static_cast<int>(m->vertices.size());
    m->vertices.insert(m->vertices.end(), {Vector3{0, 0, 0}, p1, p0});
    m->normals.insert(m->normals.end(), 3, Vector3{0, -1, 0});
    m->uv.insert(m->uv.end(), {Vector2{0.5f, 0.5f}, Vector2{0, 0}, Vector2{1, 0}});
    m->triangles.insert(m->triangles.end(), {base, base + 1, base + 2});
  }
  return Finish(m, "Cone");
}

}  // namespace mk::content
