// Room sound managers: repeaters, counted repeaters, delayed plays, the long
// sound, footstep and machine timers, cat voices, unset clips, lookups.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "platform/engine/Audio.h"
#include "platform/engine/Time.h"
#include "sound/BgmManagerForExtra3.h"
#include "sound/Extra2GoalSoundManager.h"
#include "sound/Extra2SoundManager.h"
#include "sound/SoundManager2nd.h"
#include "sound/SoundManagerExtra1.h"
#include "sound/SoundManagerExtra3.h"
#include "sound/SoundManagerGeneral.h"
#include "sound/SoundManagerGoal.h"
#include "sound/SoundManagerStage2FirstRoom.h"
#include "sound/SoundManagerStage2SecondRoom.h"
#include "sound/SoundManagerStage3_1stRoom.h"
#include "sound/SoundManagerStage3_2ndRoom.h"
#include "sound/TryIdouModeSoundManager.h"
#include "support/SceneFixture.h"

namespace {

using namespace mk;
// One frame of the scenes built here. Timers fire on a frame, so a play can come up to this much
// after its due time; the interval checks below allow one kDt plus 1e-4 for float rounding.
constexpr float kDt = 1.0f / 60.0f;

// A copy of one audio event's fields. The copies outlive AudioLog::Clear(), which
// ClipsSetAfterWakeReachTheRepeaters needs to gather plays across several Make calls.
struct Play {
  std::string clip;
  float time;
  long frame;
  float volume;
  std::string source;
};

// One-shots and plays heard since the last clear (stops left out).
std::vector<Play> Heard(const std::string& clip = "") {
  // Plays stay in log order, so checks on p[0] and p[1] also test which sound came first. With no
  // clip name given, plays of all clips are returned.
  std::vector<Play> out;
  for (const AudioEvent& e : AudioLog::events())
    if (e.kind != AudioEvent::Kind::Stop && (clip.empty() || e.clip == clip))
      out.push_back({e.clip, e.time, e.frame, e.volume, e.source});
  return out;
}

struct Options {
  bool clips = true;        // wire the bank's clips
  bool source = true;       // an effect source on the object
  // Needs clips to be true as well. It moves the SetClipsFromBank call from the AddComponent
  // callback to after AddComponent has returned.
  bool clipsAfterWake = false;
};

// A "SoundManager" object with manager M, built as a scene and started.
class SoundRoom : public ::testing::Test {
 protected:
  test::SceneFixture f{kDt, 99};

  // Loads a new scene on each call, so a test can go through several managers. A manager from an
  // earlier call is then no longer the one in the scene, and its plays are gone from the log.
  template <class M>
  M* Make(Options o = {}) {
    M* m = nullptr;
    f.LoadBuilt("sound_test_room", [&] {
      GameObject* go = GameObject::Create("SoundManager");
      go->SetTag(SOUND_MANAGER_TAG);
      if (o.source) go->AddComponent<AudioSource>();
      m = go->AddComponent<M>([&](M& mm) {
        if (o.clips && !o.clipsAfterWake) mm.SetClipsFromBank();
      });
      if (o.clips && o.clipsAfterWake) m->SetClipsFromBank();
    });
    f.Step();  // start hooks
    // Sounds made while the room is built and started are dropped, so that a test counts just what
    // its own calls cause.
    AudioLog::Clear();
    return m;
  }

