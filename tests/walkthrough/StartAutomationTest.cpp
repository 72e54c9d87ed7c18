// The start scene and the move-mode trial through the real binary and an
// automation script, as a bug report or a demo would drive them.
#include <gtest/gtest.h>

#include <string>

#include "app/RunMirekko.h"

using namespace mk::test;

TEST(StartAutomation, BootToTheTrialRoomAndBackThroughTheCommandLine) {
  const std::string script = std::string(MIREKKO_SOURCE_DIR) + "/tests/walkthrough/StartAutomation.txt";
  RunResult r = RunMirekko({"--headless", "--lang", "en", "--scene", "boot", "--script", script});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
}

TEST(StartAutomation, JapaneseTitleAndItsPointsButton) {
  std::string path = WriteTempFile("start_ja.txt",
                                   "wait 2.2\n"
                                   "expect-text BtnStart/Text スタート\n"
                                   "expect-active BtnPoint true\n"
                                   "click ポイント\n"
                                   "expect-text TextHowToUsePoint \"ポイントを使ってエクストラステージを解放できます。\\n現在0ポイント持っています。\"\n");
  RunResult r = RunMirekko({"--headless", "--lang", "ja", "--scene", "start", "--script", path});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
}
