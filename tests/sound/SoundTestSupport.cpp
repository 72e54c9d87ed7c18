/*
 * Collects the clip names that the sound managers ask for, without playing a sound. Ask adds a
 * manager to a probe object and hands its SetClips a lookup that notes each name;
 * AllManagerClipNames runs Ask for each manager type it lists. A manager class that is not listed
 * there adds no names to the result.
 */
#include "sound/SoundTestSupport.h"

#include "sound/BgmManagerForExtra3.h"
#include "sound/Extra2GoalSoundManager.h"
#include "sound/Extra2SoundManager.h"
#include "sound/SoundManager2nd.h"
#include "sound/SoundManagerExtra1.h"
#include "sound/SoundManagerExtra3.h"
#include "sound/SoundManagerFirstRoom.h"
#include "sound/SoundManagerGeneral.h"
#include "sound/SoundManagerGoal.h"
#include "sound/SoundManagerStage2FirstRoom.h"
#include "sound/SoundManagerStage2SecondRoom.h"
#include "sound/SoundManagerStage3_1stRoom.h"
#include "sound/SoundManagerStage3_2ndRoom.h"
#include "sound/TryIdouModeSoundManager.h"
#include "support/SceneFixture.h"

namespace mk::test {

namespace {
template <class T>
void Ask(std::set<std::string>& names) {
  GameObject* go = GameObject::Create("Probe");
  go->AddComponent<AudioSource>();
  T* m = go->AddComponent<T>();
  m->SetClips([&](const std::string& n) {
    names.insert(n);
    // An empty ClipPtr is enough, because the name is already noted and nothing is played here.
    return ClipPtr();
  });
}
}  // namespace

std::set<std::string> AllManagerClipNames() {
  // One set for all managers, so a name shared by several is kept once.
  std::set<std::string> names;
  SceneFixture f;
  f.LoadBuilt("sound_clip_names", [&] {
    Ask<SoundManagerGeneral>(names);
    Ask<SoundManagerFirstRoom>(names);
    Ask<SoundManager2nd>(names);
    Ask<SoundManagerGoal>(names);
    Ask<SoundManagerStage2FirstRoom>(names);
    Ask<SoundManagerStage2SecondRoom>(names);
    Ask<SoundManagerStage3_1stRoom>(names);
    Ask<SoundManagerStage3_2ndRoom>(names);
    Ask<SoundManagerExtra1>(names);
    Ask<Extra2SoundManager>(names);
    Ask<Extra2GoalSoundManager>(names);
    Ask<SoundManagerExtra3>(names);
    Ask<TryIdouMode::TryIdouModeSoundManager>(names);
    Ask<BgmManagerForExtra3>(names);
  });
  return names;
}

}  // namespace mk::test
