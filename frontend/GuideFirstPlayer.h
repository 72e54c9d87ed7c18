// Shows a new player where to press next: the title's Start button and the
// next uncleared room's button on the stage selection pulse in colour and
// size (and, before the first room is cleared, the two display-mode buttons).
#pragma once

#include "platform/engine/Object.h"

namespace mk {

class Image;
class Text;

class GuideFirstPlayer : public Behaviour {
 public:
  /// The next room to play, chosen once at start from the clear flags.
  enum class ST { STAGE_1_1 = 0, STAGE_1_2 = 1, STAGE_2_1 = 2, STAGE_2_2 = 3, STAGE_3_1 = 4, STAGE_3_2 = 5, ALL_CLEARED = 6 };

  /// The four colours of the pulse: button image between 1 and 2, label between 1 and 2.
  struct ColorInfo {
    Color imgColor1, imgColor2, txtColor1, txtColor2;
  };

  Ref<Image> btnImgStart;
  Ref<Text> btnTxtStart;
  Ref<Image> btnImg1_1, btnImg1_2, btnImg2_1, btnImg2_2, btnImg3_1, btnImg3_2;
  Ref<Text> btnTxt1_1, btnTxt1_2, btnTxt2_1, btnTxt2_2, btnTxt3_1, btnTxt3_2;
  Ref<Image> btnImgWithVrGoggle, btnImgWithoutVrGoggle;
  Ref<Text> btnTxtWithVrGoggle, btnTxtWithoutVrGoggle;

  void Start() override;
  void Update() override;

  ST stateValue() const { return state; }
  const ColorInfo& colorInfoValue() const { return colorInfo; }
  Image* stageButtonImage() const { return stageBtnImg.get(); }
  Text* stageButtonText() const { return stageBtnTxt.get(); }

  /// The next room from the clear flags (the first test that holds).
  static ST NextRoomFromFlags();
  /// The pulse colours of the stage the room `st` belongs to.
  static ColorInfo ColorsFor(ST st);

 private:
  ST state = ST::STAGE_1_1;
  Ref<Image> stageBtnImg;
  Ref<Text> stageBtnTxt;
  ColorInfo colorInfo;
  /// Game-clock time from which the pulse runs.
  float guideStartTime = 0;
  /// Frames since the last pulse step: the pulse is computed every third frame.
  int passCnt = 0;
};

}  // namespace mk
