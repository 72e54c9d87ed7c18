#include <gtest/gtest.h>

#include "core/SceneCatalogue.h"
#include "core/Util.h"
#include "core/UtilForExtra3.h"
#include "platform/engine/Object.h"
#include "support/Capture.h"
#include "support/SceneFixture.h"

using namespace mk;

TEST(SceneCatalogue, UnbuiltSceneIsReportedAndTheCurrentSceneStays) {
  test::SceneFixture f;
  InstallSceneCatalogue();
  f.LoadBuilt("catalogue_here", [] { GameObject::Create("Here"); });
  test::LogCapture log;
  SceneManager::LoadScene(SceneNames::Game);
  auto op = SceneManager::LoadSceneAsync("not_a_scene");
  f.Step(3);
  EXPECT_EQ(f.scene(), "catalogue_here");
  EXPECT_NE(f.Find("Here"), nullptr);
  EXPECT_FALSE(op->isDone());
  EXPECT_TRUE(log.Contains("The scene \"game\" is not built yet (staying in \"catalogue_here\")."));
  EXPECT_TRUE(log.Contains("There is no scene named \"not_a_scene\""));
}

TEST(SceneCatalogue, MoverManagerNameAndTagAgree) {
  EXPECT_EQ(Util::MOVER_MANAGER_TAG_NAME, Util::MOVER_MANAGER_NAME);
  EXPECT_EQ(Util::MOVER_MANAGER_NAME, "FloorMovers");
  test::SceneFixture f;
  f.LoadBuilt("catalogue_player", [] { GameObject::Create("P")->SetTag("Player"); });
  ASSERT_NE(UtilForExtra3::GetPlayer(), nullptr);
  EXPECT_EQ(UtilForExtra3::GetPlayer()->gameObject()->name(), "P");
}
