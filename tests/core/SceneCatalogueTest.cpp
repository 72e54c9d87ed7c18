/*
 * Checks what happens when a scene that cannot be loaded is asked for, and how the shared lookups
 * find objects in the current scene. The first test reads the captured log and makes sure the old
 * scene is still there. The second compares the lookups in an empty scene with those in a filled
 * one.
 */
#include <gtest/gtest.h>

#include "core/SceneCatalogue.h"
#include "core/Util.h"
#include "core/UtilForExtra3.h"
#include "movement/MoverManagerForExtra3.h"
#include "platform/engine/Object.h"
#include "sound/SoundManagerExtra3.h"
#include "support/Capture.h"
#include "support/SceneFixture.h"

using namespace mk;

TEST(SceneCatalogue, UnbuiltSceneIsReportedAndTheCurrentSceneStays) {
  test::SceneFixture f;
  InstallSceneCatalogue();
  f.LoadBuilt("catalogue_here", [] { GameObject::Create("Here"); });
  // The capture has to be in place before the two loads, since their messages are what the test
  // reads.
  test::LogCapture log;
  SceneManager::LoadScene(SceneNames::Game);
  auto op = SceneManager::LoadSceneAsync("not_a_scene");
  f.Step(3);
  EXPECT_EQ(f.scene(), "catalogue_here");
  EXPECT_NE(f.Find("Here"), nullptr);
  // Even an unknown name gives the caller an operation object, but one that is still not done
  // after three frames.
  EXPECT_FALSE(op->isDone());
  EXPECT_TRUE(log.Contains("The scene \"game\" is not built yet (staying in \"catalogue_here\")."));
  EXPECT_TRUE(log.Contains("There is no scene named \"not_a_scene\""));
}

TEST(SceneCatalogue, MoverManagerNameAndTagAgree) {
  EXPECT_EQ(Util::MOVER_MANAGER_TAG_NAME, Util::MOVER_MANAGER_NAME);
  EXPECT_EQ(Util::MOVER_MANAGER_NAME, "FloorMovers");
  test::SceneFixture f;
  // With nothing to find, the lookups must answer null, so callers can test for a missing object.
  f.LoadBuilt("catalogue_empty", [] {});
  EXPECT_EQ(UtilForExtra3::GetPlayer(), nullptr);
  EXPECT_EQ(UtilForExtra3::GetSoundManagerExtra3(), nullptr);
  EXPECT_EQ(UtilForExtra3::GetMoverManagerForExtra3(), nullptr);

  SoundManagerExtra3* sound = nullptr;
  MoverManagerForExtra3* movers = nullptr;
  f.LoadBuilt("catalogue_lookups", [&] {
    // The name "P" differs from the tag, so this object can only be found as the player by its
    // tag.
    GameObject::Create("P")->SetTag("Player");
    GameObject* s = GameObject::Create("SoundManager");
    s->SetTag("SoundManager");
    sound = s->AddComponent<SoundManagerExtra3>();
    GameObject* m = GameObject::Create(Util::MOVER_MANAGER_NAME);
    m->SetTag(Util::MOVER_MANAGER_TAG_NAME);
    movers = m->AddComponent<MoverManagerForExtra3>();
  });
  ASSERT_NE(UtilForExtra3::GetPlayer(), nullptr);
  EXPECT_EQ(UtilForExtra3::GetPlayer()->gameObject()->name(), "P");
  EXPECT_EQ(UtilForExtra3::GetSoundManagerExtra3(), sound);
  EXPECT_EQ(UtilForExtra3::GetMoverManagerForExtra3(), movers);
}
