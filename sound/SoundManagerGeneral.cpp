/*
 * Plays room effects as one-shots, one long sound on a second source, and repeated sounds by
 * timers on the game clock. SetClips fills the clip fields by name, and PlaySe skips null clips.
 * Starting a repeat plays at once and sets a deadline; a process call each frame then asks
 * SeTimerDue whether to play again. Repeaters hold their own clip pointer, so a changed field must
 * be passed on with SetClip.
 */
#include "sound/SoundManagerGeneral.h"

#include "content/sound/SoundBank.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

namespace mk {

MK_REGISTER_TYPE(SoundManagerGeneral);

std::vector<ClipPtr> LookupClipArray(const ClipLookup& lookup, const std::string& prefix, int count) {
  std::vector<ClipPtr> out;
  // The guard keeps a negative count from turning into a huge size_t; the loop then adds nothing.
  out.reserve(static_cast<size_t>(count > 0 ? count : 0));
  for (int i = 0; i < count; ++i) out.push_back(lookup(prefix + "_" + std::to_string(i)));
  return out;
}

bool SeTimerDue(bool running, float& nextTime, float interval) {
  if (!running) return false;
  float now = Time::time();
  // The comparison is strict, so a frame exactly on the deadline still waits.
  if (!(nextTime < now)) return false;
  // Counts from now, not from the old deadline, so a long frame gives one play and no burst to
  // catch up. With interval 0.6, a deadline of 10.6 met at 10.7 moves to 11.3.
  nextTime = now + interval;
  return true;
}

// ---------------------------------------------------------------- base

void SoundManagerBase::Awake() { effectSource(); }

void SoundManagerBase::Start() { effectSource(); }

// Once found, the source is kept and not searched for again; while none is found, each call
// retries.
AudioSource* SoundManagerBase::effectSource() {
  // Taken lazily as well, so a room script that plays in its own start hook
  // before ours still sounds.
  if (!audiosource && gameObject()) audiosource = GetComponent<AudioSource>();
  return audiosource;
}

void SoundManagerBase::PlaySe(const ClipPtr& ac) { PlaySe(ac, 1.0f); }

void SoundManagerBase::PlaySe(const ClipPtr& ac, float volume) {
  if (!ac) return;
  if (AudioSource* src = effectSource()) src->PlayOneShot(ac, volume);
}

void SoundManagerBase::SetClipsFromBank() {
  SetClips([](const std::string& name) { return SoundBank::Get(name); });
}

// ---------------------------------------------------------------- repeaters

RepeatSeInfoGeneral::RepeatSeInfoGeneral(float playKankaku, SoundManagerBase* mng, ClipPtr clip)
    : sePlayKankaku(playKankaku), repeatClip(std::move(clip)), soundMng(mng) {}

// Restarting a running repeater plays again at once and pushes the deadline a full interval ahead.
void RepeatSeInfoGeneral::StartSeRepeating() {
  isRepeating = true;
  nextSeTime = Time::time() + sePlayKankaku;
  PlayRepeatClip();
}

void RepeatSeInfoGeneral::SeRepeatProcess() {
  if (SeTimerDue(isRepeating, nextSeTime, sePlayKankaku)) PlayRepeatClip();
}

void RepeatSeInfoGeneral::StopSeRepeating() { isRepeating = false; }

void RepeatSeInfoGeneral::PlayRepeatClip() {
  if (SoundManagerBase* m = soundMng.get()) m->PlaySe(repeatClip);
}

void RepeatSeInfoByNum::StartSeRepeating() {
  RepeatSeInfoGeneral::StartSeRepeating();
  // Set after the base call, which has just made the first play. This also resets the count on a
  // restart.
  repeatNum_ = 1;
}

// With repeatNumMax at 3, the start counts 1 and two due frames bring it to 3, which clears
// isRepeating. Drive a counted repeater with this method, since SeRepeatProcess doesn't count and
// would go on until stopped.
void RepeatSeInfoByNum::SeRepeatProcessByNum() {
  if (!isRepeating) return;
  // A count of one (or less) is already used up by the play at the start.
  if (repeatNum_ >= repeatNumMax) {
    isRepeating = false;
    return;
  }
  if (!SeTimerDue(isRepeating, nextSeTime, sePlayKankaku)) return;
  PlayRepeatClip();
  ++repeatNum_;
  if (repeatNum_ >= repeatNumMax) isRepeating = false;
}

// The manager is null because the PlayRepeatClip override uses audioSrc instead.
RepeatSeInfoOnSource::RepeatSeInfoOnSource(float playKankaku, AudioSource* src, ClipPtr clip)
    : RepeatSeInfoGeneral(playKankaku, nullptr, std::move(clip)), audioSrc(src) {}

void RepeatSeInfoOnSource::BindSourceIfNone(AudioSource* src) {
  if (!audioSrc) audioSrc = src;
}

void RepeatSeInfoOnSource::PlayRepeatClip() {
  if (!repeatClip) return;
  if (AudioSource* s = audioSrc.get()) s->PlayOneShot(repeatClip);
}

// ---------------------------------------------------------------- general manager

void SoundManagerGeneral::Awake() {
  SoundManagerBase::Awake();
  // Made at wake rather than start so a mover whose start hook runs first
  // can already start the footsteps.
  ashiotoSeRepeat = RepeatSeInfoGeneral(ASHIOTO_PLAY_KANKAKU, this, ashioto_single);
}

void SoundManagerGeneral::Start() {
  SoundManagerBase::Start();
  ashiotoSeRepeat.SetClip(ashioto_single);  // a clip set on the field after wake still counts
}

void SoundManagerGeneral::Update() { ashiotoSeRepeat.SeRepeatProcess(); }

void SoundManagerGeneral::SeShunkanIdou() { PlaySe(shunkan_idou); }

void SoundManagerGeneral::SetClips(const ClipLookup& lookup) {
  ashioto_single = lookup("ashioto_single");
  shunkan_idou = lookup("shunkan_idou");
  // The repeater keeps its own pointer, so setting the field alone would leave it on the old clip.
  ashiotoSeRepeat.SetClip(ashioto_single);
}

SoundManagerGeneral* SoundManagerGeneral::GetSoundManagerGeneral() {
  GameObject* go = GameObject::FindWithTag(SOUND_MANAGER_TAG);
  return go ? go->GetComponent<SoundManagerGeneral>() : nullptr;
}

// ---------------------------------------------------------------- cat voices

void SoundManagerWithCat::SeCatNakigoe() { PlaySe(Random::Range(0, 2) == 0 ? cat_1 : cat_3, CAT_VOLUME); }
void SoundManagerWithCat::SeCatNakigoe1() { PlaySe(cat_1, CAT_VOLUME); }
void SoundManagerWithCat::SeCatNakigoe2Short() { PlaySe(cat_2, CAT_VOLUME); }
void SoundManagerWithCat::SeCatNakigoe3() { PlaySe(cat_3, CAT_VOLUME); }
void SoundManagerWithCat::SeCatNakigoe4Amae() { PlaySe(cat_4, CAT_VOLUME); }

void SoundManagerWithCat::SetClips(const ClipLookup& lookup) {
  cat_1 = lookup("cat_1");
  cat_2 = lookup("cat_2");
  cat_3 = lookup("cat_3");
  cat_4 = lookup("cat_4");
}

// ---------------------------------------------------------------- long sound, delayed plays

void SoundManagerWithLongSe::PlayLongSe(const ClipPtr& clip) {
  AudioSource* src = longSoundAudioSource.get();
  if (!src) return;
  src->clip = clip;
  src->Play();  // replaces what the source played: one long sound at a time
}

void SoundManagerWithLongSe::StopLongSe() {
  if (AudioSource* src = longSoundAudioSource.get()) src->Stop();
}

// Entries play only if the derived manager calls DelayPlayProcess each frame.
void SoundManagerWithLongSe::AddDelayPlayClip(const ClipPtr& seClip, float delayTime) {
  delayPlayList.push_back({seClip, Time::time() + delayTime});
}

void SoundManagerWithLongSe::DelayPlayProcess() {
  float now = Time::time();
  // Walks backwards so that erasing entry i shifts only entries already visited, and none is
  // skipped.
  for (size_t i = delayPlayList.size(); i-- > 0;) {
    if (delayPlayList[i].playTime < now) {
      // The clip is moved out first because erase destroys or overwrites this entry.
      ClipPtr c = std::move(delayPlayList[i].clip);
      delayPlayList.erase(delayPlayList.begin() + static_cast<std::ptrdiff_t>(i));
      PlaySe(c);
    }
  }
}

// ---------------------------------------------------------------- footstep timer

void SoundManagerWithAshiotoTimer::startAshioto() {
  isMoving = true;
  nextAshiotoTime = Time::time() + ashiotoPlayKankaku;
  SeAshiotoSingle();
}

void SoundManagerWithAshiotoTimer::stopAshioto() { isMoving = false; }

void SoundManagerWithAshiotoTimer::SeAshiotoSingle() { PlaySe(ashioto_single); }

void SoundManagerWithAshiotoTimer::AshiotoProcess() {
  if (SeTimerDue(isMoving, nextAshiotoTime, ashiotoPlayKankaku)) SeAshiotoSingle();
}

void SoundManagerWithAshiotoTimer::SetClips(const ClipLookup& lookup) {
  SoundManagerWithCat::SetClips(lookup);
  // No hand-over is needed here, as SeAshiotoSingle reads the field at each step.
  ashioto_single = lookup("ashioto_single");
}

}  // namespace mk
