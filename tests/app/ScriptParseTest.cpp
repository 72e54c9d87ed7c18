// Reading scripts and command lines: what each line means and what is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Script.h"

using namespace mk::app;

namespace {

// Parses one line and expects exactly one command from it. A failed parse is recorded and a
// default command returned, so the calling test carries on with its other lines instead of
// indexing an empty list.
ScriptCommand One(const std::string& line) {
  Script s;
  std::string error;
  EXPECT_TRUE(ParseScript(line, "t.txt", s, error)) << line << ": " << error;
  EXPECT_EQ(s.commands.size(), 1u) << line;
  return s.commands.empty() ? ScriptCommand{} : s.commands[0];
}

TEST(ScriptParse, EveryCommandReadsItsArguments) {
  auto c = One("wait 1.25");
  EXPECT_EQ(c.kind, CommandKind::Wait);
  EXPECT_FLOAT_EQ(c.seconds, 1.25f);
  EXPECT_EQ(One("frames 30").frames, 30);
  c = One("look -45 10.5");
  EXPECT_FLOAT_EQ(c.yaw, -45);
  EXPECT_FLOAT_EQ(c.pitch, 10.5f);
  c = One("gaze CubeLeft");
  EXPECT_EQ(c.target.name, "CubeLeft");
  EXPECT_FALSE(c.hasSeconds);
  // The digits inside the class name stay in it; only what follows '#' is the index, and the
  // separate last word is the gaze time.
  c = One("gaze @GazeCatcher2nd#2 3");
  EXPECT_EQ(c.target.type, "GazeCatcher2nd");
  EXPECT_EQ(c.target.index, 2);
  EXPECT_TRUE(c.hasSeconds);
  EXPECT_FLOAT_EQ(c.seconds, 3);
  // The quotes mark where the name ends. The 2 therefore belongs to the name and is not taken as a
  // gaze time, which hasSeconds confirms.
  c = One("gaze \"Door 2\"");
  EXPECT_EQ(c.target.name, "Door 2");
  EXPECT_FALSE(c.hasSeconds);
  EXPECT_EQ(One("click Start Game").target.name, "Start Game");
  EXPECT_EQ(One("click \"はじめる\"").target.name, "はじめる");
  EXPECT_EQ(One("look-at @Camera").target.type, "Camera");
  EXPECT_EQ(One("type AB 12").text, "AB 12");
  // Once the C++ escapes are undone, the script line holds \" around the inner word. Quoting keeps
  // the outer spaces.
  EXPECT_EQ(One("type \"  padded \\\"quoted\\\" \"").text, "  padded \"quoted\" ");
  EXPECT_EQ(One("key back").kind, CommandKind::KeyBack);
  c = One("expect-scene second_room 5");
  EXPECT_EQ(c.text, "second_room");
  EXPECT_TRUE(c.hasSeconds);
  // The last word is the state and all before it is the target, so a name with a space needs no
  // quotes here.
  c = One("expect-active Main Camera false");
  EXPECT_EQ(c.target.name, "Main Camera");
  EXPECT_FALSE(c.active);
  // Here the split is the other way round: the first word is the target and the rest of the line
  // is the text.
  c = One("expect-text Label two words");
  EXPECT_EQ(c.target.name, "Label");
  EXPECT_EQ(c.text, "two words");
  EXPECT_EQ(One("expect-text Label \"\"").text, "");
  c = One("expect-pref key_has_cleared_stage1_1 1");
  EXPECT_EQ(c.key, "key_has_cleared_stage1_1");
  EXPECT_EQ(c.text, "1");
  EXPECT_EQ(One("dump").kind, CommandKind::Dump);
  EXPECT_EQ(One("screenshot out/first room.png").text, "out/first room.png");
}

TEST(ScriptParse, CommentsBlankLinesAndLineNumbers) {
  Script s;
  std::string error;
  ASSERT_TRUE(ParseScript("\xEF\xBB\xBF# title\n\n  wait 1   # rest\r\ngaze @MyReticle2#0\ntype \"#1\"\n", "t.txt", s,
                          error))
      << error;
  ASSERT_EQ(s.commands.size(), 3u);
  EXPECT_EQ(s.commands[0].line, 3);
  EXPECT_EQ(s.commands[1].line, 4);
  EXPECT_EQ(s.commands[1].target.index, 0);  // '#' inside a word is not a comment
  EXPECT_EQ(s.commands[2].text, "#1");
  // Parses into the Script that already holds three commands: the result has to replace them, not
  // add to them. An empty script is valid.
  ASSERT_TRUE(ParseScript("", "empty.txt", s, error));
  EXPECT_TRUE(s.commands.empty());
}

TEST(ScriptParse, LinesItCannotUnderstandNameFileAndLine) {
  struct Case {
    const char* line;
    const char* why;
  };
  // Each `why` is a fragment of the expected message, so the wording around it may change.
  const std::vector<Case> cases = {
      {"jump 3", "unknown command \"jump\""},
      {"wait", "expected \"wait SECONDS\""},
      {"wait soon", "wait must be seconds"},
      {"wait -1", "wait must be seconds"},
      {"wait 99999", "wait must be seconds"},
      {"frames 1.5", "frames needs a whole number"},
      {"look 10", "expected \"look YAW PITCH\""},
      {"look 10 95", "PITCH must be degrees from -90 to 90"},
      {"look left up", "YAW must be degrees"},
      {"gaze", "expected \"gaze TARGET [SECONDS]\""},
      {"gaze @NoSuchBehaviour", "unknown type @NoSuchBehaviour"},
      {"gaze @Camera#x", "after # comes the number"},
      {"gaze @", "a class name follows @"},
      {"gaze CubeLeft -2", "the gaze time must be seconds"},
      {"click", "click needs a target"},
      {"type", "type needs the text"},
      {"key enter", "the only key is \"key back\""},
      {"expect-scene", "expected \"expect-scene NAME [TIMEOUT]\""},
      {"expect-scene a b", "the timeout must be seconds"},
      {"expect-active CubeLeft yes", "ends in true or false"},
      {"expect-active CubeLeft", "expected \"expect-active TARGET true|false\""},
      {"expect-text Label", "expected \"expect-text TARGET TEXT\""},
      {"expect-pref key", "expected \"expect-pref KEY VALUE\""},
      {"dump now", "expected \"dump\""},
      {"screenshot", "screenshot needs a file name"},
      {"type \"open", "never closed"},
      {"type \"a\"b", "space after the closing quote"},
  };
  for (const Case& c : cases) {
    Script s;
    std::string error;
    // The bad line is the third line of the text but would be the second command, so an error that
    // counted commands instead of lines would say 2 and fail.
    std::string text = "wait 0\n# comment\n" + std::string(c.line) + "\nwait 0\n";
    EXPECT_FALSE(ParseScript(text, "my.txt", s, error)) << c.line;
    // rfind with position 0 can match only at the very start, so this tests a prefix.
    EXPECT_EQ(error.rfind("my.txt:3: ", 0), 0u) << c.line << " -> " << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.line << " -> " << error;
  }
}

TEST(Options, ValuesLandInTheirFields) {
  // Covers both ways to give a value, as the next argument and after '='. The seed is 2^64 - 1,
  // the largest 64-bit unsigned value, which a signed or floating-point parse would not keep.
  auto r = ParseOptions({"--headless", "--scene", "gaze_demo", "--script=-", "--lang", "ja", "--data-dir", "/tmp/d",
                         "--seed", "18446744073709551615", "--fixed-dt", "0.02", "--size", "640x360", "--goggles",
                         "--log-analytics"});
  ASSERT_TRUE(r.ok()) << r.error;
  const Options& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scene, "gaze_demo");
  EXPECT_EQ(o.scriptPath, "-");
  // The field is an optional: ja gives true, en gives false, and without --lang it stays empty, as
  // checked below.
  EXPECT_EQ(o.japanese, true);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.seed, 18446744073709551615ull);
  EXPECT_FLOAT_EQ(*o.fixedDt, 0.02f);
  EXPECT_EQ(o.width, 640);
  EXPECT_EQ(o.height, 360);
  EXPECT_EQ(o.display, DisplayChoice::Goggles);
  EXPECT_TRUE(o.logAnalytics);

  auto plain = ParseOptions({});
  ASSERT_TRUE(plain.ok());
  EXPECT_FALSE(plain.options.headless);
  EXPECT_FALSE(plain.options.japanese.has_value());
  EXPECT_FALSE(plain.options.seed.has_value());
  EXPECT_EQ(ParseOptions({"--lang", "en"}).options.japanese, false);
  EXPECT_EQ(ParseOptions({"--frames", "5", "--screenshot", "a.png"}).options.frames, 5);
  // --help wins over whatever else is wrong with the combination.
  EXPECT_TRUE(ParseOptions({"--goggles", "--help"}).options.help);
}

}  // namespace
