// One-way fades from black that remove themselves when clear.
#pragma once

#include "platform/engine/Object.h"

namespace mk {

class Image;
class Material;

/// A black UI image that fades out at 0.5 per second, then deactivates its object.
class BlackFadeIn : public Behaviour {
 public:
  static constexpr float FADE_SPEED = 0.5f;
  void Start() override;
  void Update() override;

 private:
  Image* img_ = nullptr;
};

/// A black quad (renderer) that fades out at 0.5 per second, then deactivates its object.
class BlackEraser : public Behaviour {
 public:
  static constexpr float FADE_SPEED = 0.5f;
  bool isErasing = true;
  void Start() override;
  void Update() override;

 protected:
  /// What happens once clear.
  virtual void OnErased();
  Material* mat_ = nullptr;
};

/// As BlackEraser, but the quad stays and only its mesh collider (which held
/// the gaze off the room while black) is disabled.
class BlackEraserStege2Goal : public BlackEraser {
 protected:
  void OnErased() override;
};

}  // namespace mk
