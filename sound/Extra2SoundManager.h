// Sound of extra stage 2: footsteps, the elevator (music and a hum that
// quickens with its speed), walls, keypad, crates, the elephant and the cat.
#pragma once

#include "sound/SoundManagerGeneral.h"

namespace mk {

class Extra2SoundManager : public SoundManagerWithAshiotoTimer {
 public:
  static constexpr float ASHIOTO_PLAY_KANKAKU = 0.7f;
  static constexpr int NUMBER_INPUT_COUNT = 9;
  static constexpr int HIT_BOX_COUNT = 3;

  ClipPtr music_base, music_elevator_go_to_top, elevator_moving, elevator_stop, push_wall, erase_wall, stop_wall,
      wrong, seikai, seikai_many, switch_on, get_item, set_cat_cage_key, cat_cage_moving, insert_key, elephant_1,
      elephant_2, elephant_3, elephant_be_a_friend, break_box, elephant_break_wall_happy, buzzer, open_last_door;
  /// One clip per digit (index = digit - 1).
  std::vector<ClipPtr> number_input;
  /// Blows on the crate; one is picked at random each hit.
  std::vector<ClipPtr> hit_box;
  /// The music source (set on the object).
  Ref<AudioSource> musicAudioSource;

  /// The elevator hum runs.
  bool isElevatorMoving = false;
  /// Interval of the hum (s).
  float elevatorMovingTimeSpan = 1.0f;
  /// Game-clock time of the next hum (s).
  float nextElevatorMovingSeTime = 0;

  Extra2SoundManager() { ashiotoPlayKankaku = ASHIOTO_PLAY_KANKAKU; }
  void Update() override;

  void PlayMusicBase();
  void PlayMusicElevatorGoTop();
  void StopMusic();

  /// Starts the hum at a 1 s interval and plays it at once.
  void StartElevatorMoving();
  void SeElevatorMoving();
  /// Interval 63 / (vy^1.8 + 63) + 1/64 s for vertical speed `vy` (its
  /// magnitude is used, so a descent never yields an undefined power).
  void SetElevatorMovingTimeSpan(float vy);
  /// Plays the stop and ends the hum.
  void StopElevatorMoving();

  void SePushWall();
  void SeEraseWall();
  void SeStopWall();
  /// Digit clip `i`; nothing out of range.
  void SeNumberInput(int i);
  void SeWrong();
  void SeSeikai();
  void SeSeikaiMany();
  void SeSwitchOn();
  void SeGetItem();
  void SeSetCatCageKey();
  void SeCatCageMoving();
  void SeInsertKey();
  void SeElephant1();
  void SeElephant2();
  void SeElephant3();
  void SeElephantBeAFriend();
  /// A random blow of `hit_box` (through mk::Random).
  void SeHitBox();
  void SeBreakBox();
  void SeHappyBreakBox();
  void SeBuzzer();
  void SeOpenLastDoor();
  void SetClips(const ClipLookup& lookup) override;

 private:
  void PlayMusicClip(const ClipPtr& clip);
};

}  // namespace mk
