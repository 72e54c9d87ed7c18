/*
 * Exercises the preferences file from both sides: what a reopened store returns, and what lies on
 * disk afterwards. Most checks write through one store, or plant raw bytes, and then open another
 * on the same path, because only a fresh store proves what was really saved. Damaged files must be
 * moved aside and reported once in the log. The last test forks writer processes, kills them at
 * random moments and checks that the file still holds a complete state no older than the one
 * before.
 */
#include "platform/services/PreferencesStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <random>

#include "platform/services/Paths.h"
#include "services/TestFiles.h"
#include "support/Capture.h"

using namespace mk;
using mk::test::FileExists;
using mk::test::FilesUnder;
using mk::test::ReadWholeFile;
using mk::test::WriteWholeFile;

namespace {
std::string PrefsPath(const ScopedTempDataDir& d) { return d.path() + "/" + PreferencesStore::FILE_NAME; }
}  // namespace

TEST(PreferencesStore, ValuesSurviveAReopenAndTheFileReadsAsText) {
  ScopedTempDataDir dir;
  // Mixes characters that need escaping in a quoted line with a control byte, a byte that is never
  // valid UTF-8, and Japanese text.
  const std::string odd = std::string("quote\" back\\ line\nbreak tab\t \x01\xff ") + "脱出成功！";
  {
    PreferencesStore s(PrefsPath(dir));
    EXPECT_TRUE(s.SetInt("key_has_cleared", 1));
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so its
    // negation would have a wider type.
    EXPECT_TRUE(s.SetInt("negative", -2147483647 - 1));
    EXPECT_TRUE(s.SetString("SAVE_KEY_ID", "AB12C"));
    EXPECT_TRUE(s.SetString("odd", odd));
    EXPECT_TRUE(s.SetString("gone", "x"));
    EXPECT_TRUE(s.DeleteKey("gone"));
  }
  PreferencesStore again(PrefsPath(dir));
  EXPECT_EQ(again.GetInt("key_has_cleared"), 1);
  EXPECT_EQ(again.GetInt("negative"), -2147483647 - 1);
  EXPECT_EQ(again.GetString("SAVE_KEY_ID"), "AB12C");
  EXPECT_EQ(again.GetString("odd"), odd);
  EXPECT_FALSE(again.HasKey("gone"));
  // A value of the other type reads as the fallback.
  EXPECT_EQ(again.GetInt("SAVE_KEY_ID", 7), 7);
  EXPECT_EQ(again.GetString("key_has_cleared", "none"), "none");

  std::string text = ReadWholeFile(PrefsPath(dir));
  EXPECT_NE(text.find("int \"key_has_cleared\" = 1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("string \"SAVE_KEY_ID\" = \"AB12C\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("脱出成功！"), std::string::npos) << "Japanese is kept readable";
  EXPECT_EQ(FilesUnder(dir.path()).size(), 1u) << "no temporary file stays behind";
}

TEST(PreferencesStore, AMissingFileIsANewInstallationWithoutWarnings) {
  ScopedTempDataDir dir;
  test::LogCapture log;
  PreferencesStore s(dir.path() + "/not/yet/there/" + PreferencesStore::FILE_NAME);
  EXPECT_FALSE(s.HasKey("key_has_cleared"));
  EXPECT_EQ(s.GetInt("SAVE_KEY_POINT", 0), 0);
  EXPECT_TRUE(log.lines.empty()) << log.Joined();
  EXPECT_TRUE(s.SetInt("SAVE_KEY_POINT", 3));  // creates the directories
  EXPECT_EQ(PreferencesStore(s.path()).GetInt("SAVE_KEY_POINT"), 3);
}

// Every kind of damage: the game starts from defaults, the damaged bytes stay
// where a person can find them, and the warning names both places.
TEST(PreferencesStore, AnUnreadableFileIsMovedAsideAndTheGameStartsFromDefaults) {
  const std::string good = PreferencesStore::Serialize({{"key_has_cleared", 1}, {"SAVE_KEY_ID", std::string("AB12C")}});
  // The garbage case passes an explicit length because a string built from the bare literal would
  // stop at its first zero byte.
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"cut short", good.substr(0, good.size() - 5)},
      {"empty", ""},
      {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0garbage", 19)},
      {"other program's file", "[Settings]\nvolume=3\n"},
      {"text where a number belongs", "mirekko-preferences 1\nint \"key_has_cleared\" = \"yes\"\nend\n"},
      {"number too large", "mirekko-preferences 1\nint \"SAVE_KEY_POINT\" = 99999999999\nend\n"},
      {"unclosed quote", "mirekko-preferences 1\nstring \"SAVE_KEY_ID\" = \"AB12C\nend\n"},
      {"key twice", "mirekko-preferences 1\nint \"a\" = 1\nint \"a\" = 2\nend\n"},
      {"text after the end", good + "int \"a\" = 1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedTempDataDir dir;
    std::string path = PrefsPath(dir);
    WriteWholeFile(path, c.text);
    test::LogCapture log;
    PreferencesStore s(path);
    EXPECT_FALSE(s.HasKey("key_has_cleared"));
    EXPECT_EQ(s.GetString("SAVE_KEY_ID"), "");
    // These are assertions, not expectations, where later lines depend on them: the moved path is
    // read next, and lines[0] needs at least one log entry.
    ASSERT_FALSE(s.movedAsidePath().empty());
    EXPECT_EQ(ReadWholeFile(s.movedAsidePath()), c.text) << "the damaged file is kept as it was";
    EXPECT_FALSE(FileExists(path));
    ASSERT_EQ(log.lines.size(), 1u) << log.Joined();
    EXPECT_NE(log.lines[0].find(path + " could not be read"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("moved to " + s.movedAsidePath()), std::string::npos) << log.lines[0];

    // Playing on writes a fresh file and leaves the kept copy alone.
    EXPECT_TRUE(s.SetInt("key_has_cleared_stage1_1", 1));
    // A second store reads the value from disk, so the check does not rest on what `s` holds in
    // memory.
    EXPECT_EQ(PreferencesStore(path).GetInt("key_has_cleared_stage1_1"), 1);
    EXPECT_EQ(ReadWholeFile(s.movedAsidePath()), c.text);
  }
}

TEST(PreferencesStore, ASecondDamagedFileDoesNotReplaceTheFirstKeptCopy) {
  ScopedTempDataDir dir;
  std::string path = PrefsPath(dir);
  WriteWholeFile(path, "first damage");
  // The temporary store has already moved the file when its constructor returns, which frees the
  // path for the second damaged file.
  std::string first = PreferencesStore(path).movedAsidePath();
  WriteWholeFile(path, "second damage");
  std::string second = PreferencesStore(path).movedAsidePath();
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  EXPECT_EQ(ReadWholeFile(first), "first damage");
  EXPECT_EQ(ReadWholeFile(second), "second damage");
}

TEST(PreferencesStore, AFileTheOwnerRejectsIsTreatedAsUnreadable) {
  ScopedTempDataDir dir;
  std::string path = PrefsPath(dir);
  // The file itself is well formed; only the type of the value is wrong, a string "12" in place of
  // a number, so nothing but the owner's check can reject it.
  WriteWholeFile(path, PreferencesStore::Serialize({{"SAVE_KEY_POINT", std::string("12")}}));
  test::LogCapture log;
  // The check returns an empty string to accept the map, or else a reason, which must turn up in
  // the log. Calling at() without a lookup is fine here because the file just written has the key.
  PreferencesStore s(path, 0644, [](const PreferencesStore::Map& m) -> std::string {
    return std::holds_alternative<int>(m.at("SAVE_KEY_POINT")) ? "" : "points must be a number";
  });
  EXPECT_FALSE(s.HasKey("SAVE_KEY_POINT"));
  EXPECT_FALSE(s.movedAsidePath().empty());
  EXPECT_TRUE(log.Contains("points must be a number")) << log.Joined();
}

TEST(PreferencesStore, WhenTheDiskRefusesTheValueLivesOnForThisRun) {
  ScopedTempDataDir dir;
  // The data directory's place is taken by a plain file.
  std::string blocked = dir.path() + "/blocked";
  // With a plain file as a path component, no directory can be created there, so every save has to
  // fail, whatever rights the test runs with.
  WriteWholeFile(blocked, "not a directory");
  test::LogCapture log;
  PreferencesStore s(blocked + "/" + PreferencesStore::FILE_NAME);
  EXPECT_FALSE(s.SetInt("SAVE_KEY_POINT", 40));
  EXPECT_EQ(s.GetInt("SAVE_KEY_POINT"), 40);
  EXPECT_FALSE(log.lines.empty());
  EXPECT_EQ(ReadWholeFile(blocked), "not a directory");
}

// ---------------------------------------------------------------------------
// A writer killed at random moments: whatever the moment, the file reads as
// one complete state the writer had saved, never a mix or a cut.

namespace {

// A value large enough that a kill often lands in the middle of writing it.
std::string Payload(int n) {
  // The text depends on `n` alone, so the reader can rebuild it and compare every byte. The
  // prefix, such as "state 7:", carries the number that StateOf() reads back.
  std::string s = "state " + std::to_string(n) + ":";
  s.reserve(48 * 1024);
  // Unsigned arithmetic wraps by definition, so the sequence is the same on each run, also for the
  // negative numbers used when measuring.
  uint32_t x = static_cast<uint32_t>(n) * 2654435761u + 1;
  while (s.size() < 48 * 1024) {
    x = x * 1664525u + 1013904223u;
    // The top five bits give 0 to 31, so the bytes run from 'a' (97) to 128, past the letters but
    // never a quote, backslash or newline.
    s += static_cast<char>('a' + (x >> 27));
  }
  return s;
}

// Gives the number after the prefix, or -1 when the prefix is absent. atoi stops at the colon, so
// "state 12:abc" gives 12.
int StateOf(const std::string& payload) {
  if (payload.rfind("state ", 0) != 0) return -1;
  return std::atoi(payload.c_str() + 6);
}

// Tells the parent through `ready` once it is about to write, so the kill
// lands among the writes and not in the child's start-up.
[[noreturn]] void WriteForever(const std::string& path, int ready) {
  Debug::SetSink([](LogLevel, std::string_view) {});
  PreferencesStore store(path);
  // Each failure has its own exit code, which the parent prints. _exit skips the exit handlers and
  // stream buffers that the fork copied from the test process.
  if (!store.movedAsidePath().empty()) ::_exit(3);
  // Counting goes on from the saved state. Starting again at 1 would look to the parent like a
  // return to an older state.
  int n = StateOf(store.GetString("payload", "state 0:"));
  char byte = 1;
  if (::write(ready, &byte, 1) != 1) ::_exit(5);
  for (;;) {
    ++n;
    if (!store.SetString("payload", Payload(n))) ::_exit(4);
  }
}

// Microseconds one durable write of the payload takes on this machine and build.
long MeasureWriteUs(const std::string& path) {
  PreferencesStore s(path);
  timespec a{}, b{};
  ::clock_gettime(CLOCK_MONOTONIC, &a);
  // Negative numbers make five different payloads that cannot be mistaken for the writer's states,
  // which count up from 1.
  for (int i = 1; i <= 5; ++i) s.SetString("payload", Payload(-i));
  ::clock_gettime(CLOCK_MONOTONIC, &b);
  ::unlink(path.c_str());
  // The nanosecond difference may be negative and still adds up: from 1.9 s to 2.1 s is 1000000 -
  // 800000 = 200000 us, or 40000 us per write.
  return ((b.tv_sec - a.tv_sec) * 1000000L + (b.tv_nsec - a.tv_nsec) / 1000) / 5;
}

}  // namespace

TEST(PreferencesStoreCrash, AWriterKilledAtRandomMomentsAlwaysLeavesACompleteState) {
  ScopedTempDataDir dir;
  std::string path = PrefsPath(dir);
  // Kills spread over a few writes' time, whatever the speed of the disk.
  long writeUs = MeasureWriteUs(dir.path() + "/calibration.txt");
  {
    // The writers never set this key, so finding it after each kill shows that saving the payload
    // keeps the other values.
    PreferencesStore seed(path);
    ASSERT_TRUE(seed.SetInt("key_has_cleared", 1));
  }
  std::mt19937 rng(20190501);
  // For a write of 2000 us the delay ranges from 0 to 6500 us, so kills fall before, during and
  // after writes.
  std::uniform_int_distribution<long> delayUs(0, 3 * writeUs + 500);
  constexpr int kKills = 220;
  int last = 0, killedMidWrite = 0;
  for (int round = 0; round < kKills; ++round) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(pipeFds[0]);
      // Does not return, so the child never runs the parent's part of the loop.
      WriteForever(path, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    char byte = 0;
    // Waits for the child's byte. If the child exits first, read returns 0, but only because the
    // parent has closed its own copy of the write end.
    bool ready = ::read(pipeFds[0], &byte, 1) == 1;
    ::close(pipeFds[0]);
    long us = delayUs(rng);
    timespec ts{us / 1000000, (us % 1000000) * 1000};
    ::nanosleep(&ts, nullptr);
    ::kill(pid, SIGKILL);
    int status = 0;
    // Once the child is reaped it can no longer change the directory, so the checks below see a
    // settled state.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(ready && WIFSIGNALED(status)) << "the writer stopped by itself with status " << WEXITSTATUS(status)
                                     << " in round " << round;
    // A leftover temporary file, named after the writer's pid, shows that the kill interrupted a
    // save. It is looked for before the path is opened again, as such files must be gone by the
    // end.
    if (FileExists(path + ".tmp-" + std::to_string(pid))) ++killedMidWrite;

    test::LogCapture log;
    PreferencesStore reader(path);
    ASSERT_TRUE(reader.movedAsidePath().empty()) << "round " << round << ": " << log.Joined();
    ASSERT_TRUE(log.lines.empty()) << log.Joined();
    EXPECT_EQ(reader.GetInt("key_has_cleared"), 1) << "round " << round;
    std::string payload = reader.GetString("payload", "state 0:");
    int n = StateOf(payload);
    // State 0 is the fallback before any write has finished, so there is no payload to compare
    // yet.
    if (n > 0) {
      ASSERT_EQ(payload, Payload(n)) << "round " << round;
    }
    // An equal number is fine, as the kill may come before the next save is complete.
    ASSERT_GE(n, last) << "round " << round << " went back to an older state";
    last = n;
  }
  EXPECT_GT(last, 0) << "the writer never finished a single write";
  // Without a kill inside a write, the rounds above would pass without having tested anything.
  EXPECT_GT(killedMidWrite, 0) << "no kill landed in the middle of a write";
  // Nothing was set aside, and the killed writers' temporary files are gone.
  EXPECT_EQ(FilesUnder(dir.path()), std::vector<std::string>{path});
  RecordProperty("write_us", static_cast<int>(writeUs));
  RecordProperty("states_written", last);
  RecordProperty("kills_mid_write", killedMidWrite);
}
