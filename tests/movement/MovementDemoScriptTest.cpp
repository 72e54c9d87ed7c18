// The tour script of "movement_demo" through the real binary, as a tester
// runs it, in teleport mode and after the sign has switched to walking.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/RunMirekko.h"

namespace {

std::string ReadTour() {
  std::ifstream in(std::string(MIREKKO_SOURCE_DIR) + "/movement/demo/movement_demo_tour.script");
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(MovementDemoScript, TourPassesInBothModes) {
  const std::string tour = ReadTour();
  ASSERT_FALSE(tour.empty());
  const std::string dataDir = ::testing::TempDir() + "movement_demo_tour_data";
  for (bool walk : {false, true}) {
    SCOPED_TRACE(walk ? "walk" : "teleport");
    // A fresh data folder starts in teleport mode; the sign switches to walking.
    std::string script = walk ? "frames 2\ngaze ModeSign\nexpect-text ModeSignText \"Move: walk\\n<size=40>look here to teleport instead</size>\"\nlook 0 0\n" + tour : tour;
    auto r = mk::test::RunMirekko({"--headless", "--lang", "en", "--data-dir", dataDir, "--scene", "movement_demo",
                                   "--script", "-"},
                                  script);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("passed"), std::string::npos) << r.out;
  }
}

}  // namespace
