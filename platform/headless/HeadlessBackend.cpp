/*
 * Stands in for a real display: it hands out a fixed time step, feeds head poses to the gyroscope
 * and XR settings, and notes what a frame would have shown. NewFrame counts frames against the
 * limit, and Render builds a fresh record from the world that replaces the last one.
 */
#include "platform/headless/HeadlessBackend.h"

#include "platform/engine/Device.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/Time.h"
#include "platform/engine/UI.h"
#include "platform/engine/World.h"

namespace mk {

bool HeadlessBackend::Init() {
  Screen::SetSize(1280, 720);
  return true;
}

bool HeadlessBackend::NewFrame(float& dt) {
  Input::BeginFrame();
  dt = dt_;
  ++frames_;
  // With a limit of 3 the first three calls return true and the fourth false.
  return frameLimit <= 0 || frames_ <= frameLimit;
}

void HeadlessBackend::SetHeadRotation(Quaternion q) {
  Gyroscope::SetAttitudeForView(q);
  XRSettings::SetHeadRotation(q);
}

// Pitch is positive upwards for callers, so it is negated for the rotation about x.
void HeadlessBackend::SetHeadYawPitch(float yaw, float pitch) { SetHeadRotation(Quaternion::Euler(-pitch, yaw, 0)); }

void HeadlessBackend::Render() {
  FrameRecord r;
  r.frame = Time::frameCount();
  auto cams = Camera::allCameras();
  r.cameras = static_cast<int>(cams.size());
  bool left = false, right = false;
  for (Camera* c : cams) {
    if (c->stereoTargetEye == StereoTargetEye::Left) left = true;
    if (c->stereoTargetEye == StereoTargetEye::Right) right = true;
  }
  r.stereo = (left && right) || (XRSettings::enabled() && !cams.empty());
  // Without a camera no object is recorded, but texts are still collected below.
  if (!cams.empty()) {
    for (auto* mr : World::Current().FindObjectsOfType<MeshRenderer>()) {
      if (!mr->isVisible()) continue;
      auto* mf = mr->GetComponent<MeshFilter>();
      if (!mf || !mf->mesh) continue;
      r.drawnObjects.push_back(mr->name());
      if (mr->material->shader == "Reticle") r.reticleDrawn = true;
    }
  }
  for (auto* t : World::Current().FindObjectsOfType<Text>())
    if (t->isActiveAndEnabled() && !t->text.empty()) r.texts.push_back(t->text);
  last_ = std::move(r);
}

}  // namespace mk