  // Times between consecutive plays of `clip`.
  static std::vector<float> Gaps(const std::string& clip) {
    // n plays give n - 1 gaps: plays at 0, 0.6 and 1.2 give two gaps of 0.6. With one play or none
    // the result is empty, so callers check the size before using front() or back().
    std::vector<Play> p = Heard(clip);
    std::vector<float> g;
    for (size_t i = 1; i < p.size(); ++i) g.push_back(p[i].time - p[i - 1].time);
    return g;
  }
};

TEST_F(SoundRoom, RepeaterPlaysAtOnceThenEveryIntervalUntilStopped) {
  auto* m = Make<SoundManagerGeneral>();
  float t0 = Time::time();
  m->ashiotoSeRepeat.StartSeRepeating();
  ASSERT_EQ(Heard("ashioto_single").size(), 1u);
  EXPECT_FLOAT_EQ(Heard()[0].time, t0);
  EXPECT_FLOAT_EQ(Heard()[0].volume, 1.0f);

  // Five intervals of 0.6 s end at 3.0 s; the extra 0.05 s is three frames for plays that come
  // late. Together with the play at the start that makes six plays, so five gaps.
  f.StepSeconds(3.05f);
  // 0.6 s apart, each on the first frame after its due time.
  std::vector<float> gaps = Gaps("ashioto_single");
  ASSERT_EQ(gaps.size(), 5u);
  for (float g : gaps) {
    EXPECT_GT(g, 0.6f - 1e-4f);
    EXPECT_LE(g, 0.6f + kDt + 1e-4f);
  }
  m->ashiotoSeRepeat.StopSeRepeating();
  size_t n = Heard().size();
  f.StepSeconds(2.0f);
  EXPECT_EQ(Heard().size(), n);

  // Clearing the flag directly stops it too (room exits do this).
  m->ashiotoSeRepeat.StartSeRepeating();
  m->ashiotoSeRepeat.isRepeating = false;
  f.StepSeconds(1.0f);
  EXPECT_EQ(Heard().size(), n + 1);
}

TEST_F(SoundRoom, RoomRepeatersKeepTheirIntervals) {
  {
    auto* m = Make<SoundManagerStage3_1stRoom>();
    m->StartAshioto();
    f.StepSeconds(1.9f);
    m->StopAshioto();
    f.StepSeconds(1.0f);
    EXPECT_EQ(Heard("ashioto").size(), 4u);  // 0, 0.6, 1.2, 1.8
  }
  {
    auto* m = Make<SoundManagerStage2FirstRoom>();
    m->StartTeppanBakibaki();
    f.StepSeconds(1.0f);
    m->SetTeppanBakibakiPlayKankaku(0.1f);  // takes effect from the next play
    f.StepSeconds(1.0f);
    m->StopTeppanBakibaki();
    std::vector<float> g = Gaps("teppan_bakibaki_single_kick_low");
    ASSERT_GE(g.size(), 5u);
    // The first gap lies before the change and the last one after it. The gaps between are not
    // compared, since the one running at the change still has the old length.
    EXPECT_NEAR(g.front(), 0.4f, kDt + 1e-4f);
    EXPECT_NEAR(g.back(), 0.1f, kDt + 1e-4f);
  }
}

TEST_F(SoundRoom, CountedRepeaterPlaysRepeatNumMaxTimesInAll) {
  // Pairs of the count asked for and the plays expected. The first play is part of the count: 3
  // gives plays near 0, 0.2 and 0.4 s. Asking for 0 still gives one play.
  const std::pair<int, size_t> cases[] = {{3, 3}, {1, 1}, {5, 5}, {0, 1}};
  for (auto [asked, plays] : cases) {
    SCOPED_TRACE(asked);
    auto* m = Make<SoundManagerStage2FirstRoom>();
    m->StartTeppanHit(asked);
    f.StepSeconds(2.0f);
    EXPECT_EQ(Heard("teppan_hit").size(), plays);
    EXPECT_FALSE(m->teppanHitRepeatSeInfo.isRepeating);
    for (float g : Gaps("teppan_hit")) EXPECT_NEAR(g, 0.2f, kDt + 1e-4f);
  }
}

// Works for a manager that has these three clip fields, AddDelayPlayClip and delayPlayList. The
// log must be empty on entry, since the first check expects no plays at all.
template <class M>
void CheckDelayedPlays(test::SceneFixture& f, M* m) {
  ClipPtr a = m->seikai, b = m->fuseikai, late = m->open_last_door;
  m->AddDelayPlayClip(a, 0.5f);
  m->AddDelayPlayClip(b, 0.5f);
  m->AddDelayPlayClip(late, 1.5f);
  // Stops just short of the 0.5 s delay; the next 0.1 s step carries the clock to about 0.55 s,
  // past it, so both short delays come due between the two checks.
  f.StepSeconds(0.45f);
  EXPECT_TRUE(Heard().empty());
  f.StepSeconds(0.1f);
  std::vector<Play> p = Heard();
  ASSERT_EQ(p.size(), 2u);
  // Due in the same frame: the later-added one first.
  EXPECT_EQ(p[0].clip, "fuseikai");
  EXPECT_EQ(p[1].clip, "seikai");
  EXPECT_EQ(p[0].frame, p[1].frame);
  // An entry leaves the list when it plays, so just the 1.5 s one is left. The next step takes the
  // clock to about 1.65 s, which empties the list.
  EXPECT_EQ(m->delayPlayList.size(), 1u);
  f.StepSeconds(1.1f);
  EXPECT_EQ(Heard("open_last_door").size(), 1u);
  EXPECT_TRUE(m->delayPlayList.empty());
}

TEST_F(SoundRoom, DelayedPlaysDueTogetherPlayInReverseOrderOfAdding) {
  CheckDelayedPlays(f, Make<SoundManagerStage2SecondRoom>());
  AudioLog::Clear();
  CheckDelayedPlays(f, Make<SoundManagerStage3_2ndRoom>());
}

TEST_F(SoundRoom, OneLongSoundAtATime) {
  SoundManagerStage2SecondRoom* m = nullptr;
  f.LoadBuilt("sound_long", [&] {
    GameObject* go = GameObject::Create("SoundManager");
    go->SetTag(SOUND_MANAGER_TAG);
    go->AddComponent<AudioSource>();
    GameObject* longGo = GameObject::Create("LongSound");
    AudioSource* longSrc = longGo->AddComponent<AudioSource>([](AudioSource& s) { s.loop = true; });
    m = go->AddComponent<SoundManagerStage2SecondRoom>([&](SoundManagerStage2SecondRoom& mm) {
      mm.longSoundAudioSource = longSrc;
      mm.SetClipsFromBank();
    });
  });
  f.Step();
  // The mixer is shared through Instance(), so voices left from before would add to
  // activeVoices(). Stopping them makes the counts of 1 and 0 below stand for the long sound
  // alone.
  Mixer::Instance().StopAll();
  AudioLog::Clear();
  AudioSource* longSrc = m->longSoundAudioSource.get();
  ASSERT_NE(longSrc, nullptr);

  m->StartWaterPut();
  f.Step();
  EXPECT_TRUE(longSrc->isPlaying());
  m->PlayLongSe(m->shower);  // replaces the water
  EXPECT_EQ(longSrc->clip, m->shower);
  // Two long sounds were started on one source, yet one voice remains: the shower took the place
  // of the water and does not mix with it.
  EXPECT_EQ(Mixer::Instance().activeVoices(), 1u);
  std::vector<Play> p = Heard();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].clip, "water_put");
  EXPECT_EQ(p[1].clip, "shower");
  EXPECT_EQ(p[1].source, "LongSound");
  m->StopLongSe();
  EXPECT_FALSE(longSrc->isPlaying());
  EXPECT_EQ(Mixer::Instance().activeVoices(), 0u);

  // Without a long-sound source the calls do nothing.
  m->longSoundAudioSource = nullptr;
  m->StartWaterPut();
  m->StopLongSe();
}

