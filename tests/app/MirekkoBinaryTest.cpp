// The real `mirekko` binary: scripts on the gaze demo, exit statuses, options.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/RunMirekko.h"

using mk::test::RunMirekko;
using mk::test::WriteTempFile;

namespace {

// Shared by the headless and the window test. It picks one target by object name and one by the @
// form, then looks away for half a second to check that the left cube's count stays at 1.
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

// Checks three separate outputs: the exit status, the verdict on standard output and the
// activation message on standard error.
TEST(MirekkoScript, GazingAtADemoCubeChangesItAndPasses) {
  std::string path = WriteTempFile("demo.txt", kDemoScript);
  auto r = RunMirekko({"--headless", "--scene", "gaze_demo", "--script", path});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("passed"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("activated CubeLeft"), std::string::npos) << r.err;
}

TEST(MirekkoScript, ReadsStandardInput) {
  // The script name "-" selects standard input, which RunMirekko feeds from its second argument.
  auto r = RunMirekko({"--headless", "--scene", "gaze_demo", "--script", "-"}, "gaze CubeRight\nexpect-text CubeRightCount 1\n");
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST(MirekkoScript, AFailedExpectationExitsOneWithFileLineAndWhatWasFound) {
  std::string path = WriteTempFile("fail.txt", "gaze CubeLeft\n\nexpect-text CubeLeftCount 2\nwait 1\n");
  auto r = RunMirekko({"--headless", "--scene", "gaze_demo", "--script", path});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(path + ":3: expected the text of \"CubeLeftCount\" to be \"2\", found \"1\""), std::string::npos)
      << r.err;
  // A failed run must not also print the verdict that the passing test looks for.
  EXPECT_EQ(r.out.find("passed"), std::string::npos);
}

TEST(MirekkoScript, AGazeThatCannotHitItsTargetFails) {
  // The floor has no collider: no gaze ray can rest on it.
  auto r = RunMirekko({"--headless", "--scene", "gaze_demo", "--script", "-"}, "wait 0.1\ngaze Floor\n");
  // Reported like a failed expectation, with status 1 and a line number; "<stdin>" takes the place
  // of the file path.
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

TEST(MirekkoScript, AScriptThatCannotBeReadExitsTwo) {
  // Two different failures: the first path does not exist, while "/" exists but is a directory,
  // which on Linux may open and fail only when read.
  for (const char* path : {"/nonexistent/script.txt", "/"}) {
    auto r = RunMirekko({"--headless", "--script", path});
    EXPECT_EQ(r.status, 2) << path;
    EXPECT_NE(r.err.find(std::string("cannot read the script ") + path), std::string::npos) << r.err;
  }
}

TEST(MirekkoScript, RunsInTheWindowToo) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no DISPLAY (./scripts/test starts Xvfb for this)";
  // Creates an empty file just to get a path. The binary has to overwrite it, as an empty file
  // would fail the signature check below.
  std::string shot = WriteTempFile("window-shot.png", "");
  std::string path = WriteTempFile("window.txt", std::string(kDemoScript) + "screenshot " + shot + "\n");
  auto r = RunMirekko({"--scene", "gaze_demo", "--fixed-dt", "0.016666667", "--size", "320x180", "--script", path});
  EXPECT_EQ(r.status, 0) << r.err;
  std::ifstream png(shot, std::ios::binary);
  // Filled with zero bytes beforehand, so a missing or short file leaves some of them in place and
  // the comparison fails.
  std::string head(8, '\0');
  png.read(head.data(), 8);
  EXPECT_EQ(head, "\x89PNG\r\n\x1a\n") << "the script's screenshot is not a PNG";
}

// Screenshot frames are 1/60 s each however fast the hidden window draws:
// 200 frames are over three seconds, enough for the centre block's gaze.
TEST(MirekkoOptions, AScreenshotRunStepsSixtyFramesASecond) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no DISPLAY (./scripts/test starts Xvfb for this)";
  std::string shot = WriteTempFile("steady-shot.png", "");
  auto r = RunMirekko({"--scene", "gaze_demo", "--size", "320x180", "--frames", "200", "--screenshot", shot});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("activated CubeCenter"), std::string::npos) << r.err;
  // The file already exists with size 0, so a larger size shows that the run wrote to it.
  EXPECT_GT(std::filesystem::file_size(shot), 0u);
}

