/*
 * Turns a held gaze on this object into a countdown, a goodbye text and a fade to black that ends
 * with loading the start scene. The pointer entries set or clear gazeStartTime, and Update
 * compares it with the game clock. While endingGame is set, Update fades instead of counting, and
 * looking away no longer clears the text.
 */
#include "frontend/TryIdouModeEndScript.h"

#include "core/GeneralParam.h"
#include "core/SceneCatalogue.h"
#include "core/StrUtil.h"
#include "core/Util.h"
#include "gaze/MyReticle2.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/UI.h"
#include "platform/engine/World.h"

namespace mk::TryIdouMode {

MK_REGISTER_TYPE(TryIdouModeEndScript);

void TryIdouModeEndScript::Start() {
  strUtil = GetComponent<StrUtil>();
  generalParam = GeneralParam::Find();
  auto* trigger = gameObject()->AddComponent<EventTrigger>();
  trigger->AddEntry(EventTriggerType::PointerEnter, [this](BaseEventData*) { startGazing(); });
  trigger->AddEntry(EventTriggerType::PointerExit, [this](BaseEventData*) { stopGazing(); });
  if (txtEndInfo) txtEndInfo->text = "";
}

void TryIdouModeEndScript::startGazing() {
  gazeStartTime = Time::time();
  if (myReticle) myReticle->UpdateReticleProgressTimeSpan(static_cast<float>(GAZE_SECONDS_TO_END));
}

void TryIdouModeEndScript::stopGazing() {
  gazeStartTime = GAZE_DEFAULT_TIME;
  if (!endingGame && txtEndInfo) txtEndInfo->text = "";
  if (myReticle) myReticle->ResetReticleProgressTimeSpan();
}

void TryIdouModeEndScript::Update() {
  // Once the count has run out the goodbye stays: a glance back at the
  // button during the fade must not start a new count over it.
  if (gazeStartTime != GAZE_DEFAULT_TIME && !endingGame) {
    // The cast drops the fraction, so the number falls on whole seconds: 0.9 s of gaze still shows
    // 5, 4.2 s shows 1, and 5.0 s gives 0 and ends the count.
    int n = GAZE_SECONDS_TO_END - static_cast<int>(Time::time() - gazeStartTime);
    if (n > 0) {
      if (txtEndInfo) txtEndInfo->text = std::to_string(n);
    } else {
      std::string msg = StrUtil::GetEndSettingMoveModeStr();
      if (generalParam && generalParam->isVr) msg += StrUtil::GetRemoveVrGoggleStr();
      if (txtEndInfo) txtEndInfo->text = msg;
      endingGame = true;
      if (myReticle) myReticle->gameObject()->SetActive(false);
    }
  }
  if (endingGame && imgBlackOut) {
    Material* mat = imgBlackOut->GetMaterial();
    if (!mat) return;
    Color c = mat->GetColor(Util::COLOR_DIF);
    // Each frame adds its share of the fade: a 0.03 s frame raises alpha by 0.005, so going from 0
    // to 1 takes about six seconds at any frame rate.
    c.a += Time::deltaTime() / BLACK_OUT_SECONDS;
    if (c.a > 1.0f) {
      c.a = 1.0f;
      endingGame = false;
      // Full black is written before the load is requested, because the return below skips the
      // usual write.
      mat->SetColor(Util::COLOR_DIF, c);
      SceneManager::LoadScene(SceneNames::Start);
      return;
    }
    mat->SetColor(Util::COLOR_DIF, c);
  }
}

}  // namespace mk::TryIdouMode
