/*
 * Builds the rays of a gaze pointer: straight from its transform, from the camera, or as a hybrid
 * of both. GetRayForDistance chooses the ray for a distance, and GetPointAlongPointer turns it
 * into a world point. In hybrid mode a direct segment runs to CameraRayIntersectionDistance and a
 * camera segment continues from its end.
 */
#include "gaze/MyBasePointer.h"

#include <stdexcept>
#include <string>

#include "platform/engine/Debug.h"

namespace mk {

// The mode as the error text names it: its name, or its number when it is none.
static std::string ModeText(RaycastMode m) {
  switch (m) {
    case RaycastMode::Camera: return "Camera";
    case RaycastMode::Direct: return "Direct";
    case RaycastMode::Hybrid: return "Hybrid";
  }
  return std::to_string(static_cast<int>(m));
}

bool MyBasePointer::IsAvailable() const {
  Transform* t = PointerTransform();
  return t && enabled() && t->gameObject()->activeInHierarchy();
}

Camera* MyBasePointer::PointerCamera() const {
  if (overridePointerCamera) return overridePointerCamera.get();
  return Camera::main();
}

float MyBasePointer::CurrentPointerRadius() const {
  float enter = 0, exit = 0;
  GetPointerRadius(enter, exit);
  return ShouldUseExitRadiusForRaycast ? exit : enter;
}

// An unavailable pointer gives a default PointerRay with distance 0; a missing camera leaves the
// ray default too, but distance is already set by then. Hybrid is not accepted here and throws, so
// callers must first resolve it to Direct or Camera.
PointerRay MyBasePointer::CalculateRay(MyBasePointer* pointer, RaycastMode mode) {
  PointerRay result;
  if (!pointer || !pointer->IsAvailable()) {
    Debug::LogError("Cannot calculate ray when the pointer isn't available.");
    return result;
  }
  Transform* pt = pointer->PointerTransform();
  if (!pt) {
    Debug::LogError("Cannot calculate ray when pointerTransform is null.");
    return result;
  }
  result.distance = pointer->MaxPointerDistance();
  switch (mode) {
    case RaycastMode::Camera: {
      Camera* cam = pointer->PointerCamera();
      if (!cam) {
        Debug::LogError(
            "Cannot calculate ray because pointer.PointerCamera is null.To fix this, either tag a Camera as "
            "\"MainCamera\" or set overridePointerCamera.");
        return result;
      }
      // The camera ray is aimed at the point on the pointer's forward axis at the intersection
      // distance, so both rays meet there.
      Vector3 p = pt->position() + pt->forward() * pointer->CameraRayIntersectionDistance();
      Vector3 camPos = cam->transform()->position();
      Vector3 dir = (p - camPos).normalized();
      result.ray = Ray(camPos + dir * cam->nearClipPlane, dir);
      break;
    }
    case RaycastMode::Direct:
      result.ray = Ray(pt->position(), pt->forward());
      break;
    default:
      throw std::invalid_argument("Invalid RaycastMode " + ModeText(mode) + " passed into CalculateRay.");
  }
  return result;
}

PointerRay MyBasePointer::CalculateHybridRay(MyBasePointer* pointer, RaycastMode hybridMode) {
  PointerRay r;
  switch (hybridMode) {
    case RaycastMode::Direct:
      r = CalculateRay(pointer, hybridMode);
      r.distance = pointer ? pointer->CameraRayIntersectionDistance() : 0;
      break;
    case RaycastMode::Camera: {
      r = CalculateRay(pointer, hybridMode);
      PointerRay direct = CalculateHybridRay(pointer, RaycastMode::Direct);
      r.ray.origin = direct.ray.GetPoint(direct.distance);
      r.distanceFromStart = direct.distance;
      // Only the rest of the reach is left for this segment: a maximum of 20 with an intersection
      // at 2.5 gives distanceFromStart 2.5 and distance 17.5.
      r.distance = (pointer ? pointer->MaxPointerDistance() : 0) - r.distanceFromStart;
      break;
    }
    default:
      throw std::invalid_argument("Invalid RaycastMode " + ModeText(hybridMode) + " passed into CalculateHybridRay.");
  }
  return r;
}

PointerRay MyBasePointer::GetRayForDistance(float distance) {
  if (raycastMode == RaycastMode::Hybrid) {
    // A distance equal to the intersection takes the camera segment, whose origin is that very
    // point.
    return distance < CameraRayIntersectionDistance() ? CalculateHybridRay(this, RaycastMode::Direct)
                                                      : CalculateHybridRay(this, RaycastMode::Camera);
  }
  return CalculateRay(this, raycastMode);
}

Vector3 MyBasePointer::GetPointAlongPointer(float distance) {
  PointerRay r = GetRayForDistance(distance);
  // Distances count from the pointer, but a hybrid camera segment starts further out, so its
  // offset comes off first: 10 with an offset of 2.5 lies 7.5 along the segment.
  return r.ray.GetPoint(distance - r.distanceFromStart);
}

Vector3 MyBasePointer::MaxPointerEndPoint() {
  if (!PointerTransform()) return Vector3::zero();
  return GetPointAlongPointer(MaxPointerDistance());
}

}  // namespace mk
