/*
 * Plays a stage's effects and runs five repeating sounds: footsteps, cage movement, gallop, eating
 * and cage opening. The first three are timers that read their clip field at each play, while the
 * last two are RepeatSeInfoGeneral objects holding their own clip pointer. BindClips passes
 * changed fields to those repeaters and rebuilds the icon table, so it has to follow a change of
 * clips. Update drives all five; a start method only plays the first sound and sets the deadline.
 */
#include "sound/SoundManagerExtra3.h"

#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "sound/SoundClipPick.h"

namespace mk {

MK_REGISTER_TYPE(SoundManagerExtra3);

// The repeaters are built here because they need this manager to play through. Assigning new
// objects also resets their running state and deadline, so a repeat has to be started after this
// hook.
void SoundManagerExtra3::Awake() {
  SoundManagerWithAshiotoTimer::Awake();
  zebraEatSeRepeat = RepeatSeInfoGeneral(ZEBRA_REPEAT_PLAY_KANKAKU, this, zebra_eat_carrot);
  zebraCageOpeningSeRepeat = RepeatSeInfoGeneral(ZEBRA_REPEAT_PLAY_KANKAKU, this, zebra_cage_opening);
  BindClips();
}

// Binds again so that clip fields assigned between the wake and start hooks reach the repeaters
// and the icon table.
void SoundManagerExtra3::Start() {
  SoundManagerWithAshiotoTimer::Start();
  BindClips();
}

// The table holds copies of the four vectors, so a later change to baseballIconChangeSounds, for
// example, isn't heard until this runs again. Face numbers follow the order in the braces, and
// reordering them would change what each pswdIdx plays.
void SoundManagerExtra3::BindClips() {
  zebraEatSeRepeat.SetClip(zebra_eat_carrot);
  zebraCageOpeningSeRepeat.SetClip(zebra_cage_opening);
  zebraPassIconChangeSounds = {baseballIconChangeSounds, fashionIconChangeSounds, fruitIconChangeSounds,
                               musicIconChangeSounds};
}

SoundManagerExtra3* SoundManagerExtra3::GetSoundManager() {
  GameObject* go = GameObject::FindWithTag(SOUND_MANAGER_TAG);
  return go ? go->GetComponent<SoundManagerExtra3>() : nullptr;
}

void SoundManagerExtra3::Update() {
  AshiotoProcess();
  // Each timer has its own flag and deadline, so the cage and gallop sounds can overlap without
  // shifting each other's rhythm.
  if (SeTimerDue(isCageMoving, nextCageMovingSeTime, cageMovingSePlayKankaku)) SeCageMovingSingle();
  if (SeTimerDue(isZebraGalopping, nextGalopSeTime, galopSePlayKankaku)) PlaySe(zebra_dash_single);
  zebraEatSeRepeat.SeRepeatProcess();
  zebraCageOpeningSeRepeat.SeRepeatProcess();
}

// The deadline is set here because this call plays the first sound itself: started at 10.0 s, the
// next is due after 12.0 s. Calling it again while running plays at once and restarts the wait.
void SoundManagerExtra3::startCageMoving() {
  isCageMoving = true;
  nextCageMovingSeTime = Time::time() + cageMovingSePlayKankaku;
  SeCageMovingSingle();
}

void SoundManagerExtra3::stopCageMoving() {
  isCageMoving = false;
  PlaySe(cage_start_move);
}

void SoundManagerExtra3::SeCageMovingSingle() { PlaySe(cage_moving_single); }

void SoundManagerExtra3::StartGalop() {
  isZebraGalopping = true;
  nextGalopSeTime = Time::time() + galopSePlayKankaku;
  PlaySe(zebra_dash_single);
}

void SoundManagerExtra3::StopGalop() { isZebraGalopping = false; }
// Leaves the pending deadline alone, so the new interval counts from the next hoof sound. If the
// deadline is 10.5 s and the interval drops to 0.3 s, the next sound still waits for 10.5 s.
void SoundManagerExtra3::SetGalopSpeed(float kankaku) { galopSePlayKankaku = kankaku; }
void SoundManagerExtra3::StartEatCarrot() { zebraEatSeRepeat.StartSeRepeating(); }
void SoundManagerExtra3::StopEatCarrot() { zebraEatSeRepeat.StopSeRepeating(); }
void SoundManagerExtra3::StartZebraCageOpening() { zebraCageOpeningSeRepeat.StartSeRepeating(); }
void SoundManagerExtra3::StopZebraCageOpening() { zebraCageOpeningSeRepeat.StopSeRepeating(); }

// The face is checked here because it indexes the outer vector directly; ClipAt checks the icon.
// With ICON_COUNT at 5, pass runs from 0 to 4. Before the first BindClips the table is empty and
// every face is rejected.
void SoundManagerExtra3::PlayZebraPassIconChangeSound(int pswdIdx, int pass) {
  if (pswdIdx < 0 || pswdIdx >= static_cast<int>(zebraPassIconChangeSounds.size())) return;
  PlaySe(ClipAt(zebraPassIconChangeSounds[static_cast<size_t>(pswdIdx)], pass));
}

void SoundManagerExtra3::SeShunkanIdou() { PlaySe(shunkan_idou); }

void SoundManagerExtra3::SetClips(const ClipLookup& lookup) {
  SoundManagerWithAshiotoTimer::SetClips(lookup);
  switch_on = lookup("switch_on");
  open_furniture = lookup("open_furniture");
  seikai = lookup("seikai");
  seikai_many = lookup("seikai_many");
  get_item = lookup("get_item");
  put_item = lookup("put_item");
  cage_start_move = lookup("cage_start_move");
  zebra_pass_pyramid_rot = lookup("zebra_pass_pyramid_rot");
  zebra_pass_pyramid_rot_moving = lookup("zebra_pass_pyramid_rot_moving");
  zebra_swallow_carrot = lookup("zebra_swallow_carrot");
  zebra_snort = lookup("zebra_snort");
  zebra_inanaki_long = lookup("zebra_inanaki_long");
  zebra_inanaki_normal = lookup("zebra_inanaki_normal");
  zebra_inanaki_calm_down = lookup("zebra_inanaki_calm_down");
  zebra_inanaki_high_tension = lookup("zebra_inanaki_high_tension");
  zebra_get_a_friend = lookup("zebra_get_a_friend");
  short_electric_se = lookup("short_electric_se");
  zebra_check_now_1 = lookup("zebra_check_now_1");
  zebra_check_now_2 = lookup("zebra_check_now_2");
  pushu = lookup("pushu");
  buzzer = lookup("buzzer");
  zebra_jump_over_valley = lookup("zebra_jump_over_valley");
  zebra_jump_over_valley_prise = lookup("zebra_jump_over_valley_prise");
  zebra_stage_appear_black_open = lookup("zebra_stage_appear_black_open");
  densen_ok = lookup("densen_ok");
  densen_rot = lookup("densen_rot");
  speedSwitchOff = lookup("speedSwitchOff");
  stone_hitted = lookup("stone_hitted");
  stone_fall = lookup("stone_fall");
  monorail_start = lookup("monorail_start");
  zebra_get_last_island_prise = lookup("zebra_get_last_island_prise");
  gamen_senni_to_goal_decision12 = lookup("gamen_senni_to_goal_decision12");
  cage_moving_single = lookup("cage_moving_single");
  zebra_dash_single = lookup("zebra_dash_single");
  zebra_eat_carrot = lookup("zebra_eat_carrot");
  zebra_cage_opening = lookup("zebra_cage_opening");
  shunkan_idou = lookup("shunkan_idou");
  speedSwitchOn = LookupClipArray(lookup, "speedSwitchOn", SPEED_SWITCH_COUNT);
  baseballIconChangeSounds = LookupClipArray(lookup, "baseballIconChangeSounds", ICON_COUNT);
  fashionIconChangeSounds = LookupClipArray(lookup, "fashionIconChangeSounds", ICON_COUNT);
  fruitIconChangeSounds = LookupClipArray(lookup, "fruitIconChangeSounds", ICON_COUNT);
  musicIconChangeSounds = LookupClipArray(lookup, "musicIconChangeSounds", ICON_COUNT);
  // Has to come after the lookups above, or the repeaters and the icon table would keep the
  // previous clips.
  BindClips();
}

}  // namespace mk
