// The stage-selection panel: one button per room of the three main stages.
// Picking a room hands it to the display-mode choice of the start scene.
#pragma once

#include <string>

#include "platform/engine/Object.h"

namespace mk {

class AdManager;
class Button;
class GeneralParam;
class Image;
class SelectIdouModeManager;
class StartScript;
class StrUtil;
class Text;

class SelectStageCanvasManager : public Behaviour {
 public:
  Ref<GameObject> canvasStart;  ///< the title panel
  Ref<StartScript> startScript;
  Ref<Text> textNowLoading;
  Ref<Image> imageCenterLine;
  Ref<Button> btn_1_1, btn_1_2, btn_2_1, btn_2_2, btn_3_1, btn_3_2;
  Ref<SelectIdouModeManager> selectIdouModeManager;

  /// First-opening set-up, then the switch from the title to this panel.
  void OpenSelectStageCanvas();
  void CloseSelectStageCanvas();
  /// Picks `gameSceneName` and shows the display-mode choice.
  void StartGameScene(const std::string& gameSceneName);
  void Start1_1();
  void Start1_2();
  void Start2_1();
  void Start2_2();
  void Start3_1();
  void Start3_2();
  /// The goggles-choice test room, picked without a click.
  void StartTest();
  /// Loads `startLevelScene` in goggles mode straight away (no panel change).
  void StartVrScene(const std::string& startLevelScene);

 private:
  void InitParams();
  Ref<StrUtil> strUtil;
  Ref<GeneralParam> generalParam;
  Ref<AdManager> adMng;
};

}  // namespace mk
