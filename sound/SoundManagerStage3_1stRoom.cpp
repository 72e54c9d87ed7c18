/*
 * Keeps one repeating sound, switched by StartAshioto and StopAshioto and advanced by Update,
 * beside clips for single plays. Awake builds the repeater from the clip field. Start and SetClips
 * pass the clip again, so clips may arrive before or after wake.
 */
#include "sound/SoundManagerStage3_1stRoom.h"

#include "platform/engine/TypeRegistry.h"

namespace mk {

MK_REGISTER_TYPE(SoundManagerStage3_1stRoom);

void SoundManagerStage3_1stRoom::Awake() {
  SoundManagerWithCat::Awake();
  ashiotoRepeatSeInfo = RepeatSeInfoGeneral(ASHIOTO_PLAY_KANKAKU, this, ashioto);
}

void SoundManagerStage3_1stRoom::Start() {
  SoundManagerWithCat::Start();
  ashiotoRepeatSeInfo.SetClip(ashioto);  // clips may be set after wake
}

void SoundManagerStage3_1stRoom::Update() { ashiotoRepeatSeInfo.SeRepeatProcess(); }

void SoundManagerStage3_1stRoom::StartAshioto() { ashiotoRepeatSeInfo.StartSeRepeating(); }
void SoundManagerStage3_1stRoom::StopAshioto() { ashiotoRepeatSeInfo.StopSeRepeating(); }

void SoundManagerStage3_1stRoom::SetClips(const ClipLookup& lookup) {
  SoundManagerWithCat::SetClips(lookup);
  ashioto = lookup("ashioto");
  switch_on = lookup("switch_on");
  stop_move_wall = lookup("stop_move_wall");
  seikai = lookup("seikai");
  fuseikai = lookup("fuseikai");
  keyInputSe = lookup("keyInputSe");
  open_door = lookup("open_door");
  // Refreshes the repeater when clips are loaded after Start, which would otherwise be the last
  // time it got one.
  ashiotoRepeatSeInfo.SetClip(ashioto);
}

}  // namespace mk
