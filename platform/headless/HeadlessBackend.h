// Backend without window or sound card: a fixed frame step and a record of
// what would have been drawn. Tests and `--headless` use it.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"

namespace mk {

/// What one frame would have shown.
struct FrameRecord {
  long frame = 0;
  std::vector<std::string> drawnObjects;  ///< names of visible mesh renderers
  std::vector<std::string> texts;         ///< texts of active labels
  int cameras = 0;                        ///< enabled cameras that would draw
  bool stereo = false;                    ///< two eye views side by side
  bool reticleDrawn = false;              ///< a "Reticle" material was drawn
};

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(float fixedDt = 1.0f / 60.0f) : dt_(fixedDt) {}
  bool Init() override;
  void Shutdown() override {}
  bool NewFrame(float& dt) override;
  void Render() override;
  const char* name() const override { return "headless"; }

  /// Head orientation for the coming frames: fed to the gyroscope (as a phone
  /// held sideways would report it) and to the XR layer.
  void SetHeadRotation(Quaternion q);
  /// Yaw then pitch in degrees (pitch up positive).
  void SetHeadYawPitch(float yawDeg, float pitchDeg);
  float fixedDt() const { return dt_; }
  void SetFixedDt(float dt) { dt_ = dt; }
  const FrameRecord& lastFrame() const { return last_; }
  /// Stop after this many frames (0 = never).
  long frameLimit = 0;

 private:
  float dt_;
  long frames_ = 0;
  FrameRecord last_;
};

}  // namespace mk
