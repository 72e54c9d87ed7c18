// The first room through the real binary and an automation script, in
// window and goggles mode and in both languages.
#include <gtest/gtest.h>

#include <string>

#include "app/RunMirekko.h"

using namespace mk::test;

TEST(FirstRoomScript, PlaysFromTheSwitchToTheDoorwayThroughTheCommandLine) {
  const std::string script = std::string(MIREKKO_SOURCE_DIR) + "/tests/walkthrough/FirstRoomScript.txt";
  for (const char* display : {"--window", "--goggles"}) {
    RunResult r = RunMirekko({"--headless", display, "--lang", "en", "--scene", "first_room", "--script", script});
    EXPECT_EQ(r.status, 0) << display << "\n" << r.out << r.err;
    // Until the second room is built, its load says so and the player stays parked.
    EXPECT_NE((r.out + r.err).find("The scene \"second_room\" is not built yet"), std::string::npos) << r.out << r.err;
  }
}

TEST(FirstRoomScript, JapaneseBoardAnswersInJapanese) {
  std::string path = WriteTempFile("first_room_ja.txt",
                                   "frames 5\n"
                                   "expect-text TxtHintTitle ヒント\n"
                                   "expect-text TxtBtnHintDisp ヒントを表示\n"
                                   "gaze WallSwitch\n"
                                   "gaze BtnDisplayHint\n"
                                   "expect-text TxtHint \"中央の白い点を\\n本に合わせて\"\n");
  RunResult r = RunMirekko({"--headless", "--lang", "ja", "--scene", "first_room_no_gvr", "--script", path});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
}
