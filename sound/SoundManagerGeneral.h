// Room sound: the building blocks every room's sound manager is made of, and
// the general manager that movement and room exits use.
//
// Room code never plays effects itself; it asks the room's manager (on the
// scene object tagged "SoundManager") by event name. Repeated sounds
// (footsteps, a turning tap, a gallop) are timers that replay one short clip
// at a fixed interval against the game clock, not looping audio.
//
// Clips are fields set by the scene builder. Every manager can wire all of
// its clips from the sound bank in one call: `SetClipsFromBank()` (or
// `SetClips(lookup)` with any name -> clip function). A clip left unset plays
// nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Object.h"

namespace mk {

using ClipPtr = std::shared_ptr<AudioClip>;
/// Clip name -> clip (null when there is none).
using ClipLookup = std::function<ClipPtr(const std::string&)>;

/// Tag of the scene object carrying the room's sound manager(s).
inline constexpr const char* SOUND_MANAGER_TAG = "SoundManager";

/// `lookup(prefix + "_0")`, `lookup(prefix + "_1")`, ... `count` clips.
std::vector<ClipPtr> LookupClipArray(const ClipLookup& lookup, const std::string& prefix, int count);

/// True when a running timer's deadline has passed; then moves the deadline
/// to now + interval. The caller plays the clip. One rule for every
/// hand-made timer (footsteps, cage, gallop, elevator hum).
bool SeTimerDue(bool running, float& nextTime, float interval);

/// Base of every sound manager: the effect source on the manager's own object
/// and one-shot plays on it (overlapping sounds mix).
class SoundManagerBase : public Behaviour {
 public:
  /// Takes the effect source (the first AudioSource on this object).
  void Awake() override;
  void Start() override;

  /// Plays `ac` once at full volume; nothing when `ac` is not set.
  void PlaySe(const ClipPtr& ac);
  /// Plays `ac` once at `volume` (0..1).
  void PlaySe(const ClipPtr& ac, float volume);

  /// Sets every clip field of this manager from `lookup` by clip name.
  virtual void SetClips(const ClipLookup& lookup) = 0;
  /// SetClips from the game's synthesized sound bank.
  void SetClipsFromBank();

  /// The effect source (null when the object has none).
  AudioSource* effectSource();

 protected:
  AudioSource* audiosource = nullptr;
};

/// The repeater: plays a clip at once, then once every interval until stopped.
/// Plays through a manager's PlaySe.
class RepeatSeInfoGeneral {
 public:
  RepeatSeInfoGeneral() = default;
  RepeatSeInfoGeneral(float playKankaku, SoundManagerBase* soundMng, ClipPtr repeatClip);
  virtual ~RepeatSeInfoGeneral() = default;
  RepeatSeInfoGeneral(const RepeatSeInfoGeneral&) = default;
  RepeatSeInfoGeneral& operator=(const RepeatSeInfoGeneral&) = default;

  /// The repeater runs. Room code may clear it directly to stop it.
  bool isRepeating = false;
  /// Game-clock time of the next play (s).
  float nextSeTime = 0;
  /// Interval between plays (s).
  float sePlayKankaku = 0;

  /// Runs: schedules the next play one interval ahead and plays at once.
  virtual void StartSeRepeating();
  /// Per frame: once the deadline has passed, plays and schedules the next.
  void SeRepeatProcess();
  /// Stops repeating; the clip already sounding finishes.
  void StopSeRepeating();
  const ClipPtr& clip() const { return repeatClip; }
  /// Replaces the clip (a manager whose clips are set after its wake hook
  /// hands them on here); timing is kept.
  void SetClip(ClipPtr c) { repeatClip = std::move(c); }

 protected:
  virtual void PlayRepeatClip();
  ClipPtr repeatClip;
  Ref<SoundManagerBase> soundMng;
};

/// Counted repeater: plays `repeatNumMax` times in all (at least once), then
/// stops by itself.
class RepeatSeInfoByNum : public RepeatSeInfoGeneral {
 public:
  using RepeatSeInfoGeneral::RepeatSeInfoGeneral;
  /// Number of plays in all.
  int repeatNumMax = 1;
  /// As the base, and counts the first play.
  void StartSeRepeating() override;
  /// Per frame: as SeRepeatProcess, counting plays up to repeatNumMax.
  void SeRepeatProcessByNum();
  int repeatNum() const { return repeatNum_; }

