// The pause menu of every stage: the back key (Escape) opens it; from it the
// player resumes with or without goggles, or leaves for the start scene.
// The game clock keeps running behind it.
#pragma once

#include "platform/engine/Coroutine.h"
#include "platform/engine/Object.h"

namespace mk {

class AdManager;
class GeneralParam;
class Text;

class PauseCanvasManager : public Behaviour {
 public:
  static constexpr const char* WITH_GOGGLE = "Resume WITH VR Goggle";
  static constexpr const char* WITHOUT_GOGGLE = "Resume WITHOUT VR Goggle";
  static constexpr const char* RETURN_TO_START_SCREEN = "Stop game and resutn to Start Screen";
  static constexpr const char* WITH_GOGGLE_JA = "VRゴーグルを使って再開";
  static constexpr const char* WITHOUT_GOGGLE_JA = "VRゴーグルを使わずに再開";
  static constexpr const char* RETURN_TO_START_SCREEN_JA = "ゲームを中断してスタート画面に戻る";

  /// The panel, inactive until the back key is pressed.
  GameObject* pauseCanvas = nullptr;
  Text* btnTxtWithVrGoggle = nullptr;
  Text* btnTxtWithoutVrGoggle = nullptr;
  Text* btnTxtReturnToStartScreen = nullptr;
  /// Found at start; absent when the room was started on its own.
  Ref<GeneralParam> generalParam;
  /// The object tagged "MainCamera".
  Ref<Transform> mainCamera;
  Ref<AdManager> adMng;

  void Start() override;
  void Update() override;

  void ResumeWithVrGoggle();
  void ResumeWithoutVrGoggle();
  void ReturnToStartScreen();

  /// Times the panel switched the display to 2D (tests, diagnostics).
  int switchesTo2D() const { return switchesTo2D_; }

 private:
  /// The XR layer loads no device, then one frame passes.
  Coroutine SwitchTo2DSequence();
  /// Draws through the two eye cameras (goggles) or the main camera alone,
  /// as the room's camera set-up does at start.
  void SetStereoView(bool stereo);
  int switchesTo2D_ = 0;
};

}  // namespace mk
