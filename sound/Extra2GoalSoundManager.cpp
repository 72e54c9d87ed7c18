/*
 * Plays the goal scene's effects and drives its footsteps. Both start methods write the inherited
 * interval and then call startAshioto, while Update runs AshiotoProcess each frame to keep the
 * steps going.
 */
#include "sound/Extra2GoalSoundManager.h"

#include "platform/engine/Random.h"
#include "platform/engine/TypeRegistry.h"

namespace mk {

MK_REGISTER_TYPE(Extra2GoalSoundManager);

void Extra2GoalSoundManager::Update() { AshiotoProcess(); }

void Extra2GoalSoundManager::StartAshiotoSlow() {
  ashiotoPlayKankaku = ashiotoPlayKankakuSlow;
  startAshioto();
}

void Extra2GoalSoundManager::startAshiotoFast() {
  ashiotoPlayKankaku = ashiotoPlayKankakuFast;
  startAshioto();
}

void Extra2GoalSoundManager::SeElevatorBtn() { PlaySe(elevator_btn); }
void Extra2GoalSoundManager::SeElevatorStop() { PlaySe(elevator_stop); }
void Extra2GoalSoundManager::SeShunkanIdou() { PlaySe(shunkan_idou); }
void Extra2GoalSoundManager::SeElephant() { PlaySe(Random::Range(0, 2) == 0 ? elephant_1 : elephant_3, 1.0f); }

void Extra2GoalSoundManager::SetClips(const ClipLookup& lookup) {
  // This override replaces the inherited one, so the base call is needed for the clips the base
  // class looks up itself.
  SoundManagerWithAshiotoTimer::SetClips(lookup);
  elevator_btn = lookup("elevator_btn");
  elevator_stop = lookup("elevator_stop");
  shunkan_idou = lookup("shunkan_idou");
  elephant_1 = lookup("elephant_1");
  elephant_3 = lookup("elephant_3");
}

}  // namespace mk
