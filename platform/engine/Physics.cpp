/*
 * Casts rays against box, sphere and mesh colliders and moves rigid bodies by their velocities.
 * Physics::Raycast sends one world ray to RaycastLocal of every collider that passes the enabled,
 * trigger and layer filters, with the nearest distance so far as the limit. Boxes and meshes take
 * the ray into local space and share SlabTest, as the full answer or as a quick reject; spheres
 * are solved in world space. Step writes straight to the transforms and consults no collider.
 */
#include "platform/engine/Physics.h"

#include <cmath>

#include "platform/engine/Rendering.h"
#include "platform/engine/World.h"

namespace mk {

Collider::~Collider() = default;

namespace {
// Transforms a world ray into the collider's local space; the local distance
// along the unnormalised local direction equals the world distance.
struct LocalRay {
  Vector3 o, d;
};
LocalRay ToLocal(const Transform* t, const Ray& r) {
  Matrix4x4 inv = t->worldToLocalMatrix();
  // Normalising the direction here would break distances. With an object scale of 2, a unit
  // direction becomes 0.5 long and a face 4 away becomes 2 away, so t is still 4.
  return {inv.MultiplyPoint3x4(r.origin), inv.MultiplyVector(r.direction)};
}

// Clips the ray against three pairs of planes, keeping the latest entry and the earliest exit;
// entry past exit is a miss. From (0,0,-5) along +z, a unit box at the origin gives 4.5 and 5.5 on
// z, so tHit is 4.5, axis 2 and sign -1.
bool SlabTest(Vector3 o, Vector3 d, Vector3 mn, Vector3 mx, float& tHit, int& axis, float& sign) {
  float tmin = -INFINITY, tmax = INFINITY;
  axis = -1;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair never crosses it, so it only has to start between the planes;
    // this also avoids dividing by zero.
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < mn[i] || o[i] > mx[i]) return false;
      continue;
    }
    float t1 = (mn[i] - o[i]) / d[i], t2 = (mx[i] - o[i]) / d[i];
    float s = -1.0f;
    if (t1 > t2) { std::swap(t1, t2); s = 1.0f; }
    if (t1 > tmin) { tmin = t1; axis = i; sign = s; }
    tmax = std::fmin(tmax, t2);
    if (tmin > tmax) return false;
  }
  if (tmax < 0) return false;
  // A negative entry with a non-negative exit means the origin is inside, which counts as a hit at
  // distance 0.
  tHit = tmin < 0 ? 0.0f : tmin;
  return true;
}
}  // namespace

bool BoxCollider::RaycastLocal(const Ray& r, float maxDistance, float& dist, Vector3& normal) const {
  LocalRay lr = ToLocal(transform(), r);
  Vector3 half = size * 0.5f;
  int axis;
  float sign = 1;
  float t;
  if (!SlabTest(lr.o, lr.d, center - half, center + half, t, axis, sign)) return false;
  if (t > maxDistance) return false;
  dist = t;
  Vector3 n;
  if (axis >= 0) n[axis] = sign;
  normal = transform()->TransformDirection(n);
  return true;
}

Bounds BoxCollider::bounds() const {
  const Matrix4x4& m = transform()->localToWorldMatrix();
  Bounds b(m.MultiplyPoint3x4(center), Vector3::zero());
  Vector3 h = size * 0.5f;
  // Bits 0, 1 and 2 of i pick the sign of x, y and z, so i = 5 is the corner (+x, -y, +z). All
  // eight are needed because rotation can make any corner the extreme one.
  for (int i = 0; i < 8; ++i)
    b.Encapsulate(m.MultiplyPoint3x4(center + Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z}));
  return b;
}

bool SphereCollider::RaycastLocal(const Ray& r, float maxDistance, float& dist, Vector3& normal) const {
  Vector3 s = transform()->lossyScale();
  // The shape stays a sphere under uneven scale: (1, -3, 2) with radius 0.5 gives 1.5.
  float rad = radius * std::fmax(std::fabs(s.x), std::fmax(std::fabs(s.y), std::fabs(s.z)));
  Vector3 c = transform()->TransformPoint(center);
  Vector3 oc = r.origin - c;
  float b = Vector3::Dot(oc, r.direction);
  float cc = oc.sqrMagnitude() - rad * rad;
  // Outside and heading away. Without this exit the negative root would be clamped to 0 below and
  // reported as a hit.
  if (cc > 0 && b > 0) return false;
  // Relies on a unit direction. From 5 units away with radius 0.5, b = -5 and cc = 24.75, so disc
  // = 0.25 and t = 5 - 0.5 = 4.5.
  float disc = b * b - cc;
  if (disc < 0) return false;
  float t = -b - std::sqrt(disc);
  if (t < 0) t = 0;  // origin inside the sphere
  if (t > maxDistance) return false;
  dist = t;
  normal = (r.GetPoint(t) - c).normalized();
  return true;
}

