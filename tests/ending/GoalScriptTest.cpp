// The goal scene through the real binary and an automation script.
#include <gtest/gtest.h>

#include <string>

#include "app/RunMirekko.h"

using namespace mk::test;

// Runs the real program headless on the goal scene, once in a window and once for goggles; both
// runs must exit with status 0 and report the clear event in their output.
TEST(GoalScript, PlaysFromThePanelToTheStartSceneThroughTheCommandLine) {
  const std::string script = std::string(MIREKKO_SOURCE_DIR) + "/tests/ending/GoalScript.txt";
  for (const char* display : {"--window", "--goggles"}) {
    RunResult r = RunMirekko({"--headless", display, "--lang", "en", "--log-analytics", "--scene", "goal", "--script",
                              script});
    EXPECT_EQ(r.status, 0) << display << "\n" << r.out << r.err;
    EXPECT_NE((r.out + r.err).find("Analytics event: CLEAR_goal_"), std::string::npos);
  }
}
