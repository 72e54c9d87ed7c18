#include "stages/stage1/GotoNextRoom.h"

#include "core/DataManager.h"
#include "ending/BlackFadeInFadeOutScript.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "sound/SoundManagerFirstRoom.h"
#include "stages/stage1/MyPlayerController.h"

namespace mk {

MK_REGISTER_TYPE(GotoNextRoom);

void GotoNextRoom::Start() {
  if (!soundManager)
    if (GameObject* go = GameObject::FindWithTag(SOUND_MANAGER_TAG)) soundManager = go->GetComponent<SoundManagerFirstRoom>();
}

void GotoNextRoom::startGazing() { gazeStartTime = Time::time(); }
void GotoNextRoom::stopGazing() { gazeStartTime = GAZE_DEFAULT_TIME; }

void GotoNextRoom::Activate() {
  isMoving = true;
  if (fadeInFadeOutScript) fadeInFadeOutScript->StartFadeOut();
  if (auto* bc = GetComponent<BoxCollider>()) bc->SetEnabled(false);
  if (soundManager) soundManager->SeAshioto();
  if (gvrReticle) gvrReticle->SetActive(false);
}

void GotoNextRoom::Update() {
  if (first_room::GazeCompleted(gazeStartTime)) Activate();
  // Everything below belongs to the walk out, so the load starts only once
  // even though the fade's done flag stays set.
  if (!isMoving || !mpc) return;
  Transform* player = mpc->transform();
  Vector3 dir = (transform()->position() - player->position()).normalized();
  Vector3 p = player->position();
  p.x += dir.x * WALK_SPEED * Time::deltaTime();
  p.z += dir.z * WALK_SPEED * Time::deltaTime();
  player->SetPosition(p);

  if (fadeInFadeOutScript && fadeInFadeOutScript->fadeOutDoneFlg) {
    isMoving = false;
    player->SetPosition(PARKING_POSITION);
    fadeInFadeOutScript->gameObject()->SetActive(false);
    StartCoroutine(LoadALevel(NEXT_SCENE));
    // Saved in the frame the load starts, however long the load then takes.
    DataManager::SetHasCleared_1_1();
  }
}

Coroutine GotoNextRoom::LoadALevel(std::string levelName) {
  asy = SceneManager::LoadSceneAsync(levelName);
  co_await asy;
}

}  // namespace mk