TEST_F(SoundRoom, UnsetClipsAndMissingSourcesPlayNothingAndBreakNothing) {
  {
    auto* m = Make<SoundManagerExtra3>({.clips = false});
    m->StartGalop();
    m->startCageMoving();
    m->StartEatCarrot();
    m->StartZebraCageOpening();
    m->startAshioto();
    m->PlayZebraPassIconChangeSound(0, 0);
    m->SeCatNakigoe();
    m->PlaySe(nullptr);
    // Long enough for the footstep (0.6 s), gallop (0.5 s) and cage (2 s) timers to come due again
    // with their clips still unset.
    f.StepSeconds(3.0f);
    m->stopCageMoving();
    EXPECT_TRUE(Heard().empty());
  }
  {
    // Clips set, no audio source on the object.
    auto* m = Make<SoundManager2nd>({.source = false});
    m->SeSeikai();
    m->SeKigoChange(3);
    m->PlayMusic();
    m->SeCatNakigoe();
    f.Step();
    EXPECT_TRUE(Heard().empty());
  }
  {
    // Array indices out of range play nothing.
    auto* m = Make<SoundManager2nd>();
    m->SeKigoChange(-1);
    m->SeKigoChange(9);
    auto* x3 = Make<SoundManagerExtra3>();
    // The first argument picks one of four icon sets and the second a clip in it; sets 0 to 3 and
    // clip 4 are played in a later test, so 4 and 5 here are one past those.
    x3->PlayZebraPassIconChangeSound(4, 0);
    x3->PlayZebraPassIconChangeSound(0, 5);
    x3->PlayZebraPassIconChangeSound(-1, -1);
    auto* x2 = Make<Extra2SoundManager>();
    x2->SeNumberInput(9);
    auto* x1 = Make<SoundManagerExtra1>();
    x1->SeColorChange(7);
    EXPECT_TRUE(Heard().empty());
    (void)m;
  }
}

