// Colliders, rigid bodies and the raycast.
#pragma once

#include <memory>

#include "platform/engine/Object.h"

namespace mk {

class Mesh;

/// Base of every collider; only enabled colliders of active objects are hit.
class Collider : public Component {
 public:
  ~Collider() override;
  /// Distance along a world ray to this collider (ray.direction normalised).
  virtual bool RaycastLocal(const Ray& worldRay, float maxDistance, float& distance, Vector3& normal) const = 0;
  /// World-space bounding box.
  virtual Bounds bounds() const = 0;
  bool isTrigger = false;
};

/// Box of `size` around `center`, in the object's local space.
class BoxCollider : public Collider {
 public:
  Vector3 center;
  Vector3 size{1, 1, 1};
  bool RaycastLocal(const Ray& r, float maxDistance, float& d, Vector3& n) const override;
  Bounds bounds() const override;
};

/// Sphere of `radius` around `center`; the radius scales with the largest axis.
class SphereCollider : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;
  bool RaycastLocal(const Ray& r, float maxDistance, float& d, Vector3& n) const override;
  Bounds bounds() const override;
};

/// Triangles of a mesh (its own, or the object's MeshFilter mesh when null).
class MeshCollider : public Collider {
 public:
  std::shared_ptr<Mesh> sharedMesh;
  bool RaycastLocal(const Ray& r, float maxDistance, float& d, Vector3& n) const override;
  Bounds bounds() const override;

 private:
  const Mesh* EffectiveMesh() const;
};

/// Velocity integrated by the engine each frame (no collision response).
class Rigidbody : public Component {
 public:
  Vector3 velocity;
  Vector3 angularVelocity;  ///< degrees per second about each axis
  bool useGravity = true;
  bool isKinematic = false;
  float mass = 1.0f;
};

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Transform* transform() const { return collider ? collider->transform() : nullptr; }
  GameObject* gameObject() const { return collider ? collider->gameObject() : nullptr; }
};

namespace Physics {
/// Layer that the raycast skips ("Ignore Raycast").
inline constexpr int IgnoreRaycastLayer = 2;
inline constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
/// Gravity applied to rigid bodies, m/s^2.
Vector3 gravity();
/// Nearest hit among enabled colliders of active objects; false for a zero
/// or non-finite direction, or a non-positive distance.
bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = INFINITY,
             int layerMask = DefaultRaycastLayers, bool hitTriggers = true);
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = INFINITY, int layerMask = DefaultRaycastLayers);
/// Engine use: integrates rigid bodies.
void Step(float dt);
}  // namespace Physics

}  // namespace mk
