/*
 * Plays a long sound, a repeating sound on the effect source and delayed clips. Awake creates the
 * repeater, Start fills in a source or clip that came later, and Update advances the repeater and
 * then the delayed plays. Callers can find the manager by its tag through GetSoundManager.
 */
#include "sound/SoundManagerStage3_2ndRoom.h"

#include "platform/engine/TypeRegistry.h"

namespace mk {

MK_REGISTER_TYPE(SoundManagerStage3_2ndRoom);

void SoundManagerStage3_2ndRoom::Awake() {
  SoundManagerWithLongSe::Awake();
  // Takes whatever source exists at wake. SetClips later renews only the clip, so the source has
  // to be there by Start.
  bridgeMoveRepeat = RepeatSeInfo(BRIDGE_MOVE_PLAY_KANKAKU, effectSource(), bridge_move_single);
}

void SoundManagerStage3_2ndRoom::Start() {
  SoundManagerWithLongSe::Start();
  // The source or the clip may have been added after wake.
  bridgeMoveRepeat.BindSourceIfNone(effectSource());
  bridgeMoveRepeat.SetClip(bridge_move_single);
}

void SoundManagerStage3_2ndRoom::Update() {
  bridgeMoveRepeat.SeRepeatProcess();
  DelayPlayProcess();
}

void SoundManagerStage3_2ndRoom::StartLongShower() { PlayLongSe(long_shower); }
void SoundManagerStage3_2ndRoom::StartBridgeMoveRepeat() { bridgeMoveRepeat.StartSeRepeating(); }
void SoundManagerStage3_2ndRoom::StopBridgeMoveRepeat() { bridgeMoveRepeat.StopSeRepeating(); }

void SoundManagerStage3_2ndRoom::SetClips(const ClipLookup& lookup) {
  SoundManagerWithLongSe::SetClips(lookup);
  fuseikai = lookup("fuseikai");
  seikai = lookup("seikai");
  stop_wall_robot_foot_step2_kako = lookup("stop_wall_robot_foot_step2_kako");
  open_last_door = lookup("open_last_door");
  long_shower = lookup("long_shower");
  lion_open_mouse = lookup("lion_open_mouse");
  handle_insert = lookup("handle_insert");
  bridge_move_single = lookup("bridge_move_single");
  fish_appear = lookup("fish_appear");
  seikai_many = lookup("seikai_many");
  cheer = lookup("cheer");
  insertKey = lookup("insertKey");
  chest_room_key = lookup("chest_room_key");
  // Ten clips, so a fish index runs from 0 to 9.
  choose_fish_se = LookupClipArray(lookup, "choose_fish_se", FISH_COUNT);
  bridgeMoveRepeat.SetClip(bridge_move_single);
}

SoundManagerStage3_2ndRoom* SoundManagerStage3_2ndRoom::GetSoundManager() {
  GameObject* go = GameObject::FindWithTag(SOUND_MANAGER_TAG);
  // The tag is shared with other rooms' managers, so the component type decides: a different
  // manager gives null.
  return go ? go->GetComponent<SoundManagerStage3_2ndRoom>() : nullptr;
}

}  // namespace mk
