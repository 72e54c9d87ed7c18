// Sound of stage 1's second room: the first room's effects, the code and
// symbol locks, the printer, the screws, the chick, the cat and the music.
#pragma once

#include "sound/SoundManagerStage1Effects.h"

namespace mk {

class SoundManager2nd : public SoundManagerStage1Effects {
 public:
  static constexpr float KEY_INPUT_VOLUME = 0.5f;
  /// Bank name of the music the room starts with (the music source's clip).
  static constexpr const char* ROOM_MUSIC = "music_second_room";
  /// Number of symbols of the symbol dials (one clip each).
  static constexpr int KIGO_COUNT = 9;

  ClipPtr item_start_moving, key_input, wrong, seikai, seikai_many, password_erase_all, open_door_furniture,
      paper_into_printer, paper_printing, kigo_seikai, kigo_seikai_hakusyu, nejiDriver, nejiPon, nejiRakka, putTop,
      shunkan_idou, hiyo1, musicAfterClear;
  /// One clip per symbol position.
  std::vector<ClipPtr> kigo_change;
  /// The music source (set on the object; its clip is the room's music).
  Ref<AudioSource> MusicAudioSource;

  void SeItemStartMoving();
  void SeKeyInput();
  void SeWrong();
  void SeSeikai();
  void SeSeikaiMany();
  void SePasswordEraseAll();
  void SeOpenDoorFurniture();
  void SePaperIntoPrinter();
  void SePaperPrinting();
  /// The clip of symbol `kigoNum`; nothing for a number out of range.
  void SeKigoChange(int kigoNum);
  /// The right symbols: chime and applause together.
  void SeKigoSeikai();
  void SeNejiDriver();
  void SeNejiPon();
  void SeNejiRakka();
  void SePutTop();
  void SeShunkanIdou();
  /// The chick.
  void SeHiyo1();
  void PlayMusic();
  void StopMusic();
  /// The next PlayMusic plays `musicAfterClear`.
  void SetMusicAfterClear();
  /// Also gives the music source the room's music when it has none yet.
  void SetClips(const ClipLookup& lookup) override;
};

}  // namespace mk
