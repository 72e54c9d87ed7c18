/*
 * Checks that display mode, move mode and progress survive scene changes and restarts. The display
 * mode lives on one GeneralParam object carried from scene to scene, the move mode is a static
 * flag, and progress and move mode are also written through DataManager. The tests set or save a
 * value, change scene or start again with a new fixture, step so that the start hooks run, and
 * then look the object up afresh.
 */
#include "core/GeneralParam.h"

#include <gtest/gtest.h>

#include "core/BackScript.h"
#include "core/CoreTestScenes.h"
#include "core/DataManager.h"
#include "core/SceneCatalogue.h"
#include "platform/engine/Device.h"
#include "platform/engine/TypeRegistry.h"
#include "support/SceneFixture.h"

using namespace mk;

namespace {

std::vector<GeneralParam*> AllGeneralParams() { return World::Current().FindObjectsOfType<GeneralParam>(true); }

// What a start-scene behaviour sees when it looks the object up by name in
// its start hook, as the menus do.
class GeneralParamProbe : public Behaviour {
 public:
  // Static, so the result can be read without holding on to a probe whose scene may be gone. It is
  // null if the object or its component was not found.
  static inline GeneralParam* seen = nullptr;
  void Start() override {
    GameObject* go = GameObject::Find(GeneralParam::OBJECT_NAME);
    seen = go ? go->GetComponent<GeneralParam>() : nullptr;
  }
};

// The probe is created ahead of the GeneralParam object, so the lookup is tried from an object
// made earlier than its target.
void BuildStartWithProbe() {
  GameObject::Create("Probe")->AddComponent<GeneralParamProbe>();
  test::BuildStartWithGeneralParam();
}

}  // namespace

TEST(GeneralParam, AFirstRunLoadsTheDefaultsOfAnEmptyStore) {
  test::FreshSave save;
  GeneralParam::isShunkanIdouMode = false;  // whatever it was before
  test::ScopedScene start(SceneNames::Start, &test::BuildStartWithGeneralParam);
  test::SceneFixture f;
  ASSERT_TRUE(f.Load(SceneNames::Start));
  f.Step();
  GeneralParam* gp = GeneralParam::Find();
  ASSERT_NE(gp, nullptr);
  EXPECT_FALSE(gp->HasClearedToDispExtraBtn());
  // The flag was forced to false above, so true has to come from loading the default.
  EXPECT_TRUE(GeneralParam::isShunkanIdouMode);
  EXPECT_FALSE(gp->isVr);
}

TEST(GeneralParam, SavedProgressAndMoveModeAreLoadedAtStart) {
  test::FreshSave save;
  DataManager::SetHasCleared();
  // 0 stands for false, the opposite of the default, so a load that fell back to the defaults
  // would fail the check below.
  DataManager::SetShunkanIdouMode(0);
  test::FreshSave::Restart();
  test::ScopedScene start(SceneNames::Start, &test::BuildStartWithGeneralParam);
  test::SceneFixture f;
  ASSERT_TRUE(f.Load(SceneNames::Start));
  f.Step();
  EXPECT_TRUE(GeneralParam::Find()->HasClearedToDispExtraBtn());
  EXPECT_FALSE(GeneralParam::isShunkanIdouMode);
}

TEST(GeneralParam, SetHasClearedIsSavedAndSeenAfterARestart) {
  test::FreshSave save;
  test::ScopedScene start(SceneNames::Start, &test::BuildStartWithGeneralParam);
  {
    test::SceneFixture f;
    ASSERT_TRUE(f.Load(SceneNames::Start));
    f.Step();
    GeneralParam::Find()->SetHasCleared();
    EXPECT_TRUE(GeneralParam::Find()->HasClearedToDispExtraBtn());
    EXPECT_TRUE(DataManager::GetHasCleared());
  }
  // The first fixture has ended with its scope, so the second run must take the flag from the
  // store and not from a GeneralParam still alive.
  test::FreshSave::Restart();
  test::SceneFixture again;
  ASSERT_TRUE(again.Load(SceneNames::Start));
  again.Step();
  EXPECT_TRUE(GeneralParam::Find()->HasClearedToDispExtraBtn());
}

