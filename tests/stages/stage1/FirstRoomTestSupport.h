// Shared helpers of the first room's tests and walkthrough: load the room
// with clips that show up in the audio record, gaze at its objects the way a
// player does, and read what was heard.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Object.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"
#include "sound/SoundManagerFirstRoom.h"
#include "stages/stage1/FirstRoomScene.h"
#include "support/SceneFixture.h"

namespace mk::test::first_room_support {

/// Gives every clip of the room's sound manager a short silent clip named
/// like the field, so the audio record names what played (the bank may not
/// have made a clip yet).
inline void InstallNamedClips() {
  GameObject* go = GameObject::Find(first_room::SOUND_MANAGER);
  if (!go) return;
  if (auto* sm = go->GetComponent<SoundManagerFirstRoom>())
    sm->SetClips([](const std::string& name) {
      auto c = std::make_shared<AudioClip>();
      c->name = name;
      c->samples.assign(64, 0.0f);
      return c;
    });
}

/// How many times `clip` was started since the record was last cleared.
inline int Played(const std::string& clip) {
  auto v = AudioLog::PlayedClips();
  return static_cast<int>(std::count(v.begin(), v.end(), clip));
}

template <class T>
T* Get(const std::string& objectName) {
  GameObject* go = GameObject::Find(objectName);
  return go ? go->GetComponent<T>() : nullptr;
}

inline bool ColliderOn(const std::string& objectName) {
  auto* c = Get<BoxCollider>(objectName);
  return c && c->enabled();
}

/// Holds the gaze on an object for `seconds` (default: just past the wait),
/// then looks away for a few frames so the next gaze starts afresh.
inline void GazeAt(SceneFixture& f, const std::string& objectName, float seconds = 1.6f) {
  f.AimAt(objectName);
  f.StepSeconds(seconds);
  f.LookAway();
  f.Step(3);
}

/// What the raycast from the main camera would hit now, by object name.
inline std::string GazeHitName(SceneFixture& f, const std::string& aimedAt) {
  f.AimAt(aimedAt);
  GameObject* cam = GameObject::FindWithTag("MainCamera");
  RaycastHit hit;
  if (!cam || !Physics::Raycast(cam->transform()->position(), cam->transform()->forward(), hit, 10.0f)) return "";
  return hit.gameObject()->name();
}

}  // namespace mk::test::first_room_support
