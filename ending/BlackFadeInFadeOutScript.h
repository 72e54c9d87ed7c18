// The black quad in front of the camera that opens every room from black and
// fades it to black again when the room is left. Room exits call
// StartFadeOut() and wait for fadeOutDoneFlg.
#pragma once

#include "platform/engine/Object.h"

namespace mk {

class Material;

class BlackFadeInFadeOutScript : public Behaviour {
 public:
  enum class ST { FADE_IN = 0, WAIT = 1, FADE_OUT = 2 };
  /// Alpha change per second of both fades.
  static constexpr float FADE_SPEED = 0.5f;

  ST state = ST::FADE_IN;
  /// The fade to black has reached full black.
  bool fadeOutDoneFlg = false;

  void Start() override;
  void Update() override;
  /// Fades to black from the present alpha.
  void StartFadeOut();

  /// The current alpha (0 clear, 1 black).
  float alpha() const;

 private:
  Material* mat_ = nullptr;
};

}  // namespace mk
