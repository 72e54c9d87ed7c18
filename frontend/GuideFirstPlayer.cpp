/*
 * Pulses the buttons a new player should press next. Start picks the first uncleared room and from
 * it the matching button and colours; Update then mixes colours and a scale from the game clock
 * and writes them to the buttons. The choice is made once, so a clear flag that changes later has
 * no effect until Start runs again.
 */
#include "frontend/GuideFirstPlayer.h"

#include <cmath>

#include "core/DataManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/UI.h"

namespace mk {

MK_REGISTER_TYPE(GuideFirstPlayer);

namespace {
Color Bytes(int r, int g, int b) { return Color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f); }
// The weight t belongs to the first colour: 1 gives c1, 0 gives c2, and 0.25 a quarter of c1 with
// three quarters of c2.
Color Mix(Color c1, Color c2, float t) { return c1 * t + c2 * (1.0f - t); }
}  // namespace

// The order of the tests decides: with 1-1 and 2-1 cleared but not 1-2, the answer is STAGE_1_2.
GuideFirstPlayer::ST GuideFirstPlayer::NextRoomFromFlags() {
  if (!DataManager::GetHasCleared_1_1()) return ST::STAGE_1_1;
  if (!DataManager::GetHasCleared()) return ST::STAGE_1_2;
  if (!DataManager::GetHasCleared_2_1()) return ST::STAGE_2_1;
  if (!DataManager::GetHasCleared_2_2()) return ST::STAGE_2_2;
  if (!DataManager::GetHasClearedStage(3, 1)) return ST::STAGE_3_1;
  if (!DataManager::GetHasClearedStage(3, 2)) return ST::STAGE_3_2;
  return ST::ALL_CLEARED;
}

GuideFirstPlayer::ColorInfo GuideFirstPlayer::ColorsFor(ST st) {
  const Color black(0, 0, 0, 1);
  const Color grey(0.5f, 0.5f, 0.5f, 1);
  switch (st) {
    case ST::STAGE_1_1:
    case ST::STAGE_1_2:
      return {Color(1, 1, 1, 1), grey, black, Color(1, 235 / 255.0f, 4 / 255.0f, 1)};
    case ST::STAGE_2_1:
    case ST::STAGE_2_2:
      return {Bytes(200, 255, 200), Bytes(180, 170, 160), black, Color(0, 1, 0, 1)};
    case ST::STAGE_3_1:
    case ST::STAGE_3_2:
      return {Bytes(200, 200, 255), grey, black, Color(0, 0, 1, 1)};
    case ST::ALL_CLEARED:
      break;
  }
  return {};
}

void GuideFirstPlayer::Start() {
  guideStartTime = Time::time() + 1.0f;
  state = NextRoomFromFlags();
  switch (state) {
    case ST::STAGE_1_1: stageBtnImg = btnImg1_1; stageBtnTxt = btnTxt1_1; break;
    case ST::STAGE_1_2: stageBtnImg = btnImg1_2; stageBtnTxt = btnTxt1_2; break;
    case ST::STAGE_2_1: stageBtnImg = btnImg2_1; stageBtnTxt = btnTxt2_1; break;
    case ST::STAGE_2_2: stageBtnImg = btnImg2_2; stageBtnTxt = btnTxt2_2; break;
    case ST::STAGE_3_1: stageBtnImg = btnImg3_1; stageBtnTxt = btnTxt3_1; break;
    case ST::STAGE_3_2: stageBtnImg = btnImg3_2; stageBtnTxt = btnTxt3_2; break;
    // Leaves the stage button and the colours unset, which is fine because Update returns early in
    // this state and reads neither.
    case ST::ALL_CLEARED: return;
  }
  colorInfo = ColorsFor(state);
}

void GuideFirstPlayer::Update() {
  if (state == ST::ALL_CLEARED) return;
  // Frames are counted during the opening one-second wait too, so the first pulse need not wait
  // for three more frames once that second is over.
  passCnt += 1;
  if (passCnt < 3) return;
  if (Time::time() < guideStartTime) return;
  passCnt = 0;

  float t = Time::time() * 3.0f;
  // Squared cosines stay between 0 and 1, the range Mix needs. The three rates give periods of
  // about 1.05, 0.87 and 0.75 s, so image colour, label colour and size drift against each other.
  float a = std::cos(t) * std::cos(t);
  float b = std::cos(1.2f * t) * std::cos(1.2f * t);
  float c = std::cos(1.4f * t) * std::cos(1.4f * t);
  Color imgColor = Mix(colorInfo.imgColor1, colorInfo.imgColor2, a);
  Color txtColor = Mix(colorInfo.txtColor1, colorInfo.txtColor2, b);
  // Swings between 1 and 1.2 and replaces whatever local scale the button had.
  Vector3 scale(1 + 0.2f * c, 1 + 0.2f * c, 1 + 0.2f * c);

  for (Image* img : {btnImgStart.get(), stageBtnImg.get()}) {
    if (!img) continue;
    img->color = imgColor;
    img->transform()->SetLocalScale(scale);
  }
  for (Text* txt : {btnTxtStart.get(), stageBtnTxt.get()})
    if (txt) txt->color = txtColor;

  // The two display-mode buttons take the colours only; their size is left alone.
  if (state == ST::STAGE_1_1) {
    for (Image* img : {btnImgWithVrGoggle.get(), btnImgWithoutVrGoggle.get()})
      if (img) img->color = imgColor;
    for (Text* txt : {btnTxtWithVrGoggle.get(), btnTxtWithoutVrGoggle.get()})
      if (txt) txt->color = txtColor;
  }
}

}  // namespace mk