TEST_F(SoundRoom, CatVoicesPickCat1OrCat3AtVolume04) {
  auto* m = Make<SoundManagerStage2FirstRoom>();
  std::map<std::string, int> counts;
  // If both voices are equally likely, 400 calls give about 200 each with a standard deviation of
  // 10. The bound of 140 is six deviations away, so chance alone will hardly fail it.
  for (int i = 0; i < 400; ++i) m->SeCatNakigoe();
  for (const Play& p : Heard()) {
    ++counts[p.clip];
    EXPECT_FLOAT_EQ(p.volume, 0.4f);
  }
  // This must come before the lookups below, because operator[] on a map adds a missing name with
  // count 0 and would change the size.
  ASSERT_EQ(counts.size(), 2u);
  EXPECT_GT(counts["cat_1"], 140);
  EXPECT_GT(counts["cat_3"], 140);
  AudioLog::Clear();
  m->SeCatNakigoe2Short();
  m->SeCatNakigoe4Amae();
  m->SeCatNakigoe1();
  m->SeCatNakigoe3();
  std::vector<Play> p = Heard();
  ASSERT_EQ(p.size(), 4u);
  const char* want[] = {"cat_2", "cat_4", "cat_1", "cat_3"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(p[static_cast<size_t>(i)].clip, want[i]);
    EXPECT_FLOAT_EQ(p[static_cast<size_t>(i)].volume, 0.4f);
  }
}

TEST_F(SoundRoom, ClipsSetAfterWakeReachTheRepeaters) {
  std::vector<Play> p;
  // Make clears the log each time, so the plays of one manager are copied into p before the next
  // one is built.
  auto collect = [&] {
    for (const Play& x : Heard()) p.push_back(x);
  };
  Make<SoundManagerGeneral>({.clipsAfterWake = true})->ashiotoSeRepeat.StartSeRepeating();
  collect();
  Make<SoundManagerStage2SecondRoom>({.clipsAfterWake = true})->StartJaguchiRotRepeat();
  collect();
  Make<SoundManagerStage3_2ndRoom>({.clipsAfterWake = true})->StartBridgeMoveRepeat();
  collect();
  auto* x3 = Make<SoundManagerExtra3>({.clipsAfterWake = true});
  x3->StartEatCarrot();
  x3->PlayZebraPassIconChangeSound(2, 1);
  collect();
  ASSERT_EQ(p.size(), 5u);
  EXPECT_EQ(p[0].clip, "ashioto_single");
  EXPECT_EQ(p[1].clip, "jaguchi_rot_single");
  EXPECT_EQ(p[1].source, "SoundManager");  // the source-bound repeater's effect source
  EXPECT_EQ(p[2].clip, "bridge_move_single");
  EXPECT_EQ(p[3].clip, "zebra_eat_carrot");
  EXPECT_EQ(p[4].clip, "fruitIconChangeSounds_1");
}

TEST_F(SoundRoom, FootstepTimersOfTheExtraStages) {
  {
    auto* m = Make<SoundManagerExtra1>();
    EXPECT_FLOAT_EQ(m->ashiotoPlayKankaku, 0.7f);
    m->startAshioto();
    f.StepSeconds(1.5f);
    m->stopAshioto();
    f.StepSeconds(1.0f);
    EXPECT_EQ(Heard("ashioto_single").size(), 3u);  // 0, 0.7, 1.4
  }
  {
    auto* m = Make<Extra2GoalSoundManager>();
    m->StartAshiotoSlow();
    f.StepSeconds(3.0f);
    EXPECT_EQ(Heard("ashioto_single").size(), 3u);  // 0, 1.4, 2.8
    m->startAshiotoFast();
    EXPECT_FLOAT_EQ(m->ashiotoPlayKankaku, 0.7f);
    m->stopAshioto();
    // A spot may drive the timer by hand.
    AudioLog::Clear();
    // The first step is played by hand and the next due time is set one interval ahead. Within 1.5
    // s the timer then adds one play, at about 1.4 s, which makes two.
    m->ashiotoPlayKankaku = 1.4f;
    m->isMoving = true;
    m->nextAshiotoTime = Time::time() + 1.4f;
    m->SeAshiotoSingle();
    f.StepSeconds(1.5f);
    EXPECT_EQ(Heard("ashioto_single").size(), 2u);
  }
  {
    auto* m = Make<SoundManagerExtra3>();
    EXPECT_FLOAT_EQ(m->ashiotoPlayKankaku, 0.6f);
  }
}

