/*
 * Draws the gaze reticle as a ring whose size, distance and fill follow what the gaze rests on.
 * Awake settles the fill time, and Start builds a unit ring mesh and picks up the material. The
 * pointer callbacks then set target angles, distance and progress. UpdateDiameters, run from
 * Update, eases the diameters towards those angles and hands the values to the shader, so a
 * callback's change shows at the next UpdateDiameters.
 */
#include "gaze/MyReticle2.h"

#include <cmath>

#include "gaze/GazeCatcher2nd.h"
#include "gaze/GazeCatcherGeneral.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

namespace mk {

void MyReticle2::Awake() {
  innerAngle_ = RETICLE_MIN_INNER_ANGLE;
  outerAngle_ = RETICLE_MIN_OUTER_ANGLE;
  if (reticleProgressTimeSpan == 0) reticleProgressTimeSpan = Util::BASE_RETICLE_PROGRESS_TIME;
  // Saved after the default has replaced 0, so a later reset restores the default and not 0.
  original_ = reticleProgressTimeSpan;
}

void MyReticle2::Start() {
  auto* renderer = GetComponent<Renderer>();
  if (renderer) {
    renderer->sortingOrder = reticleSortingOrder;
    materialComp_ = renderer->GetMaterial();
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "ReticleRing";
  int segs = reticleSegments;
  mesh->vertices.resize(static_cast<size_t>(2 * (segs + 1)));
  // Runs up to segs inclusive: the last pair repeats the first pair's position to close the ring,
  // so 40 segments give 82 vertices. The two vertices of a pair share x and y and differ only in
  // z, 0 or 1, which tells the two rims apart.
  for (int i = 0; i <= segs; ++i) {
    float th = static_cast<float>(i) / static_cast<float>(segs) * 2.0f * Mathf::PI;
    float s = std::sin(th), c = std::cos(th);
    mesh->vertices[static_cast<size_t>(2 * i)] = {s, c, 0};
    mesh->vertices[static_cast<size_t>(2 * i + 1)] = {s, c, 1};
  }
  // Two triangles per segment: with 40 segments, 240 of the 246 indices are filled below. The last
  // six stay 0 and form triangles without area.
  mesh->triangles.assign(static_cast<size_t>(6 * (segs + 1)), 0);
  for (int j = 0; j < segs; ++j) {
    int n = 2 * j;
    size_t k = static_cast<size_t>(6 * j);
    int v[6] = {n + 1, n, n + 2, n + 1, n + 2, n + 3};
    for (int q = 0; q < 6; ++q) mesh->triangles[k + static_cast<size_t>(q)] = v[q];
  }
  mesh->RecalculateBounds();
  gameObject()->AddComponent<MeshFilter>([&](MeshFilter& f) { f.mesh = mesh; });
}

void MyReticle2::Update() { UpdateDiameters(); }

void MyReticle2::GetPointerRadius(float& enterRadius, float& exitRadius) const {
  float minInner = RETICLE_MIN_INNER_ANGLE * Mathf::Deg2Rad;
  float maxInner = (RETICLE_MIN_INNER_ANGLE + RETICLE_GROWTH_ANGLE) * Mathf::Deg2Rad;
  enterRadius = 2.0f * std::tan(minInner);
  exitRadius = 2.0f * std::tan(maxInner);
}

void MyReticle2::OnPointerEnter(const RaycastResult& result, bool isInteractive) {
  if (result.gameObject) {
    // If the object carries both catchers, the general one wins because it is read last. The span
    // must be set before SetPointerTarget, which already advances the fill by one frame.
    if (auto* g2 = result.gameObject->GetComponent<GazeCatcher2nd>(); g2 && g2->settingGazeWaitTime > 0)
      reticleProgressTimeSpan = g2->settingGazeWaitTime;
    if (auto* gg = result.gameObject->GetComponent<GazeCatcherGeneral>(); gg && gg->settingGazeWaitTime > 0)
      reticleProgressTimeSpan = gg->settingGazeWaitTime;
  }
  SetPointerTarget(result.worldPosition, isInteractive);
}

void MyReticle2::OnPointerHover(const RaycastResult& result, bool isInteractive) {
  SetPointerTarget(result.worldPosition, isInteractive);
}

void MyReticle2::SetPointerTarget(Vector3 target, bool interactive) {
  Transform* t = PointerTransform();
  if (!t) {
    Debug::LogWarning("Cannot operate on a null pointer transform");
    return;
  }
  Vector3 local = t->InverseTransformPoint(target);
  // Only the depth along the pointer's own z axis counts; a point behind the pointer gives the
  // 0.45 m minimum.
  distance_ = Mathf::Clamp(local.z, RETICLE_DISTANCE_MIN, maxReticleDistance);
  if (interactive) {
    innerAngle_ = RETICLE_MIN_INNER_ANGLE + RETICLE_GROWTH_ANGLE;
    outerAngle_ = RETICLE_MIN_OUTER_ANGLE + RETICLE_GROWTH_ANGLE;
    float span = reticleProgressTimeSpan > 0 ? reticleProgressTimeSpan : Util::BASE_RETICLE_PROGRESS_TIME;
    // A full sweep is 2π, from π down to -π, so a span of 3 s takes off about 2.09 per second.
    // Each call removes one frame's share, so calling this twice in a frame would fill the ring
    // too fast. A non-interactive target leaves the progress as it is; OnPointerExit empties it.
    progress_ -= Time::deltaTime() * 2.0f * Mathf::PI / span;
    if (progress_ < -Mathf::PI) progress_ = -Mathf::PI;
  } else {
    innerAngle_ = RETICLE_MIN_INNER_ANGLE;
    outerAngle_ = RETICLE_MIN_OUTER_ANGLE;
  }
}

void MyReticle2::OnPointerExit(GameObject* previous) {
  innerAngle_ = RETICLE_MIN_INNER_ANGLE;
  outerAngle_ = RETICLE_MIN_OUTER_ANGLE;
  distance_ = maxReticleDistance;
  progress_ = Mathf::PI;
  if (previous) {
    auto* g2 = previous->GetComponent<GazeCatcher2nd>();
    auto* gg = previous->GetComponent<GazeCatcherGeneral>();
    if ((g2 && g2->settingGazeWaitTime > 0) || (gg && gg->settingGazeWaitTime > 0))
      reticleProgressTimeSpan = original_;
  }
}

void MyReticle2::UpdateDiameters() {
  distance_ = Mathf::Clamp(distance_, RETICLE_DISTANCE_MIN, maxReticleDistance);
  if (innerAngle_ < RETICLE_MIN_INNER_ANGLE) innerAngle_ = RETICLE_MIN_INNER_ANGLE;
  if (outerAngle_ < RETICLE_MIN_OUTER_ANGLE) outerAngle_ = RETICLE_MIN_OUTER_ANGLE;
  // Diameter at 1 m for the given full angle: 0.5 degrees gives about 0.0087 and the grown 2
  // degrees about 0.035. Multiplying by distance_ below keeps the apparent size the same at any
  // distance.
  float innerTarget = 2.0f * std::tan(innerAngle_ * Mathf::Deg2Rad / 2.0f);
  float outerTarget = 2.0f * std::tan(outerAngle_ * Mathf::Deg2Rad / 2.0f);
  float k = Time::deltaTime() * reticleGrowthSpeed;
  innerDiameter_ = Mathf::Lerp(innerDiameter_, innerTarget, k);
  outerDiameter_ = Mathf::Lerp(outerDiameter_, outerTarget, k);
  if (materialComp_) {
    materialComp_->SetFloat("_InnerDiameter", innerDiameter_ * distance_);
    materialComp_->SetFloat("_OuterDiameter", outerDiameter_ * distance_);
    materialComp_->SetFloat("_DistanceInMeters", distance_);
    materialComp_->SetFloat("_ProgressReticle", progress_);
  }
}

MK_REGISTER_TYPE(MyReticle2);
MK_REGISTER_TYPE(MyReticle);

}  // namespace mk