 private:
  int repeatNum_ = 0;
};

/// Source-bound repeater: plays as a one-shot on a given audio source.
class RepeatSeInfoOnSource : public RepeatSeInfoGeneral {
 public:
  RepeatSeInfoOnSource() = default;
  RepeatSeInfoOnSource(float playKankaku, AudioSource* audioSrc, ClipPtr repeatClip);
  /// Binds the source when none is bound yet (the source was added later).
  void BindSourceIfNone(AudioSource* src);

 protected:
  void PlayRepeatClip() override;
  Ref<AudioSource> audioSrc;
};

/// The general manager: footsteps and the teleport sound for spot-to-spot
/// movement and room exits. Sits on the "SoundManager" object, alone or
/// beside a room's own manager.
class SoundManagerGeneral : public SoundManagerBase {
 public:
  /// Interval of the footstep repeater (s).
  static constexpr float ASHIOTO_PLAY_KANKAKU = 0.6f;
  ClipPtr ashioto_single;
  ClipPtr shunkan_idou;
  /// Footsteps: callers use StartSeRepeating / StopSeRepeating.
  RepeatSeInfoGeneral ashiotoSeRepeat;

  void Awake() override;
  void Start() override;
  void Update() override;
  /// The teleport sound.
  void SeShunkanIdou();
  void SetClips(const ClipLookup& lookup) override;

  /// The SoundManagerGeneral on the active object tagged "SoundManager", or null.
  static SoundManagerGeneral* GetSoundManagerGeneral();
};

/// Cat voices of every room with a cat: cat_1 .. cat_4 at volume 0.4.
class SoundManagerWithCat : public SoundManagerBase {
 public:
  static constexpr float CAT_VOLUME = 0.4f;
  ClipPtr cat_1, cat_2, cat_3, cat_4;

  /// `cat_1` or `cat_3`, equal chance (through mk::Random).
  void SeCatNakigoe();
  void SeCatNakigoe1();
  void SeCatNakigoe2Short();
  void SeCatNakigoe3();
  void SeCatNakigoe4Amae();
  void SetClips(const ClipLookup& lookup) override;
};

/// One delayed play.
struct DelayPlayInfo {
  ClipPtr clip;
  float playTime = 0;  ///< game-clock time (s)
};

/// Managers with a long-sound source and delayed plays.
class SoundManagerWithLongSe : public SoundManagerWithCat {
 public:
  /// Second source for one long sound (looping or not, as configured).
  Ref<AudioSource> longSoundAudioSource;
  std::vector<DelayPlayInfo> delayPlayList;

  /// Plays `clip` on the long-sound source, replacing what it played.
  void PlayLongSe(const ClipPtr& clip);
  void StopLongSe();
  /// Plays `seClip` with PlaySe once `delayTime` seconds have passed.
  void AddDelayPlayClip(const ClipPtr& seClip, float delayTime);

 protected:
  /// Per frame: plays and removes every due entry, last added first.
  void DelayPlayProcess();
};

/// Managers of the extra stages: a hand-made footstep timer.
class SoundManagerWithAshiotoTimer : public SoundManagerWithCat {
 public:
  ClipPtr ashioto_single;
  /// Footsteps run.
  bool isMoving = false;
  /// Game-clock time of the next step (s).
  float nextAshiotoTime = 0;
  /// Interval between steps (s); each manager sets its own.
  float ashiotoPlayKankaku = 0.7f;

  /// Runs the footsteps and plays one step at once.
  void startAshioto();
  void stopAshioto();
  /// One step.
  void SeAshiotoSingle();
  void SetClips(const ClipLookup& lookup) override;

 protected:
  /// Per frame: a step whenever the deadline has passed.
  void AshiotoProcess();
};

}  // namespace mk
