/*
 * Plays extra stage 2's effects through PlaySe and its music through a separate source, so
 * stopping the music leaves effects alone. Update drives two repeating sounds, the inherited
 * footsteps and the elevator hum. The hum's state is a flag, an interval and a next time:
 * StartElevatorMoving sets all three, SetElevatorMovingTimeSpan changes only the interval, and
 * StopElevatorMoving clears only the flag.
 */
#include "sound/Extra2SoundManager.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "sound/SoundClipPick.h"

namespace mk {

MK_REGISTER_TYPE(Extra2SoundManager);

void Extra2SoundManager::Update() {
  AshiotoProcess();
  if (SeTimerDue(isElevatorMoving, nextElevatorMovingSeTime, elevatorMovingTimeSpan)) SeElevatorMoving();
}

void Extra2SoundManager::PlayMusicClip(const ClipPtr& clip) {
  AudioSource* m = musicAudioSource.get();
  // Without a music source the request is dropped; effects do not depend on it.
  if (!m) return;
  m->clip = clip;
  m->Play();
}

void Extra2SoundManager::PlayMusicBase() { PlayMusicClip(music_base); }
void Extra2SoundManager::PlayMusicElevatorGoTop() { PlayMusicClip(music_elevator_go_to_top); }

void Extra2SoundManager::StopMusic() {
  if (AudioSource* m = musicAudioSource.get()) m->Stop();
}

void Extra2SoundManager::StartElevatorMoving() {
  isElevatorMoving = true;
  // Resets the interval left from an earlier ride, so a speed set before this call is lost; call
  // SetElevatorMovingTimeSpan afterwards.
  elevatorMovingTimeSpan = 1.0f;
  SeElevatorMoving();
  // The first hum has just played, so the next is due one full interval later, not on the next
  // Update.
  nextElevatorMovingSeTime = Time::time() + elevatorMovingTimeSpan;
}

void Extra2SoundManager::SeElevatorMoving() { PlaySe(elevator_moving); }

void Extra2SoundManager::SetElevatorMovingTimeSpan(float vy) {
  float speed = std::fabs(vy);
  // A NaN speed would make the interval NaN, and no time compares as later than NaN.
  if (!std::isfinite(speed)) return;  // keep the last interval rather than stall the hum
  // Speed 0 gives 63/63 + 1/64, about 1.016 s; speed 1 gives 63/64 + 1/64, exactly the starting 1
  // s; speed 10 gives about 0.515 s. The added 1/64 is a floor that keeps the interval above zero
  // at any speed.
  elevatorMovingTimeSpan = 63.0f / (std::pow(speed, 1.8f) + 64.0f - 1.0f) + 0.015625f;
}

void Extra2SoundManager::StopElevatorMoving() {
  // Plays even when the hum is not running, so call it once per stop.
  PlaySe(elevator_stop);
  isElevatorMoving = false;
}

void Extra2SoundManager::SePushWall() { PlaySe(push_wall); }
void Extra2SoundManager::SeEraseWall() { PlaySe(erase_wall); }
void Extra2SoundManager::SeStopWall() { PlaySe(stop_wall); }
// The index starts at zero: digit 5 is `i` = 4, and the nine clips cover 0 to 8.
void Extra2SoundManager::SeNumberInput(int i) { PlaySe(ClipAt(number_input, i)); }
void Extra2SoundManager::SeWrong() { PlaySe(wrong); }
void Extra2SoundManager::SeSeikai() { PlaySe(seikai); }
void Extra2SoundManager::SeSeikaiMany() { PlaySe(seikai_many); }
void Extra2SoundManager::SeSwitchOn() { PlaySe(switch_on); }
void Extra2SoundManager::SeGetItem() { PlaySe(get_item); }
void Extra2SoundManager::SeSetCatCageKey() { PlaySe(set_cat_cage_key); }
void Extra2SoundManager::SeCatCageMoving() { PlaySe(cat_cage_moving); }
void Extra2SoundManager::SeInsertKey() { PlaySe(insert_key); }
void Extra2SoundManager::SeElephant1() { PlaySe(elephant_1); }
void Extra2SoundManager::SeElephant2() { PlaySe(elephant_2); }
void Extra2SoundManager::SeElephant3() { PlaySe(elephant_3); }
void Extra2SoundManager::SeElephantBeAFriend() { PlaySe(elephant_be_a_friend); }
void Extra2SoundManager::SeHitBox() { PlaySe(RandomClip(hit_box)); }
void Extra2SoundManager::SeBreakBox() { PlaySe(break_box); }
void Extra2SoundManager::SeHappyBreakBox() { PlaySe(elephant_break_wall_happy); }
void Extra2SoundManager::SeBuzzer() { PlaySe(buzzer); }
void Extra2SoundManager::SeOpenLastDoor() { PlaySe(open_last_door); }

void Extra2SoundManager::SetClips(const ClipLookup& lookup) {
  SoundManagerWithAshiotoTimer::SetClips(lookup);
  music_base = lookup("music_base");
  music_elevator_go_to_top = lookup("music_elevator_go_to_top");
  elevator_moving = lookup("elevator_moving");
  elevator_stop = lookup("elevator_stop");
  push_wall = lookup("push_wall");
  erase_wall = lookup("erase_wall");
  stop_wall = lookup("stop_wall");
  wrong = lookup("wrong");
  seikai = lookup("seikai");
  seikai_many = lookup("seikai_many");
  switch_on = lookup("switch_on");
  get_item = lookup("get_item");
  set_cat_cage_key = lookup("set_cat_cage_key");
  cat_cage_moving = lookup("cat_cage_moving");
  insert_key = lookup("insert_key");
  elephant_1 = lookup("elephant_1");
  elephant_2 = lookup("elephant_2");
  elephant_3 = lookup("elephant_3");
  elephant_be_a_friend = lookup("elephant_be_a_friend");
  break_box = lookup("break_box");
  elephant_break_wall_happy = lookup("elephant_break_wall_happy");
  buzzer = lookup("buzzer");
  open_last_door = lookup("open_last_door");
  // The array sizes come from the header constants, so adding a clip means raising the matching
  // count too.
  number_input = LookupClipArray(lookup, "number_input", NUMBER_INPUT_COUNT);
  hit_box = LookupClipArray(lookup, "hit_box", HIT_BOX_COUNT);
}

}  // namespace mk
