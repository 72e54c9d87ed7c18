/*
 * Runs one repeating sound on the effect source and one long sound, and holds clips for single
 * plays. Awake builds the repeater, Start completes its source and clip, and Update drives the
 * repeater and then the delayed plays. SetClips may come before or after wake, as either order
 * leaves the repeater with the current clip.
 */
#include "sound/SoundManagerStage2SecondRoom.h"

#include "platform/engine/TypeRegistry.h"

namespace mk {

MK_REGISTER_TYPE(SoundManagerStage2SecondRoom);

void SoundManagerStage2SecondRoom::Awake() {
  SoundManagerWithLongSe::Awake();
  jaguchiRotRepeat = RepeatSeInfo(JAGUCHI_ROT_PLAY_KANKAKU, effectSource(), jaguchi_rot_single);
}

void SoundManagerStage2SecondRoom::Start() {
  SoundManagerWithLongSe::Start();
  // The source or the clip may have been added after wake.
  jaguchiRotRepeat.BindSourceIfNone(effectSource());
  jaguchiRotRepeat.SetClip(jaguchi_rot_single);
}

void SoundManagerStage2SecondRoom::Update() {
  jaguchiRotRepeat.SeRepeatProcess();
  // This override replaces the inherited Update, so the delayed plays are driven from here.
  DelayPlayProcess();
}

void SoundManagerStage2SecondRoom::StartWaterPut() { PlayLongSe(water_put); }
void SoundManagerStage2SecondRoom::StartJaguchiRotRepeat() { jaguchiRotRepeat.StartSeRepeating(); }
void SoundManagerStage2SecondRoom::StopJaguchiRotRepeat() { jaguchiRotRepeat.StopSeRepeating(); }

void SoundManagerStage2SecondRoom::SetClips(const ClipLookup& lookup) {
  SoundManagerWithLongSe::SetClips(lookup);
  fuseikai = lookup("fuseikai");
  jaguchi_insert = lookup("jaguchi_insert");
  jaguchi_rot_single = lookup("jaguchi_rot_single");
  water_put = lookup("water_put");
  seikai = lookup("seikai");
  branch_1 = lookup("branch_1");
  branch_2 = lookup("branch_2");
  branch_3 = lookup("branch_3");
  branch_4_jingle_5 = lookup("branch_4_jingle_5");
  shower = lookup("shower");
  stop_wall_robot_foot_step2_kako = lookup("stop_wall_robot_foot_step2_kako");
  open_wall_bicycle_run = lookup("open_wall_bicycle_run");
  display_switch_on_decision2 = lookup("display_switch_on_decision2");
  display_channel_change_cursor5 = lookup("display_channel_change_cursor5");
  open_last_door = lookup("open_last_door");
  seikai_fruit_input_pinpon = lookup("seikai_fruit_input_pinpon");
  seikai_fruit_input_cheer = lookup("seikai_fruit_input_cheer");
  put_watering_can = lookup("put_watering_can");
  // These sets are requested by count instead of clip by clip: 6 upper, 4 lower and 10 fruit
  // clips, so fruit count 9 is the last index.
  part_of_letter_up_se = LookupClipArray(lookup, "part_of_letter_up_se", PART_OF_LETTER_UP_COUNT);
  part_of_letter_down_se = LookupClipArray(lookup, "part_of_letter_down_se", PART_OF_LETTER_DOWN_COUNT);
  change_fruit_num = LookupClipArray(lookup, "change_fruit_num", FRUIT_NUM_COUNT);
  // Without this, clips loaded after Start would leave the repeater on its former clip.
  jaguchiRotRepeat.SetClip(jaguchi_rot_single);
}

SoundManagerStage2SecondRoom* SoundManagerStage2SecondRoom::GetSoundManager() {
  GameObject* go = GameObject::FindWithTag(SOUND_MANAGER_TAG);
  // Null when no object has the tag, and also when the tagged one carries a different manager
  // type, so callers must check.
  return go ? go->GetComponent<SoundManagerStage2SecondRoom>() : nullptr;
}

}  // namespace mk
