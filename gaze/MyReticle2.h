// The reticle: a ring in the centre of view that grows on interactive
// objects and fills like a clock hand over their wait time.
#pragma once

#include <memory>

#include "core/Util.h"
#include "gaze/MyBasePointer.h"

namespace mk {

class MyReticle2 : public MyBasePointer {
 public:
  static constexpr float RETICLE_MIN_INNER_ANGLE = 0.0f;
  static constexpr float RETICLE_MIN_OUTER_ANGLE = 0.5f;
  static constexpr float RETICLE_GROWTH_ANGLE = 1.5f;
  static constexpr float RETICLE_DISTANCE_MIN = 0.45f;

  /// Seconds for the ring to fill; 0 on the object means the default.
  float reticleProgressTimeSpan = 0;
  float maxReticleDistance = 10.0f;
  int reticleSegments = 40;
  float reticleGrowthSpeed = 8.0f;
  int reticleSortingOrder = 32767;

  void SetMaterialComp(Material* m) { materialComp_ = m; }
  float ReticleInnerAngle() const { return innerAngle_; }
  float ReticleOuterAngle() const { return outerAngle_; }
  float ReticleDistanceInMeters() const { return distance_; }
  float ReticleInnerDiameter() const { return innerDiameter_; }
  float ReticleOuterDiameter() const { return outerDiameter_; }
  /// π = empty, -π = full.
  float progressReticle() const { return progress_; }
  float originalReticleProgressTimeSpan() const { return original_; }

  void UpdateReticleProgressTimeSpan(float ts) { reticleProgressTimeSpan = ts; }
  void ResetReticleProgressTimeSpan() { reticleProgressTimeSpan = original_; }
  void UpdateDiameters();

  float MaxPointerDistance() const override { return maxReticleDistance; }
  void OnPointerEnter(const RaycastResult& raycastResult, bool isInteractive) override;
  void OnPointerHover(const RaycastResult& raycastResultResult, bool isInteractive) override;
  void OnPointerExit(GameObject* previousObject) override;
  void OnPointerClickDown() override {}
  void OnPointerClickUp() override {}
  void GetPointerRadius(float& enterRadius, float& exitRadius) const override;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void SetPointerTarget(Vector3 target, bool interactive);
  Material* materialComp_ = nullptr;
  float original_ = 0;
  float progress_ = Mathf::PI;
  float innerAngle_ = 0, outerAngle_ = 0.5f;
  float distance_ = 0;
  float innerDiameter_ = 0, outerDiameter_ = 0;
};

/// A marker behaviour on the reticle object; it has no state.
class MyReticle : public Behaviour {};

}  // namespace mk
