// Congratulation texts that fade in or out, and end panels that rise into view.
#pragma once

#include "platform/engine/Object.h"

namespace mk {

class Image;
class Text;

/// A congratulation text on a background; StartFadeOut fades both away
/// (the text four times as fast) and then deactivates its object.
class CongratsFadeOut : public Behaviour {
 public:
  Image* bgImg = nullptr;
  Text* congratsTxt = nullptr;
  bool fadeOutFlg = false;
  void Start() override;
  void Update() override;
  void StartFadeOut();
};

/// Extra stage 3's congratulation: hidden until StartDisp, fades in over
/// 3 seconds; StartErase fades it out over 3 seconds and hides it.
class CongratsManagerExtra3 : public Behaviour {
 public:
  enum class ST { WAIT = 0, DISP = 1, ERASE = 2 };
  ST state = ST::WAIT;
  void Start() override;
  void Update() override;
  void StartDisp();
  void StartErase();

 private:
  Text* Txt();
  Text* txt_ = nullptr;
};

/// Extra stage 1's congratulation: StartErase fades the text over 3 seconds
/// while the end panel rises from y = -4 to y = 3 at 4 units per second.
class CongratsEraserExtra1 : public Behaviour {
 public:
  static constexpr float PANEL_START_Y = -4.0f;
  static constexpr float PANEL_END_Y = 3.0f;
  static constexpr float PANEL_SPEED = 4.0f;
  GameObject* endPanel = nullptr;
  bool isErasing = false;
  bool isMovingEndPanel = false;
  /// The end panel has arrived.
  bool endMovingFlg = false;
  void Start() override;
  void Update() override;
  void StartErase();

 private:
  Text* txt_ = nullptr;
};

/// Extra stage 3's end panel: hidden at y = -3.2 until StartAppear, then
/// rises at 4 units per second to y = 3.
class EndPanelAppearExtra3 : public Behaviour {
 public:
  enum class ST { WAIT = 0, APPEAR = 1, END = 2 };
  static constexpr float START_Y = -3.2f;
  static constexpr float END_Y = 3.0f;
  static constexpr float SPEED = 4.0f;
  ST state = ST::WAIT;
  void Start() override;
  void Update() override;
  void StartAppear();
};

}  // namespace mk
