// Abstract gaze pointer: how its ray is built and the callbacks the
// raycaster gives it.
#pragma once

#include "platform/engine/Object.h"
#include "platform/engine/Rendering.h"

namespace mk {

enum class RaycastMode { Camera = 0, Direct = 1, Hybrid = 2 };

struct PointerRay {
  Ray ray;
  float distanceFromStart = 0;
  float distance = 0;
};

/// What the raycaster hands the pointer: the hit object and, as its world
/// position, that object's origin.
struct RaycastResult {
  GameObject* gameObject = nullptr;
  Vector3 worldPosition;
};

class MyBasePointer : public Behaviour {
 public:
  RaycastMode raycastMode = RaycastMode::Hybrid;
  /// Camera for camera-based rays; none means the camera tagged "MainCamera".
  Ref<Camera> overridePointerCamera;
  bool ShouldUseExitRadiusForRaycast = false;

  virtual Transform* PointerTransform() const { return transform(); }
  virtual Vector3 MaxPointerEndPoint();
  virtual bool IsAvailable() const;
  virtual float CameraRayIntersectionDistance() const { return MaxPointerDistance(); }
  virtual float MaxPointerDistance() const = 0;
  virtual void OnPointerEnter(const RaycastResult& raycastResult, bool isInteractive) = 0;
  virtual void OnPointerHover(const RaycastResult& raycastResultResult, bool isInteractive) = 0;
  virtual void OnPointerExit(GameObject* previousObject) = 0;
  virtual void OnPointerClickDown() = 0;
  virtual void OnPointerClickUp() = 0;
  virtual void GetPointerRadius(float& enterRadius, float& exitRadius) const = 0;

  /// overridePointerCamera if set, else the main camera.
  Camera* PointerCamera() const;
  float CurrentPointerRadius() const;

  static PointerRay CalculateRay(MyBasePointer* pointer, RaycastMode mode);
  static PointerRay CalculateHybridRay(MyBasePointer* pointer, RaycastMode hybridMode);
  PointerRay GetRayForDistance(float distance);
  Vector3 GetPointAlongPointer(float distance);

 protected:
  void Start() override {}
};

}  // namespace mk
