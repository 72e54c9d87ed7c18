/*
 * Raises a cover over the scene at start, moves a slider along with the game clock, and hides the
 * cover once its deadline has passed.
 */
#include "frontend/StartSceneHideAllPanelEraser.h"

#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/UI.h"

namespace mk {

MK_REGISTER_TYPE(StartSceneHideAllPanelEraser);

void StartSceneHideAllPanelEraser::Start() {
  if (startSceneHideAllPanel) startSceneHideAllPanel->SetActive(true);
  float now = Time::time();
  eraseTime = now + eraseTimeSpan;
  // The deadline must be taken first: this static outlives the scene, so the shorter span reaches
  // later starts only.
  eraseTimeSpan = LATER_ERASE_TIME_SPAN;
  if (sliderLikeLoad) {
    sliderLikeLoad->maxValue = eraseTime;
    sliderLikeLoad->minValue = now;
    sliderLikeLoad->SetValue(now);
  }
}

void StartSceneHideAllPanelEraser::Update() {
  float now = Time::time();
  if (sliderLikeLoad) sliderLikeLoad->SetValue(now);
  if (eraseTime < now && startSceneHideAllPanel && startSceneHideAllPanel->activeSelf())
    startSceneHideAllPanel->SetActive(false);
}

}  // namespace mk
