/*
 * Plays one music track at a time on a single audio source. The start methods go through PlayClip,
 * and every method that touches playback gets the source from source() and does nothing when there
 * is none.
 */
#include "sound/BgmManagerForExtra3.h"

#include "content/sound/SoundBank.h"
#include "platform/engine/TypeRegistry.h"

namespace mk {

MK_REGISTER_TYPE(BgmManagerForExtra3);

void BgmManagerForExtra3::Awake() { source(); }

AudioSource* BgmManagerForExtra3::source() {
  // Looked up only while unset, so an assigned source is kept and a failed lookup is retried on
  // the next call.
  if (!audioSrc && gameObject()) audioSrc = GetComponent<AudioSource>();
  return audioSrc.get();
}

void BgmManagerForExtra3::PlayClip(const ClipPtr& clip, float volume) {
  AudioSource* s = source();
  if (!s) return;
  s->clip = clip;
  // Set on every start, so the 0.1 left by MakeSmallBgmVolume does not carry over to the next
  // track.
  s->SetVolume(volume);
  s->Play();
}

void BgmManagerForExtra3::StartWilhelmTell() { PlayClip(wilhelmTellHorseRiding, WILHELM_TELL_VOLUME); }

void BgmManagerForExtra3::MakeSmallBgmVolume() {
  if (AudioSource* s = source()) s->SetVolume(SMALL_BGM_VOLUME);
}

void BgmManagerForExtra3::StartGoalBgm() { PlayClip(goalBgm, GOAL_BGM_VOLUME); }

void BgmManagerForExtra3::StopBgm() {
  if (AudioSource* s = source()) s->Stop();
}

void BgmManagerForExtra3::SetClips(const ClipLookup& lookup) {
  wilhelmTellHorseRiding = lookup("wilhelmTellHorseRiding");
  goalBgm = lookup("goalBgm");
}

void BgmManagerForExtra3::SetClipsFromBank() {
  SetClips([](const std::string& name) { return SoundBank::Get(name); });
}

}  // namespace mk
