/*
 * Plays one room's effects and controls its music. Effect methods pass clip fields to the
 * inherited PlaySe, while the music methods act on MusicAudioSource directly and do nothing while
 * it is unbound. SetClips fills the fields by name, so effects added here stay silent until it has
 * run or the fields are set by hand.
 */
#include "sound/SoundManager2nd.h"

#include "platform/engine/TypeRegistry.h"
#include "sound/SoundClipPick.h"

namespace mk {

MK_REGISTER_TYPE(SoundManager2nd);

void SoundManager2nd::SeItemStartMoving() { PlaySe(item_start_moving); }
void SoundManager2nd::SeKeyInput() { PlaySe(key_input, KEY_INPUT_VOLUME); }
void SoundManager2nd::SeWrong() { PlaySe(wrong); }
void SoundManager2nd::SeSeikai() { PlaySe(seikai); }
void SoundManager2nd::SeSeikaiMany() { PlaySe(seikai_many); }
void SoundManager2nd::SePasswordEraseAll() { PlaySe(password_erase_all); }
void SoundManager2nd::SeOpenDoorFurniture() { PlaySe(open_door_furniture); }
void SoundManager2nd::SePaperIntoPrinter() { PlaySe(paper_into_printer); }
void SoundManager2nd::SePaperPrinting() { PlaySe(paper_printing); }

// With KIGO_COUNT at 9 the valid numbers are 0 to 8; for 9, ClipAt gives null and nothing plays.
void SoundManager2nd::SeKigoChange(int kigoNum) {
  PlaySe(ClipAt(kigo_change, kigoNum));
}

void SoundManager2nd::SeKigoSeikai() {
  PlaySe(kigo_seikai);
  PlaySe(kigo_seikai_hakusyu);
}

void SoundManager2nd::SeNejiDriver() { PlaySe(nejiDriver); }
void SoundManager2nd::SeNejiPon() { PlaySe(nejiPon); }
void SoundManager2nd::SeNejiRakka() { PlaySe(nejiRakka); }
void SoundManager2nd::SePutTop() { PlaySe(putTop); }
void SoundManager2nd::SeShunkanIdou() { PlaySe(shunkan_idou); }
void SoundManager2nd::SeHiyo1() { PlaySe(hiyo1); }

void SoundManager2nd::PlayMusic() {
  if (AudioSource* m = MusicAudioSource.get()) m->Play();
}

void SoundManager2nd::StopMusic() {
  if (AudioSource* m = MusicAudioSource.get()) m->Stop();
}

// Only swaps the clip and doesn't call Play, so the caller has to follow with PlayMusic.
void SoundManager2nd::SetMusicAfterClear() {
  if (AudioSource* m = MusicAudioSource.get()) m->clip = musicAfterClear;
}

void SoundManager2nd::SetClips(const ClipLookup& lookup) {
  SoundManagerStage1Effects::SetClips(lookup);
  item_start_moving = lookup("item_start_moving");
  key_input = lookup("key_input");
  wrong = lookup("wrong");
  seikai = lookup("seikai");
  seikai_many = lookup("seikai_many");
  password_erase_all = lookup("password_erase_all");
  open_door_furniture = lookup("open_door_furniture");
  paper_into_printer = lookup("paper_into_printer");
  paper_printing = lookup("paper_printing");
  kigo_seikai = lookup("kigo_seikai");
  kigo_seikai_hakusyu = lookup("kigo_seikai_hakusyu");
  nejiDriver = lookup("nejiDriver");
  nejiPon = lookup("nejiPon");
  nejiRakka = lookup("nejiRakka");
  putTop = lookup("putTop");
  shunkan_idou = lookup("shunkan_idou");
  hiyo1 = lookup("hiyo1");
  musicAfterClear = lookup("musicAfterClear");
  kigo_change = LookupClipArray(lookup, "kigo_change", KIGO_COUNT);
  ClipPtr roomMusic = lookup(ROOM_MUSIC);
  // A clip already on the source is kept, so calling SetClips again after SetMusicAfterClear
  // doesn't put the room's music over musicAfterClear. The source must be bound before this point
  // to receive the default.
  if (AudioSource* m = MusicAudioSource.get(); m && !m->clip) m->clip = roomMusic;
}

}  // namespace mk