// Start -> room in goggles -> back to start, twice: one GeneralParam, the
// first one, still saying goggles; the menus' find by name sees that one.
TEST(GeneralParam, ReturningToStartLeavesOneCopyThatKeepsTheLastDisplayMode) {
  test::FreshSave save;
  test::ScopedScene start(SceneNames::Start, &BuildStartWithProbe);
  test::ScopedScene room("gp_room", [] { test::BuildTestRoom(); });
  test::SceneFixture f;
  ASSERT_TRUE(f.Load(SceneNames::Start));
  f.Step();
  ASSERT_EQ(AllGeneralParams().size(), 1u);
  GeneralParam* first = AllGeneralParams()[0];
  // The instance id is kept beside the pointer because a new object could land at a freed address
  // and compare equal.
  uint64_t firstId = first->GetInstanceID();
  EXPECT_EQ(GeneralParamProbe::seen, first);

  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    first->isVr = true;  // the goggles choice of the start scene
    SceneManager::LoadScene("gp_room");
    f.Step(2);
    ASSERT_EQ(f.scene(), "gp_room");
    ASSERT_EQ(AllGeneralParams().size(), 1u) << "it came along into the room";
    EXPECT_TRUE(f.Find("LeftEye") != nullptr) << "the room set up goggles mode from it";

    // Cleared so that the match below has to come from this visit's probe and not from the one
    // before.
    GeneralParamProbe::seen = nullptr;
    SceneManager::LoadScene(SceneNames::Start);
    // The start scene builds its own GeneralParam each time it loads; the steps give that second
    // copy time to go before the count.
    f.Step(3);
    ASSERT_EQ(f.scene(), SceneNames::Start);
    auto all = AllGeneralParams();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->GetInstanceID(), firstId);
    EXPECT_TRUE(all[0]->isVr);
    EXPECT_EQ(GeneralParamProbe::seen, first);
    EXPECT_EQ(GeneralParam::Find(), first);
  }
}

TEST(GeneralParam, AMoveModeChangeTakesEffectInTheNextRoomAndAfterARestart) {
  test::FreshSave save;
  test::ScopedScene start(SceneNames::Start, &test::BuildStartWithGeneralParam);
  {
    test::SceneFixture f;
    ASSERT_TRUE(f.Load(SceneNames::Start));
    f.Step();
    ASSERT_TRUE(GeneralParam::isShunkanIdouMode);
    // What the move-mode selection does.
    GeneralParam::isShunkanIdouMode = false;
    DataManager::SetShunkanIdouMode(0);
    auto scene = test::LoadScoped(f, "gp_next_room", [] { test::BuildTestRoom(); });
    f.Step();
    // Entering a room must not put the flag back to the default.
    EXPECT_FALSE(GeneralParam::isShunkanIdouMode);
  }
  GeneralParam::isShunkanIdouMode = true;  // a new run starts with the default
  test::FreshSave::Restart();
  test::SceneFixture again;
  ASSERT_TRUE(again.Load(SceneNames::Start));
  again.Step();
  // The flag was just set to true, so false here has to come from the stored 0.
  EXPECT_FALSE(GeneralParam::isShunkanIdouMode);
}

TEST(GeneralParam, ScriptsCanTargetTheDisplayModeBehaviours) {
  // The lookup is by string, so a class that is not registered shows up here at run time and not
  // when compiling.
  for (const char* name : {"GeneralParam", "CameraVrDefinizer", "GyroController", "BackScript", "StrUtil",
                           "ScriptForStartSceneForGvr"})
    EXPECT_NE(TypeRegistry::Find(name), nullptr) << name;
}

// The same round trip through the game's own start scene and the back button.
TEST(GeneralParam, TheRealStartSceneKeepsOneCopyAcrossABackButtonReturn) {
  if (!SceneRegistry::Has(SceneNames::Start)) GTEST_SKIP() << "the start scene is not built in this tree";
  test::FreshSave save;
  test::SceneFixture f;
  ASSERT_TRUE(f.Load(SceneNames::Start));
  f.Step(3);
  ASSERT_EQ(AllGeneralParams().size(), 1u);
  GeneralParam* first = AllGeneralParams()[0];
  first->isVr = true;
  auto room = test::LoadScoped(f, "gp_back_room", [] {
    test::BuildTestRoom();
    GameObject::Create("Back")->AddComponent<BackScript>();
  });
  f.Step(2);
  ASSERT_EQ(AllGeneralParams().size(), 1u);
  // One frame with the key down must be enough to leave the room. It is released at once, so the
  // start scene's own frames run without it.
  Input::SetKey(KeyCode::Escape, true);
  f.Step();
  Input::SetKey(KeyCode::Escape, false);
  ASSERT_EQ(f.scene(), SceneNames::Start);
  f.Step(3);
  auto all = AllGeneralParams();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0], first);
  EXPECT_TRUE(all[0]->isVr);
}