TEST_F(SoundRoom, ElevatorHumQuickensWithSpeedAndEndsWithTheStop) {
  auto* m = Make<Extra2SoundManager>();
  m->SetElevatorMovingTimeSpan(0);
  // The interval follows 63 / (speed^1.8 + 63) + 0.015625. At speed 0 that is 1 + 0.015625; at
  // speed 10 it is 63 / 126.1 + 0.015625, about 0.515 s.
  EXPECT_FLOAT_EQ(m->elevatorMovingTimeSpan, 1.015625f);
  m->SetElevatorMovingTimeSpan(10);  // 10^1.8 is about 63: half the interval
  EXPECT_NEAR(m->elevatorMovingTimeSpan, 63.0f / (std::pow(10.0f, 1.8f) + 63.0f) + 0.015625f, 1e-6f);
  EXPECT_NEAR(m->elevatorMovingTimeSpan, 0.516f, 0.01f);
  // Going down hums as fast as going up; a speed that is not a number keeps
  // the last interval instead of stalling the hum.
  m->SetElevatorMovingTimeSpan(-10);
  EXPECT_NEAR(m->elevatorMovingTimeSpan, 0.516f, 0.01f);
  m->SetElevatorMovingTimeSpan(std::nanf(""));
  EXPECT_NEAR(m->elevatorMovingTimeSpan, 0.516f, 0.01f);
  m->SetElevatorMovingTimeSpan(INFINITY);
  EXPECT_NEAR(m->elevatorMovingTimeSpan, 0.516f, 0.01f);

  m->StartElevatorMoving();
  EXPECT_FLOAT_EQ(m->elevatorMovingTimeSpan, 1.0f);
  f.StepSeconds(2.1f);
  EXPECT_EQ(Heard("elevator_moving").size(), 3u);  // 0, 1, 2
  m->StopElevatorMoving();
  f.StepSeconds(2.0f);
  EXPECT_EQ(Heard("elevator_moving").size(), 3u);
  EXPECT_EQ(Heard("elevator_stop").size(), 1u);
}

TEST_F(SoundRoom, Extra3CageGallopAndIconSounds) {
  auto* m = Make<SoundManagerExtra3>();
  m->startCageMoving();
  f.StepSeconds(4.1f);
  m->stopCageMoving();
  EXPECT_EQ(Heard("cage_moving_single").size(), 3u);  // 0, 2, 4
  EXPECT_EQ(Heard("cage_start_move").size(), 1u);

  AudioLog::Clear();
  m->StartGalop();
  f.StepSeconds(1.05f);
  m->SetGalopSpeed(0.25f);
  f.StepSeconds(1.0f);
  m->StopGalop();
  f.StepSeconds(1.0f);
  std::vector<float> g = Gaps("zebra_dash_single");
  ASSERT_GE(g.size(), 5u);
  EXPECT_NEAR(g.front(), 0.5f, kDt + 1e-4f);
  EXPECT_NEAR(g.back(), 0.25f, kDt + 1e-4f);

  AudioLog::Clear();
  // The order here is the order of the face index: 0 is the baseball set and 3 the music set. The
  // second argument becomes the number at the end of the clip name.
  const char* sets[] = {"baseballIconChangeSounds", "fashionIconChangeSounds", "fruitIconChangeSounds",
                        "musicIconChangeSounds"};
  for (int face = 0; face < 4; ++face) m->PlayZebraPassIconChangeSound(face, 4);
  std::vector<Play> p = Heard();
  ASSERT_EQ(p.size(), 4u);
  for (int face = 0; face < 4; ++face) EXPECT_EQ(p[static_cast<size_t>(face)].clip, std::string(sets[face]) + "_4");
}