Bounds SphereCollider::bounds() const {
  Vector3 s = transform()->lossyScale();
  float rad = radius * std::fmax(std::fabs(s.x), std::fmax(std::fabs(s.y), std::fabs(s.z)));
  return Bounds(transform()->TransformPoint(center), Vector3::one() * (2 * rad));
}

// Returns a borrowed pointer, which may be null even when a MeshFilter exists.
const Mesh* MeshCollider::EffectiveMesh() const {
  if (sharedMesh) return sharedMesh.get();
  if (auto* mf = GetComponent<MeshFilter>()) return mf->mesh.get();
  return nullptr;
}

bool MeshCollider::RaycastLocal(const Ray& r, float maxDistance, float& dist, Vector3& normal) const {
  const Mesh* mesh = EffectiveMesh();
  if (!mesh) return false;
  LocalRay lr = ToLocal(transform(), r);
  float tb;
  int ax;
  float sg;
  // The mesh bounds must cover the vertices: with a stale box, rays are rejected before a triangle
  // is tried.
  if (!SlabTest(lr.o, lr.d, mesh->bounds.min(), mesh->bounds.max(), tb, ax, sg) || tb > maxDistance) return false;
  bool hit = false;
  float best = maxDistance;
  Vector3 bestN;
  const auto& v = mesh->vertices;
  const auto& idx = mesh->triangles;
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    size_t i0 = static_cast<size_t>(idx[i]), i1 = static_cast<size_t>(idx[i + 1]), i2 = static_cast<size_t>(idx[i + 2]);
    // A negative index turns huge in the cast, so this check covers both ends of the range.
    if (i0 >= v.size() || i1 >= v.size() || i2 >= v.size()) continue;
    // Moller-Trumbore, both faces.
    Vector3 e1 = v[i1] - v[i0], e2 = v[i2] - v[i0];
    Vector3 p = Vector3::Cross(lr.d, e2);
    float det = Vector3::Dot(e1, p);
    // The ray runs parallel to the triangle, or the triangle has no area.
    if (std::fabs(det) < 1e-12f) continue;
    float inv = 1.0f / det;
    Vector3 s = lr.o - v[i0];
    float u = Vector3::Dot(s, p) * inv;
    if (u < 0 || u > 1) continue;
    Vector3 q = Vector3::Cross(s, e1);
    float w = Vector3::Dot(lr.d, q) * inv;
    if (w < 0 || u + w > 1) continue;
    float t = Vector3::Dot(e2, q) * inv;
    // best starts at maxDistance, so a hit exactly at the limit counts.
    if (t >= 0 && t <= best) {
      best = t;
      bestN = Vector3::Cross(e1, e2);
      hit = true;
    }
  }
  if (!hit) return false;
  dist = best;
  normal = transform()->TransformDirection(bestN).normalized();
  return true;
}

Bounds MeshCollider::bounds() const {
  const Mesh* mesh = EffectiveMesh();
  if (!mesh) return Bounds(transform()->position(), Vector3::zero());
  const Matrix4x4& m = transform()->localToWorldMatrix();
  Vector3 c = mesh->bounds.center, h = mesh->bounds.extents;
  Bounds b(m.MultiplyPoint3x4(c), Vector3::zero());
  for (int i = 0; i < 8; ++i)
    b.Encapsulate(m.MultiplyPoint3x4(c + Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z}));
  return b;
}

namespace Physics {

Vector3 gravity() { return {0, -9.81f, 0}; }

bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers) {
  if (!std::isfinite(direction.x) || !std::isfinite(direction.y) || !std::isfinite(direction.z)) return false;
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;
  // Written as a negation so that a NaN distance is refused too.
  if (direction.sqrMagnitude() < 1e-12f || !(maxDistance > 0)) return false;
  Ray ray(origin, direction);
  float best = maxDistance;
  bool found = false;
  for (Collider* c : World::Current().colliders()) {
    if (!c->isActiveAndEnabled()) continue;
    if (!hitTriggers && c->isTrigger) continue;
    if (!((1 << c->gameObject()->layer()) & layerMask)) continue;
    float d;
    Vector3 n;
    // Ties keep the earlier collider, and hit is left untouched when nothing is found.
    if (c->RaycastLocal(ray, best, d, n) && (!found || d < best)) {
      best = d;
      found = true;
      hit.collider = c;
      hit.distance = d;
      hit.normal = n;
      hit.point = ray.GetPoint(d);
    }
  }
  return found;
}

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, true);
}

void Step(float dt) {
  if (dt <= 0) return;
  for (Rigidbody* rb : World::Current().rigidbodies()) {
    if (rb->isKinematic || !rb->isActiveAndEnabled()) continue;
    // Velocity changes before position, so the new speed already moves the body this step: from
    // rest with dt 0.02, y speed becomes -0.1962 and y moves by -0.003924.
    if (rb->useGravity) rb->velocity += gravity() * dt;
    Transform* t = rb->transform();
    t->SetPosition(t->position() + rb->velocity * dt);
    if (rb->angularVelocity.sqrMagnitude() > 0) t->Rotate(rb->angularVelocity * dt, false);
  }
}

}  // namespace Physics
}  // namespace mk
