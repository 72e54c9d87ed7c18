// Background music of extra stage 3, on its own object and audio source.
#pragma once

#include "sound/SoundManagerGeneral.h"

namespace mk {

class BgmManagerForExtra3 : public Behaviour {
 public:
  static constexpr float WILHELM_TELL_VOLUME = 1.0f;
  static constexpr float SMALL_BGM_VOLUME = 0.1f;
  static constexpr float GOAL_BGM_VOLUME = 0.5f;

  ClipPtr wilhelmTellHorseRiding, goalBgm;
  /// The music source (this object's own when not set).
  Ref<AudioSource> audioSrc;

  void Awake() override;
  /// The ride's gallop music at full volume.
  void StartWilhelmTell();
  /// Turns the music down to 0.1.
  void MakeSmallBgmVolume();
  /// The goal music at 0.5.
  void StartGoalBgm();
  void StopBgm();
  void SetClips(const ClipLookup& lookup);
  void SetClipsFromBank();

 private:
  AudioSource* source();
  void PlayClip(const ClipPtr& clip, float volume);
};

}  // namespace mk
