/*
 * Drives three repeating sounds, each with its own interval, beside the clips it holds for single
 * plays. Awake builds the repeaters, Start and SetClips hand them the current clips, and Update
 * advances them every frame. The start and stop methods only pass the request on to a repeater.
 */
#include "sound/SoundManagerStage2FirstRoom.h"

#include "platform/engine/TypeRegistry.h"

namespace mk {

MK_REGISTER_TYPE(SoundManagerStage2FirstRoom);

void SoundManagerStage2FirstRoom::Awake() {
  SoundManagerWithCat::Awake();
  // Building the repeaters here replaces earlier ones: an interval set before wake is lost, while
  // clips set before wake are picked up from the fields.
  ashiotoRepeatSeInfo = RepeatSeInfo(ASHIOTO_PLAY_KANKAKU, this, ashioto);
  teppanHitRepeatSeInfo = RepeatSeInfo(TEPPAN_HIT_PLAY_KANKAKU, this, teppan_hit);
  teppanBakibakiRepeatSeInfo = RepeatSeInfo(TEPPAN_BAKIBAKI_PLAY_KANKAKU, this, teppan_bakibaki_single_kick_low);
}

void SoundManagerStage2FirstRoom::Start() {
  SoundManagerWithCat::Start();
  BindRepeatClips();
}

void SoundManagerStage2FirstRoom::BindRepeatClips() {
  // Clips may be set on the fields after wake; the repeaters follow them.
  ashiotoRepeatSeInfo.SetClip(ashioto);
  teppanHitRepeatSeInfo.SetClip(teppan_hit);
  teppanBakibakiRepeatSeInfo.SetClip(teppan_bakibaki_single_kick_low);
}

void SoundManagerStage2FirstRoom::Update() {
  ashiotoRepeatSeInfo.SeRepeatProcess();
  // Only this repeater uses the counted process; the other two have stop methods instead.
  teppanHitRepeatSeInfo.SeRepeatProcessByNum();
  teppanBakibakiRepeatSeInfo.SeRepeatProcess();
}

void SoundManagerStage2FirstRoom::StartAshioto() { ashiotoRepeatSeInfo.StartSeRepeating(); }
void SoundManagerStage2FirstRoom::StopAshioto() { ashiotoRepeatSeInfo.StopSeRepeating(); }

void SoundManagerStage2FirstRoom::StartTeppanHit(int repeatNum) {
  // The limit is set before the start so that the new run uses it: 3 gives three hits, 0.4 s from
  // first to last.
  teppanHitRepeatSeInfo.repeatNumMax = repeatNum;
  teppanHitRepeatSeInfo.StartSeRepeating();
}

void SoundManagerStage2FirstRoom::StartTeppanBakibaki() { teppanBakibakiRepeatSeInfo.StartSeRepeating(); }
void SoundManagerStage2FirstRoom::StopTeppanBakibaki() { teppanBakibakiRepeatSeInfo.StopSeRepeating(); }

void SoundManagerStage2FirstRoom::SetTeppanBakibakiPlayKankaku(float playKankaku) {
  // Writes the interval straight into the repeater, without restarting it or touching its clip.
  teppanBakibakiRepeatSeInfo.sePlayKankaku = playKankaku;
}

void SoundManagerStage2FirstRoom::SetClips(const ClipLookup& lookup) {
  SoundManagerWithCat::SetClips(lookup);
  ashioto = lookup("ashioto");
  switch_on = lookup("switch_on");
  open_door = lookup("open_door");
  teppan_hit = lookup("teppan_hit");
  teppan_bakin_punch_high1 = lookup("teppan_bakin_punch_high1");
  teppan_bakibaki_single_kick_low = lookup("teppan_bakibaki_single_kick_low");
  teppan_break_ko = lookup("teppan_break_ko");
  teppan_fall_on_floor_down = lookup("teppan_fall_on_floor_down");
  insert_key = lookup("insert_key");
  open_furniture = lookup("open_furniture");
  // Must come after the lookups, since it passes on the fields just filled; earlier it would pass
  // the old clips.
  BindRepeatClips();
}

}  // namespace mk
