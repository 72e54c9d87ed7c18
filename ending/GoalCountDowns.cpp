/*
 * Fills in the hooks of a shared count-down base for the goals of the extra stages. Start sets the
 * texts, then Update steps either the count-down or, once endingGame is set, the fade alone. The
 * per-stage classes supply a font size and, for two of them, a test of where the player stands.
 */
#include "ending/GoalCountDowns.h"

#include "core/StrUtil.h"
#include "core/Util.h"
#include "core/UtilForExtra3.h"
#include "ending/FadeAlpha.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

namespace mk {

MK_REGISTER_TYPE(GoalCountDownExtra1);
MK_REGISTER_TYPE(Extra2GoalCountDown);
MK_REGISTER_TYPE(GoalCountDownExtra3);

void GoalCountDownExtraBase::Start() {
  if (countDownText) countDownText->text.clear();
  if (endText) endText->text = StrUtil::GetEndGameStr();
  if (yesText) yesText->text = StrUtil::GetEndYesStr();
  if (Util::IsJapanese()) {
    if (endText) endText->fontSize = 50;
    if (countDownText) countDownText->fontSize = JapaneseCountDownFontSize();
  }
  FindCommon();
}

void GoalCountDownExtraBase::Update() {
  // While fading nothing else runs.
  if (endingGame) {
    // With a frame of 0.04 s the step is 0.005, so 200 such frames add up to 1.
    FadeStep(Time::deltaTime() * 0.125f, true);
    return;
  }
  CountDownStep();
}

std::string GoalCountDownExtraBase::ThankText() const {
  return StrUtil::GetThankStr2() + (InGoggles() ? StrUtil::GetRemoveVrGoggleStr2() : std::string());
}

void GoalCountDownExtraBase::OnCountDownEnd() {
  if (imgBlackOut) imgBlackOut->SetActive(true);
}

// Looks the material up on first use and keeps it; while the quad or its renderer is absent it
// returns null and the next call tries again.
Material* GoalCountDownExtraBase::BlackMaterial() {
  if (!mat_ && imgBlackOut)
    if (auto* r = imgBlackOut->GetComponent<Renderer>()) mat_ = r->GetMaterial();
  return mat_;
}

bool Extra2GoalCountDown::GazeAccepted() const { return player && player->position().x == GAZE_PLACE_X; }

void GoalCountDownExtra3::Start() {
  GoalCountDownExtraBase::Start();
  player = UtilForExtra3::GetPlayer();
}

bool GoalCountDownExtra3::GazeAccepted() const {
  return player && trPlayerLastPos && player->position() == trPlayerLastPos->position();
}

}  // namespace mk
