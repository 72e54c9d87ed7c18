/*
 * Turns a steady gaze on the yes button into a count-down, a thank-you, a fade to black and the
 * load of the start scene. Pointer events set or clear gazeStartTime, CountDownStep() compares it
 * with the game clock, and at zero endingGame hands over to FadeStep(), which starts the load once
 * the screen is black. The base owns this sequence and its latch finished_, while a derived class
 * supplies the message, the extra work at zero and the black material. FindCommon() belongs in the
 * start hook, both steps in Update().
 */
#include "ending/EndGame.h"

#include "core/GeneralParam.h"
#include "core/SceneCatalogue.h"
#include "core/StrUtil.h"
#include "ending/FadeAlpha.h"
#include "frontend/AdManager.h"
#include "gaze/MyReticle2.h"
#include "online/MyFirebaseManager.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

namespace mk {

MK_REGISTER_TYPE(GoalCountDownBase);
MK_REGISTER_TYPE(EndGame);

// ---------------------------------------------------------------- the base

void GoalCountDownBase::FindCommon() {
  if (GeneralParam* gp = GeneralParam::Find()) {
    generalParam = gp;
    adMng = gp->GetComponent<AdManager>();
  }
  if (!myReticle) myReticle = World::Current().FindObjectOfType<MyReticle2>();
}

bool GoalCountDownBase::InGoggles() const {
  GeneralParam* gp = generalParam.get();
  return gp && gp->isVr;
}

void GoalCountDownBase::WireEventTrigger() {
  auto* et = GetComponent<EventTrigger>();
  if (!et) et = gameObject()->AddComponent<EventTrigger>();
  // The handlers hold a Ref and test it, so an event after this object is gone calls nothing.
  Ref<GoalCountDownBase> self(this);
  et->AddEntry(EventTriggerType::PointerEnter, [self](BaseEventData*) {
    if (self) self->startGazing();
  });
  et->AddEntry(EventTriggerType::PointerExit, [self](BaseEventData*) {
    if (self) self->stopGazing();
  });
}

void GoalCountDownBase::startGazing() {
  if (finished_) return;
  if (!GazeAccepted()) {
    // Not from here: the ring fills quickly and nothing counts.
    if (myReticle) myReticle->UpdateReticleProgressTimeSpan(1.0f);
    return;
  }
  gazeStartTime = Time::time();
  if (myReticle) myReticle->UpdateReticleProgressTimeSpan(static_cast<float>(COUNT_DOWN_SECONDS));
}

void GoalCountDownBase::stopGazing() {
  // Back to -1, so the next look starts again from 5; seconds already gazed are not carried over.
  gazeStartTime = GAZE_DEFAULT_TIME;
  shownCount_ = 0;
  if (!endingGame && !finished_ && countDownText) countDownText->text.clear();
  if (myReticle) myReticle->ResetReticleProgressTimeSpan();
}

bool GoalCountDownBase::CountDownStep() {
  if (finished_ || gazeStartTime == GAZE_DEFAULT_TIME) return false;
  // The cast drops the fraction: 0.9 s gives 5 - 0 = 5, 4.9 s gives 5 - 4 = 1, and 5.0 s gives 0,
  // which ends the count.
  int n = COUNT_DOWN_SECONDS - static_cast<int>(Time::time() - gazeStartTime);
  if (n > 0) {
    shownCount_ = n;
    if (countDownText) countDownText->text = std::to_string(n);
    return false;
  }
  // Zero: the panel is done with the gaze for good, so a lingering look can
  // never start the ending a second time.
  finished_ = true;
  shownCount_ = 0;
  gazeStartTime = GAZE_DEFAULT_TIME;
  if (countDownText) countDownText->text = ThankText();
  endingGame = true;
  if (myReticle) myReticle->gameObject()->SetActive(false);
  OnCountDownEnd();
  return true;
}

void GoalCountDownBase::FadeStep(float step, bool inclusive) {
  Material* m = BlackMaterial();
  float a = fade::Alpha(m) + step;
  bool done = inclusive ? a >= 1.0f : a > 1.0f;
  if (!done) {
    fade::SetAlpha(m, a);
    return;
  }
  // Must be cleared here, or the next Update() would enter FadeStep() again and start a second
  // load.
  endingGame = false;
  MyFirebaseManager::LogEventClear();
  StartCoroutine(LoadALevel(SceneNames::Start));
  fade::SetAlpha(m, 1.0f);
}

Coroutine GoalCountDownBase::LoadALevel(std::string levelName) {
  asy = SceneManager::LoadSceneAsync(levelName);
  co_await asy;
}

// ----------------------------------------------------------------- EndGame

void EndGame::Start() {
  strUtil = GetComponent<StrUtil>();
  if (endText) endText->text = StrUtil::GetEndGameStr();
  if (yesText) yesText->text = StrUtil::GetEndYesStr();
  FindCommon();
}

void EndGame::Update() {
  CountDownStep();
  // The fade starts in the very frame the count reaches zero.
  if (endingGame) FadeStep(Time::deltaTime() / 6.0f, false);
}

std::string EndGame::ThankText() const {
  return StrUtil::GetThankStr() + (InGoggles() ? StrUtil::GetRemoveVrGoggleStr() : std::string());
}

void EndGame::OnCountDownEnd() {
  if (auto* bc = GetComponent<BoxCollider>()) bc->SetEnabled(false);
  if (yesText) yesText->raycastTarget = false;
}

Material* EndGame::BlackMaterial() {
  if (!mat_ && imgBlackOut) mat_ = imgBlackOut->GetMaterial();
  return mat_;
}

}  // namespace mk