TEST_F(SoundRoom, NamedEffectsPlayTheirClipsAtTheirVolumes) {
  {
    auto* m = Make<SoundManager2nd>();
    m->SeKeyInput();
    m->SeKigoSeikai();
    m->SeKigoChange(8);
    m->SeHiyo1();
    std::vector<Play> p = Heard();
    // Four calls give five plays, because SeKigoSeikai starts two clips in the same frame.
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].clip, "key_input");
    EXPECT_FLOAT_EQ(p[0].volume, 0.5f);
    EXPECT_EQ(p[1].clip, "kigo_seikai");
    EXPECT_EQ(p[2].clip, "kigo_seikai_hakusyu");
    EXPECT_EQ(p[1].frame, p[2].frame);
    EXPECT_EQ(p[3].clip, "kigo_change_8");
    EXPECT_EQ(p[4].clip, "hiyo1");
  }
  {
    // The music source: the room's music, then the after-clear music.
    SoundManager2nd* m = nullptr;
    AudioSource* music = nullptr;
    f.LoadBuilt("sound_music", [&] {
      GameObject* go = GameObject::Create("SoundManager");
      go->SetTag(SOUND_MANAGER_TAG);
      go->AddComponent<AudioSource>();
      music = GameObject::Create("Music")->AddComponent<AudioSource>([](AudioSource& s) { s.loop = true; });
      m = go->AddComponent<SoundManager2nd>([&](SoundManager2nd& mm) {
        mm.MusicAudioSource = music;
        mm.SetClipsFromBank();
      });
    });
    f.Step();
    AudioLog::Clear();
    m->PlayMusic();
    m->StopMusic();
    m->SetMusicAfterClear();
    m->PlayMusic();
    std::vector<Play> p = Heard();
    // Two plays from four calls: StopMusic adds none that Heard counts, and SetMusicAfterClear
    // changes which clip PlayMusic takes without playing it.
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].clip, "music_second_room");
    EXPECT_EQ(p[1].clip, "musicAfterClear");
  }
  {
    auto* m = Make<Extra2GoalSoundManager>();
    for (int i = 0; i < 40; ++i) m->SeElephant();
    for (const Play& p : Heard()) {
      EXPECT_TRUE(p.clip == "elephant_1" || p.clip == "elephant_3") << p.clip;
      EXPECT_FLOAT_EQ(p.volume, 1.0f);
    }
  }
  {
    auto* m = Make<SoundManagerExtra1>();
    for (int i = 0; i < 60; ++i) m->SeNinePuzzleMove();
    std::map<std::string, int> c;
    for (const Play& p : Heard()) ++c[p.clip];
    // Sixty calls are plenty to meet each of the three clips: with equal chances, one given clip
    // stays unheard with a chance of (2/3)^60, far below one in a billion.
    EXPECT_EQ(c.size(), 3u);
  }
  {
    auto* m = Make<TryIdouMode::TryIdouModeSoundManager>();
    m->SeTglChange();
    m->PlaySe(m->tglChange);
    EXPECT_EQ(Heard("tglChange").size(), 2u);
  }
}

TEST_F(SoundRoom, BgmOfExtra3SetsItsVolumes) {
  BgmManagerForExtra3* m = nullptr;
  f.LoadBuilt("sound_bgm", [&] {
    GameObject* go = GameObject::Create("Bgm");
    go->AddComponent<AudioSource>();
    m = go->AddComponent<BgmManagerForExtra3>([](BgmManagerForExtra3& b) { b.SetClipsFromBank(); });
  });
  f.Step();
  AudioLog::Clear();
  AudioSource* src = m->audioSrc.get();
  ASSERT_NE(src, nullptr);
  m->StartWilhelmTell();
  EXPECT_FLOAT_EQ(src->volume(), 1.0f);
  m->MakeSmallBgmVolume();
  EXPECT_FLOAT_EQ(src->volume(), 0.1f);
  m->StartGoalBgm();
  EXPECT_FLOAT_EQ(src->volume(), 0.5f);
  EXPECT_EQ(src->clip->name, "goalBgm");
  m->StopBgm();
  EXPECT_FALSE(src->isPlaying());
  // Just the two start calls count as plays; changing the volume does not start the clip again.
  ASSERT_EQ(Heard().size(), 2u);
  EXPECT_EQ(Heard()[0].clip, "wilhelmTellHorseRiding");
}

TEST_F(SoundRoom, LookupsFindTheManagerOnTheTaggedObject) {
  auto* g = Make<SoundManagerGeneral>();
  EXPECT_EQ(SoundManagerGeneral::GetSoundManagerGeneral(), g);
  // A lookup for a manager type that is not in the current scene gives nullptr, though another
  // manager carries the same tag.
  EXPECT_EQ(SoundManagerStage2SecondRoom::GetSoundManager(), nullptr);
  auto* s2 = Make<SoundManagerStage2SecondRoom>();
  EXPECT_EQ(SoundManagerStage2SecondRoom::GetSoundManager(), s2);
  EXPECT_EQ(SoundManagerGeneral::GetSoundManagerGeneral(), nullptr);
  auto* s3 = Make<SoundManagerStage3_2ndRoom>();
  EXPECT_EQ(SoundManagerStage3_2ndRoom::GetSoundManager(), s3);
  auto* x3 = Make<SoundManagerExtra3>();
  EXPECT_EQ(SoundManagerExtra3::GetSoundManager(), x3);
}

}  // namespace
