/*
 * Checks how the data directory is chosen and how a temporary one takes its place for a scope.
 * Both tests touch process-wide state, so each notes DataDir() first and expects the same value at
 * the end.
 */
#include "platform/services/Paths.h"

#include <gtest/gtest.h>

#include "services/TestFiles.h"

using namespace mk;
using mk::test::FileExists;
using mk::test::ScopedEnv;

TEST(Paths, TheDataDirectoryFollowsTheOptionThenXdgThenHome) {
  std::string before = DataDir();
  // An empty option hands the choice back to the environment; otherwise a directory set earlier in
  // the run would hide both variables.
  SetDataDir("");
  {
    ScopedEnv x("XDG_DATA_HOME", "/srv/xdg"), h("HOME", "/home/player");
    EXPECT_EQ(DataDir(), "/srv/xdg/mirekko");
    SetDataDir("/games/saves/");
    // The option is used as given, without an appended "/mirekko", and loses its trailing slash.
    EXPECT_EQ(DataDir(), "/games/saves");
    SetDataDir("saves");
    EXPECT_EQ(DataDir(), (std::filesystem::current_path() / "saves").string());
    SetDataDir("");
  }
  {
    // A relative XDG_DATA_HOME is not valid and is ignored.
    ScopedEnv x("XDG_DATA_HOME", "relative/dir"), h("HOME", "/home/player");
    EXPECT_EQ(DataDir(), "/home/player/.local/share/mirekko");
  }
  {
    ScopedEnv x("XDG_DATA_HOME", std::nullopt), h("HOME", "/home/player");
    EXPECT_EQ(DataDir(), "/home/player/.local/share/mirekko");
  }
  SetDataDir(before);
  EXPECT_EQ(DataDir(), before);
}

TEST(Paths, AScopedTemporaryDirectoryIsPrivateAndGoesAwayWithEverythingInIt) {
  std::string outer = DataDir();
  std::string path;
  {
    ScopedTempDataDir dir;
    path = dir.path();
    EXPECT_EQ(DataDir(), path);
    EXPECT_TRUE(DataDirIsTemporary());
    EXPECT_EQ(test::FileMode(path), 0700u);
    ASSERT_TRUE(EnsureDirectory(path + "/a/b"));
    test::WriteWholeFile(path + "/a/b/f.txt", "x");
  }
  // The removal must be recursive, since a nested file was left inside.
  EXPECT_FALSE(FileExists(path));
  EXPECT_EQ(DataDir(), outer);
}