TEST(MirekkoOptions, BadOptionsPrintTheUsageAndExitTwo) {
  // Command lines that must be refused: unknown or surplus arguments, missing or malformed values,
  // numbers out of range (the long seed exceeds 64 bits), and options that conflict or lack a
  // companion. Only the last row is well formed and fails on its value, an unknown scene.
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
    // Joins the arguments so that a failure message tells which row of the table caused it.
    std::string shown;
    for (auto& a : args) shown += a + " ";
    auto r = RunMirekko(args);
    EXPECT_EQ(r.status, 2) << shown << "\n" << r.err;
    EXPECT_NE(r.err.find("mirekko: "), std::string::npos) << shown;
    // An unknown scene name is exempt from the usage check. {"--scene"} and {"--scene", ""} have
    // fewer than three elements, so usage is still required there; {"--scene", "no_such_scene",
    // "--headless"} has three and is let off.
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
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(version.out.rfind("mirekko ", 0), 0u) << version.out;
  // Mixes the "--scene=name" and "--frames 5" spellings, and shows that --goggles is accepted
  // together with --headless although the table above has it refused on its own.
  auto run = RunMirekko({"--headless", "--scene=gaze_demo", "--frames", "5", "--seed", "7", "--lang", "ja",
                         "--size", "640x360", "--goggles"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("ran 5 frames"), std::string::npos) << run.out;
}

TEST(MirekkoOptions, WithoutADisplayTheWindowSaysSo) {
  // The last argument names the environment variables through which a display or an SDL driver
  // would be picked up, so the result does not depend on the desktop running the tests.
  auto r = RunMirekko({"--scene", "gaze_demo", "--frames", "1"}, "", {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  // The options are valid here, so the status is 1 rather than the 2 of a usage error.
  EXPECT_EQ(r.status, 1);
#ifdef MIREKKO_HAVE_SDL
  EXPECT_NE(r.err.find("no display is available"), std::string::npos) << r.err;
#else
  EXPECT_NE(r.err.find("no window backend"), std::string::npos) << r.err;
#endif
  // Whichever way the binary was built, the message must point to the mode that needs no display.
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
  // Skips to the introducing sentence, then collects the lines between the next two fences. A
  // fence is matched by its first three characters, so a language tag after it does no harm.
  while (std::getline(in, line)) {
    if (line.rfind("An example, `demo.txt`", 0) == 0) afterHeading = true;
    if (!afterHeading) continue;
    if (line.rfind("```", 0) == 0) {
      if (inBlock) break;
      inBlock = true;
      continue;
    }
    // getline strips the line ending, and the script needs it back to keep its commands apart.
    if (inBlock) script += line + "\n";
  }
  // If the introducing sentence in the README is reworded, nothing is collected; this reports that
  // instead of running an empty script.
  ASSERT_FALSE(script.empty());
  auto r = RunMirekko({"--headless", "--scene", "gaze_demo", "--script", "-"}, script);
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace

namespace {

// --startup-time names the first scene after the boot scene, once, with times.
TEST(MirekkoOptions, StartupTimeNamesTheFirstSceneAfterTheBootScene) {
  struct Case {
    std::vector<std::string> args;
    const char* scene;
    const char* script;
  } cases[] = {
      {{"--frames", "6"}, "start", ""},  // boot, then the title
      {{"--scene", "gaze_demo", "--frames", "3"}, "gaze_demo", ""},
      {{"--scene", "gaze_demo", "--frames", "1"}, "gaze_demo", ""},  // ends on its first frame
      {{"--scene", "gaze_demo", "--script", "-"}, "gaze_demo", "frames 2\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--headless", "--startup-time"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto r = RunMirekko(args, c.script);
    EXPECT_EQ(r.status, 0) << r.err;
    std::string line = std::string("start-up: the first frame of \"") + c.scene + "\" was on screen ";
    size_t at = r.err.find(line);
    // Must be an ASSERT: the searches below start from this position, and with npos the sum at + 1
    // would wrap to 0.
    ASSERT_NE(at, std::string::npos) << r.err;
    // Starts one character past the first match, so only a second announcement can be found.
    EXPECT_EQ(r.err.find("start-up:", at + 1), std::string::npos) << "said once";
    EXPECT_NE(r.err.find(" ms after the program began (window and renderer ready after ", at), std::string::npos)
        << r.err;
  }
  EXPECT_EQ(RunMirekko({"--headless", "--frames", "6"}).err.find("start-up:"), std::string::npos) << "only when asked";
}

// --lang, --size, --goggles and --data-dir as a script sees them.
TEST(MirekkoOptions, SettingsReachTheGame) {
  // WriteTempFile serves to obtain a path here; the file is removed so that a directory can take
  // its name and hold the preferences written next.
  std::string dir = WriteTempFile("data", "");
  std::filesystem::remove(dir);
  std::filesystem::create_directories(dir);
  WriteTempFile("data/preferences.txt", "mirekko-preferences 1\nint \"key_has_cleared_stage1_1\" = 1\nend\n");
  // The saved value 1 can reach expect-pref only if --data-dir is honoured, since the script
  // itself does nothing to set it.
  auto r = RunMirekko({"--headless", "--scene", "gaze_demo", "--lang", "ja", "--size", "800x600", "--goggles",
                       "--data-dir", dir, "--script", "-"},
                      "frames 2\ndump\nexpect-pref key_has_cleared_stage1_1 1\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("device: texts in Japanese, screen 800x600, XR layer with \"cardboard\", enabled"),
            std::string::npos)
      << r.out;
  // The contrasting run leaves out --size and asks for --window, so it shows the default 1280x720
  // screen and a disabled XR layer.
  auto en = RunMirekko({"--headless", "--scene", "gaze_demo", "--lang", "en", "--window", "--script", "-"}, "dump\n");
  EXPECT_NE(en.out.find("device: texts in English, screen 1280x720, XR layer without a device, disabled"),
            std::string::npos)
      << en.out;
}

}  // namespace

namespace {

// The real game from its first frame: the boot scene, the title, Stage 1's
// first room played by gaze, its clear saved.
TEST(MirekkoScript, PlaysFromTheTitleThroughTheFirstRoom) {
  // The waits follow the room's own timing. After the switch, two delays of a second each pass
  // before the shutter moves, and the book's collider stays off until the shutter is below height
  // 0. The two seconds after the book allow about one unit of travel at 0.5 units a second, so
  // that the key is uncovered.
  const char* script =
      "expect-scene start 5\n"
      "click BtnStart\n"
      "expect-scene first_room 5\n"
      "gaze WallSwitch\n"
      "wait 6\n"
      "gaze Book\n"
      "wait 2\n"
      "gaze Key\n"
      "wait 4\n"
      "gaze Keyhole 12\n"
      "gaze Doorway 8\n"
      "expect-pref key_has_cleared_stage1_1 1\n";
  auto r = RunMirekko({"--headless", "--lang", "en", "--seed", "1", "--script", "-"}, script);
  EXPECT_EQ(r.status, 0) << r.err;
}

// Entered from the title the room opens looking straight ahead, at the hint
// board between the switch and the door, not down at the floor.
TEST(MirekkoScript, ARoomEnteredFromTheTitleOpensLookingAhead) {
  // Covers both ways in: the start button, and the stage list with play without goggles, which
  // leads to a different scene. Names containing spaces are quoted for the script parser.
  for (const char* entry : {"click BtnStart\nexpect-scene first_room 5\n",
                            "click \"Select Stage\"\nclick Btn_1_1\nclick \"Play without VR Goggles\"\n"
                            "expect-scene first_room_no_gvr 5\n"}) {
    std::string script = std::string("expect-scene start 5\n") + entry + "frames 2\ndump\n";
    auto r = RunMirekko({"--headless", "--lang", "en", "--script", "-"}, script);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("head: yaw 0.0, pitch 0.0"), std::string::npos) << entry << r.out.substr(0, 400);
  }
}

}  // namespace

namespace {

TEST(MirekkoSounds, ExportWritesEveryClipAndTheSoundTestPlaysThemAll) {
  std::string dir = WriteTempFile("sounds", "");
  // Only the path is wanted; with the placeholder file gone, the export has to create the
  // directory itself.
  std::filesystem::remove(dir);
  auto r = RunMirekko({"--export-sounds", dir});
  // Stops here on failure, because iterating over a directory that was not created would throw.
  ASSERT_EQ(r.status, 0) << r.err;
  int wavs = 0;
  for (auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".wav") continue;
    ++wavs;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string riff(4, '\0');
    in.read(riff.data(), 4);
    EXPECT_EQ(riff, "RIFF") << entry.path();
  }
  // Guards against an export that succeeds without writing any clip, which would leave the loop
  // above with nothing to check.
  EXPECT_GT(wavs, 0);

  auto test = RunMirekko({"--headless", "--sound-test"});
  EXPECT_EQ(test.status, 0) << test.err;
  // Ties the sound test to the export: with 12 files written, the output would have to begin with
  // "1/12 ".
  EXPECT_EQ(test.out.rfind("1/" + std::to_string(wavs) + " ", 0), 0u) << test.out.substr(0, 200);
  EXPECT_NE(test.out.find("sound test finished"), std::string::npos);

  // A folder that cannot be made is a failure, said so.
  auto bad = RunMirekko({"--export-sounds", "/proc/no/such/place"});
  // On Linux /proc is a virtual file system that refuses new directories even to root, so this
  // fails whoever runs the tests.
  EXPECT_EQ(bad.status, 1);
  EXPECT_FALSE(bad.err.empty());
}

}  // namespace
