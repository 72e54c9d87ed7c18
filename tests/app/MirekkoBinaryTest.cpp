// The real `mirekko` binary: scripts on the gaze demo, exit statuses, options.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/RunMirekko.h"

using mk::test::RunMirekko;
using mk::test::WriteTempFile;

namespace {

const char* kDemoScript =
    "# Rest the gaze on the left cube until it changes.\n"
    "expect-scene gaze_demo\n"
    "expect-text CubeLeftCount 0\n"
    "gaze CubeLeft\n"
    "expect-text CubeLeftCount 1\n"
    "gaze @GazeDemoCubeGeneral#1   # the right cube\n"
    "expect-text CubeRightCount 1\n"
    "look 0 60\n"
    "wait 0.5\n"
    "expect-text CubeLeftCount 1\n";

TEST(MirekkoScript, GazingAtADemoCubeChangesItAndPasses) {
  std::string path = WriteTempFile("demo.txt", kDemoScript);
  auto r = RunMirekko({"--headless", "--scene", "gaze_demo", "--script", path});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("passed"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("activated CubeLeft"), std::string::npos) << r.err;
}

TEST(MirekkoScript, ReadsStandardInput) {
  auto r = RunMirekko({"--headless", "--scene", "gaze_demo", "--script", "-"}, "gaze CubeRight\nexpect-text CubeRightCount 1\n");
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST(MirekkoScript, AFailedExpectationExitsOneWithFileLineAndWhatWasFound) {
  std::string path = WriteTempFile("fail.txt", "gaze CubeLeft\n\nexpect-text CubeLeftCount 2\nwait 1\n");
  auto r = RunMirekko({"--headless", "--scene", "gaze_demo", "--script", path});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(path + ":3: expected the text of \"CubeLeftCount\" to be \"2\", found \"1\""), std::string::npos)
      << r.err;
  EXPECT_EQ(r.out.find("passed"), std::string::npos);
}

TEST(MirekkoScript, AGazeThatCannotHitItsTargetFails) {
  // The floor has no collider: no gaze ray can rest on it.
  auto r = RunMirekko({"--headless", "--scene", "gaze_demo", "--script", "-"}, "wait 0.1\ngaze Floor\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("<stdin>:2: expected the gaze ray to hit \"Floor\""), std::string::npos) << r.err;
}

TEST(MirekkoScript, ALineItCannotUnderstandExitsTwoBeforeAnythingRuns) {
  std::string path = WriteTempFile("bad.txt", "gaze CubeLeft\n# fine so far\nlook left\n");
  auto r = RunMirekko({"--headless", "--scene", "gaze_demo", "--script", path});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(path + ":3: "), std::string::npos) << r.err;
  // Parsed before the first frame: the gaze of line 1 never happened.
  EXPECT_EQ(r.err.find("activated"), std::string::npos) << r.err;
}

TEST(MirekkoScript, AMissingScriptFileExitsTwo) {
  auto r = RunMirekko({"--headless", "--script", "/nonexistent/script.txt"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("cannot read the script /nonexistent/script.txt"), std::string::npos) << r.err;
}

TEST(MirekkoScript, RunsInTheWindowToo) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no DISPLAY (./scripts/test starts Xvfb for this)";
  std::string path = WriteTempFile("window.txt", kDemoScript);
  auto r = RunMirekko({"--scene", "gaze_demo", "--fixed-dt", "0.016666667", "--size", "320x180", "--script", path});
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST(MirekkoOptions, BadOptionsPrintTheUsageAndExitTwo) {
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},
      {"extra"},
      {"--scene"},
      {"--scene", ""},
      {"--lang", "fr"},
      {"--lang=JA"},
      {"--seed", "-1"},
      {"--seed", "12x"},
      {"--seed", "99999999999999999999"},
      {"--fixed-dt", "0"},
      {"--fixed-dt", "-0.1"},
      {"--fixed-dt", "nan"},
      {"--fixed-dt", "2"},
      {"--frames", "0"},
      {"--frames", "ten"},
      {"--size", "1280"},
      {"--size", "0x720"},
      {"--size", "1280x-5"},
      {"--size", "99999x10"},
      {"--headless=yes"},
      {"--headless", "--screenshot", "a.png"},
      {"--goggles", "--window", "--scene", "gaze_demo"},
      {"--goggles"},
      {"--script", "x.txt", "--frames", "5"},
      {"--export-sounds"},
      {"--scene", "no_such_scene", "--headless"},
  };
  for (const auto& args : bad) {
    std::string shown;
    for (auto& a : args) shown += a + " ";
    auto r = RunMirekko(args);
    EXPECT_EQ(r.status, 2) << shown << "\n" << r.err;
    EXPECT_NE(r.err.find("mirekko: "), std::string::npos) << shown;
    if (args[0] != "--scene" || args.size() < 3) {
      EXPECT_NE(r.err.find("Usage: mirekko"), std::string::npos) << shown << "\n" << r.err;
    }
  }
}

TEST(MirekkoOptions, HelpVersionAndAHeadlessRun) {
  auto help = RunMirekko({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--script FILE"), std::string::npos);
  auto version = RunMirekko({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("mirekko ", 0), 0u) << version.out;
  auto run = RunMirekko({"--headless", "--scene=gaze_demo", "--frames", "5", "--seed", "7", "--lang", "ja",
                         "--size", "640x360", "--goggles"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("ran 5 frames"), std::string::npos) << run.out;
}

TEST(MirekkoOptions, WithoutADisplayTheWindowSaysSo) {
  auto r = RunMirekko({"--scene", "gaze_demo", "--frames", "1"}, "", {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("no display is available"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

}  // namespace

namespace {

// The README's example script, so the documentation stays true.
TEST(MirekkoScript, TheReadmeExamplePasses) {
  std::ifstream in(std::string(MIREKKO_SOURCE_DIR) + "/README.md");
  ASSERT_TRUE(in) << "README.md not found";
  std::string line, script;
  bool afterHeading = false, inBlock = false;
  while (std::getline(in, line)) {
    if (line.rfind("An example, `demo.txt`", 0) == 0) afterHeading = true;
    if (!afterHeading) continue;
    if (line.rfind("```", 0) == 0) {
      if (inBlock) break;
      inBlock = true;
      continue;
    }
    if (inBlock) script += line + "\n";
  }
  ASSERT_FALSE(script.empty());
  auto r = RunMirekko({"--headless", "--scene", "gaze_demo", "--script", "-"}, script);
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
