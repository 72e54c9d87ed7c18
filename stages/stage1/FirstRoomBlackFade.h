// The black fade of the first room: fades in from black when the room opens
// and to black when the player leaves, on a material's "_Color" alpha.
#pragma once

#include "platform/engine/Object.h"

namespace mk {

class Renderer;

class FirstRoomBlackFade : public Behaviour {
 public:
  enum class ST { FADE_IN = 0, WAIT = 1, FADE_OUT = 2 };
  ST state = ST::FADE_IN;
  /// Set once the fade to black has reached full black.
  bool fadeOutDoneFlg = false;
  /// Alpha change per second.
  static constexpr float SPEED = 0.5f;

  void StartFadeOut() { state = ST::FADE_OUT; }
  float alpha() const { return alpha_; }

  void Start() override;
  void Update() override;

 private:
  void Apply();
  Renderer* renderer_ = nullptr;
  float alpha_ = 1.0f;
};

}  // namespace mk
