/*
 * Checks the saved progress from three sides: through DataManager's getters, in the raw text of
 * the files on disk, and again after a simulated relaunch. Each test owns a SavedData, which
 * points the stores at a private directory, and Restart drops the shared stores so that the next
 * access has to read the disk. Tests that need an old, damaged or hand-made save write the file
 * directly and restart before asking DataManager. Where messages matter, the log capture starts
 * before the first access, since opening the store is what reports a bad file.
 */
#include "core/DataManager.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/services/CredentialStore.h"
#include "platform/services/Paths.h"
#include "platform/services/PreferencesStore.h"
#include "services/TestFiles.h"
#include "support/Capture.h"

using namespace mk;
using mk::test::FileMode;
using mk::test::FilesUnder;
using mk::test::ReadWholeFile;
using mk::test::WriteWholeFile;

namespace {

// A fresh data directory; Restart() stands for quitting and launching again.
struct SavedData {
  ScopedTempDataDir dir;
  // Members are built before this body runs, so the private directory is already in place when the
  // stores are dropped. On the way out the destructor's body runs first, so they are dropped while
  // the directory still exists.
  SavedData() { Restart(); }
  ~SavedData() { Restart(); }
  static void Restart() {
    PreferencesStore::ResetShared();
    CredentialStore::ResetShared();
  }
  std::string prefsPath() const { return dir.path() + "/" + PreferencesStore::FILE_NAME; }
  std::string prefsText() const { return ReadWholeFile(prefsPath()); }
  // Replaces the whole preferences file without going through DataManager, so keys missing from
  // `values` are gone afterwards. The restart is needed because a store already in memory would
  // not show the new file.
  void WritePrefs(const PreferencesStore::Map& values) const {
    WriteWholeFile(prefsPath(), PreferencesStore::Serialize(values));
    Restart();
  }
};

// One yes/no value of the save: its key on disk and the calls that read and set it. Tests loop
// over the table, so a new flag is covered by adding a row.
struct Flag {
  const char* key;
  std::function<bool()> get;
  std::function<void()> set;
};

const std::vector<Flag>& Flags() {
  // The keys are written out here instead of taken from DataManager. If one changed there,
  // existing saves would no longer be found under it, and these tests would fail. The stage-3 rows
  // need lambdas because their calls take the stage and room as arguments.
  static const std::vector<Flag> flags = {
      {"key_has_cleared", DataManager::GetHasCleared, DataManager::SetHasCleared},
      {"key_has_cleared_stage1_1", DataManager::GetHasCleared_1_1, DataManager::SetHasCleared_1_1},
      {"key_has_cleared_stage2_1", DataManager::GetHasCleared_2_1, DataManager::SetHasCleared_2_1},
      {"key_has_cleared_stage2_2", DataManager::GetHasCleared_2_2, DataManager::SetHasCleared_2_2},
      {"key_has_cleared_stage_header_3_1", [] { return DataManager::GetHasClearedStage(3, 1); },
       [] { DataManager::SetHasClearedStage(3, 1); }},
      {"key_has_cleared_stage_header_3_2", [] { return DataManager::GetHasClearedStage(3, 2); },
       [] { DataManager::SetHasClearedStage(3, 2); }},
      {"key_has_cleared_extra1", DataManager::GetHasClearedExtra1, DataManager::SetHasClearedExtra1},
      {"key_has_cleared_extra2", DataManager::GetHasClearedExtra2, DataManager::SetHasClearedExtra2},
      {"key_has_cleared_extra3", DataManager::GetHasClearedExtra3, DataManager::SetHasClearedExtra3},
      {"key_extra_btn_pushed", DataManager::GetExtraBtnPushed, DataManager::SetExtraBtnPushed},
      {"SAVE_KEY_BUY_EXTRA1_POINT", DataManager::IsBuyExtra1Point, DataManager::SetBuyExtra1Point},
      {"SAVE_KEY_BUY_EXTRA2_POINT", DataManager::IsBuyExtra2Point, DataManager::SetBuyExtra2Point},
      {"SAVE_KEY_SEND_ID_DONE", DataManager::HasIdSendDone, DataManager::SetIdSendDone},
  };
  return flags;
}

}  // namespace

TEST(DataManager, ANewInstallationReadsTheDefaults) {
  SavedData data;
  test::LogCapture log;
  for (const Flag& f : Flags()) EXPECT_FALSE(f.get()) << f.key;
  EXPECT_TRUE(DataManager::IsShunkanIdouMode()) << "a new player teleports";
  EXPECT_EQ(DataManager::GetPoint(), 0);
  EXPECT_EQ(DataManager::getId(), "");
  EXPECT_EQ(DataManager::getPass(), "");
  EXPECT_EQ(DataManager::GetNextLoginBonusTime(), DateTime(1980, 1, 1, 0, 0, 0));
  EXPECT_TRUE(log.lines.empty()) << log.Joined();
  // The getters above must answer from defaults alone. A read that created a file would show up
  // here.
  EXPECT_TRUE(FilesUnder(data.dir.path()).empty()) << "reading writes nothing";
}

TEST(DataManager, EachFlagIsWrittenAsOneUnderItsKeyAndKeptAcrossARestart) {
  SavedData data;
  for (const Flag& f : Flags()) {
    SCOPED_TRACE(f.key);
    f.set();
    EXPECT_TRUE(f.get());
    // The closing newline is part of the search, so a value such as 10 does not pass for 1.
    EXPECT_NE(data.prefsText().find("int \"" + std::string(f.key) + "\" = 1\n"), std::string::npos);
  }
  SavedData::Restart();
  for (const Flag& f : Flags()) EXPECT_TRUE(f.get()) << f.key;
  // Setting one flag touches no other room.
  EXPECT_FALSE(DataManager::GetHasClearedStage(3, 3));
  // Flag 2_1 was set in the loop, but through its own call and key. The general stage call for (2,
  // 1) reads a different entry and still gives false.
  EXPECT_FALSE(DataManager::GetHasClearedStage(2, 1));
}

TEST(DataManager, OnlyAStoredOneReadsTrue) {
  // A flag is true only when exactly 1 is stored, so 2 and -1 read as false, unlike an ordinary
  // integer-to-bool conversion. The move mode is true by default, so its false here comes from the
  // stored value.
  for (int stored : {2, 0, -1, 100}) {
    SavedData data;
    PreferencesStore::Map values;
    for (const Flag& f : Flags()) values[f.key] = stored;
    values["key_shunkan_idou_mode"] = stored;
    data.WritePrefs(values);
    for (const Flag& f : Flags()) EXPECT_FALSE(f.get()) << f.key << " stored as " << stored;
    EXPECT_FALSE(DataManager::IsShunkanIdouMode()) << "stored as " << stored;
  }
}

TEST(DataManager, MoveModeStoresTheValueGiven) {
  SavedData data;
  DataManager::SetShunkanIdouMode(0);
  EXPECT_FALSE(DataManager::IsShunkanIdouMode());
  EXPECT_NE(data.prefsText().find("int \"key_shunkan_idou_mode\" = 0\n"), std::string::npos);
  SavedData::Restart();
  EXPECT_FALSE(DataManager::IsShunkanIdouMode());
  DataManager::SetShunkanIdouMode(true);
  EXPECT_TRUE(DataManager::IsShunkanIdouMode());
  DataManager::SetShunkanIdouMode(false);
  // Opens a second store on the same file with 9 as the fallback. Getting 0 shows that the value
  // was really written; a missing key would give 9.
  EXPECT_EQ(PreferencesStore(data.prefsPath()).GetInt("key_shunkan_idou_mode", 9), 0);
}

TEST(DataManager, PointsAndIdAreKeptAsGiven) {
  SavedData data;
  DataManager::SetPoint(120);
  DataManager::SetPoint(95);  // callers subtract themselves
  DataManager::SetIdAndPass("AB12C", "q1w2e3r4t5");
  SavedData::Restart();
  EXPECT_EQ(DataManager::GetPoint(), 95);
  EXPECT_EQ(DataManager::getId(), "AB12C");
  EXPECT_EQ(DataManager::getPass(), "q1w2e3r4t5");
  EXPECT_NE(data.prefsText().find("int \"SAVE_KEY_POINT\" = 95\n"), std::string::npos);
  EXPECT_NE(data.prefsText().find("string \"SAVE_KEY_ID\" = \"AB12C\"\n"), std::string::npos);
}

TEST(DataManager, StoredValuesCanBeReadAsTextButNeverThePassword) {
  SavedData data;
  DataManager::SetPoint(-15);
  DataManager::SetIdAndPass("AB12C", "q1w2e3r4t5");
  DataManager::SetNextLoginBonusTime(DateTime(1980, 1, 1));
  EXPECT_EQ(DataManager::GetStoredText("SAVE_KEY_POINT").value_or("?"), "-15");
  EXPECT_EQ(DataManager::GetStoredText("SAVE_KEY_ID").value_or("?"), "AB12C");
  EXPECT_EQ(DataManager::GetStoredText("SK_NEXT_LOGIN_BONUS_TIME").value_or("?"), "624511296000000000");
  // A key that was never set gives no text at all, not the default that its getter would return.
  EXPECT_FALSE(DataManager::GetStoredText("key_has_cleared").has_value());
  EXPECT_FALSE(DataManager::GetStoredText("SAVE_KEY_PASS").has_value());
  // Puts a password in the plain preferences, as an old save may have it. It has to stay
  // unreadable from there too.
  data.WritePrefs({{"SAVE_KEY_PASS", std::string("plainPass1")}});
  EXPECT_FALSE(DataManager::GetStoredText("SAVE_KEY_PASS").has_value());
}

TEST(DataManager, ThePasswordIsNeverInThePreferencesFileTheLogOrTheOutput) {
  SavedData data;
  const std::string pass = "Zx9Qw8Er7T";
  test::LogCapture log;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  DataManager::SetIdAndPass("AB12C", pass);
  // Without this, getPass could answer from memory and would not prove that the password had
  // reached the disk.
  SavedData::Restart();
  std::string read = DataManager::getPass();
  std::string id = DataManager::getId();
  std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  EXPECT_EQ(read, pass);
  EXPECT_EQ(id, "AB12C");
  EXPECT_EQ(data.prefsText().find(pass), std::string::npos);
  EXPECT_FALSE(log.Contains(pass));
  EXPECT_EQ(out.find(pass), std::string::npos);
  // The only file holding it is the owner-only credentials file.
  for (const std::string& f : FilesUnder(data.dir.path())) {
    bool holds = ReadWholeFile(f).find(pass) != std::string::npos;
    // Compares two yes/no answers, so it fails both when another file holds the password and when
    // the credentials file does not.
    EXPECT_EQ(holds, f == CredentialStore::Shared().filePath()) << f;
    if (holds) {
      // Octal 0600 means the owner may read and write, and nobody else has any access.
      EXPECT_EQ(FileMode(f), 0600u);
    }
  }
}

TEST(DataManager, APasswordInThePlainStoreMovesToTheProtectedStorage) {
  SavedData data;
  data.WritePrefs({{"SAVE_KEY_ID", std::string("OLD01")}, {"SAVE_KEY_PASS", std::string("plainPass1")},
                   {"SAVE_KEY_POINT", 30}});
  // The first read does the move: it returns the old password, stores it in the credentials file
  // and removes the key from the preferences. The checks on the files below depend on this call
  // coming first.
  EXPECT_EQ(DataManager::getPass(), "plainPass1");
  EXPECT_EQ(data.prefsText().find("plainPass1"), std::string::npos);
  EXPECT_EQ(data.prefsText().find("SAVE_KEY_PASS"), std::string::npos);
  EXPECT_EQ(CredentialStore::Shared().Get("SAVE_KEY_PASS").value_or(""), "plainPass1");
  SavedData::Restart();
  EXPECT_EQ(DataManager::getPass(), "plainPass1");
  EXPECT_EQ(DataManager::getId(), "OLD01");
  EXPECT_EQ(DataManager::GetPoint(), 30);

  // A new ID and password replace both copies.
  data.WritePrefs({{"SAVE_KEY_PASS", std::string("plainPass2")}});
  DataManager::SetIdAndPass("NEW02", "freshPass3");
  EXPECT_EQ(data.prefsText().find("plainPass2"), std::string::npos);
  EXPECT_EQ(DataManager::getPass(), "freshPass3");
}

// 100-nanosecond ticks since 0001-01-01, worked out apart from the game:
// (date - 0001-01-01) in whole seconds * 10^7.
TEST(DataManager, NextLoginBonusTimeIsTheDecimalTickCountWithKindBits) {
  SavedData data;
  struct Case {
    DateTime dt;
    const char* text;
  } cases[] = {
      {DateTime(2019, 5, 1, 23, 59, 58), "636923519980000000"},
      {DateTime(1980, 1, 1, 0, 0, 0), "624511296000000000"},
      {DateTime(2000, 2, 29, 12, 0, 1), "630874224010000000"},
  };
  for (const Case& c : cases) {
    DataManager::SetNextLoginBonusTime(c.dt);
    EXPECT_NE(data.prefsText().find(std::string("string \"SK_NEXT_LOGIN_BONUS_TIME\" = \"") + c.text + "\""),
              std::string::npos)
        << data.prefsText();
    SavedData::Restart();
    EXPECT_EQ(DataManager::GetNextLoginBonusTime(), c.dt) << c.text;
  }
  // The top two bits carry the time-zone kind and are not part of the time.
  const int64_t utcBit = int64_t{1} << 62;
  data.WritePrefs({{"SK_NEXT_LOGIN_BONUS_TIME", std::to_string(utcBit + 636923519980000000LL)}});
  EXPECT_EQ(DataManager::GetNextLoginBonusTime().ToString(), "2019-05-01 23:59:58");
  // Adding INT64_MIN sets bit 63 and leaves the lower bits alone. The stored text is then a
  // negative number, so the reader has to accept a minus sign.
  data.WritePrefs({{"SK_NEXT_LOGIN_BONUS_TIME", std::to_string(INT64_MIN + 624511296000000000LL)}});
  EXPECT_EQ(DataManager::GetNextLoginBonusTime().ToString(), "1980-01-01 00:00:00");
}

// Only the game writes this value; anything else makes the bonus due now
// (rather than locked away) and says so.
TEST(DataManager, AnUnreadableNextLoginBonusTimeMeansTheBonusIsDue) {
  // "12abc" and the leading space catch a parser that stops early or skips blanks. The run of
  // nines does not fit in 64 bits. The last value is 2^62 - 1: it parses and has no kind bits, but
  // lies far past the year 9999.
  for (const char* text : {"tomorrow", "12abc", " 636923519980000000", "1.5", "99999999999999999999",
                           "4611686018427387903"}) {
    SavedData data;
    data.WritePrefs({{"SK_NEXT_LOGIN_BONUS_TIME", std::string(text)}, {"SAVE_KEY_POINT", 7}});
    test::LogCapture log;
    EXPECT_EQ(DataManager::GetNextLoginBonusTime(), DateTime(1980, 1, 1)) << text;
    EXPECT_TRUE(log.Contains("SK_NEXT_LOGIN_BONUS_TIME")) << text;
    // Only this one value falls back to its default. The file is not set aside, unlike in the next
    // test, because the entry does have the right type.
    EXPECT_EQ(DataManager::GetPoint(), 7) << "the rest of the saved data stays";
  }
}

TEST(DataManager, ASavedFileWithAKnownKeyOfTheWrongKindIsSetAside) {
  struct Case {
    const char* what;
    PreferencesStore::Map values;
  } cases[] = {
      {"points as text", {{"SAVE_KEY_POINT", std::string("100")}, {"key_has_cleared", 1}}},
      {"a stage-3 flag as text", {{"key_has_cleared_stage_header_3_1", std::string("1")}, {"key_has_cleared", 1}}},
      {"the ID as a number", {{"SAVE_KEY_ID", 12345}, {"key_has_cleared", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SavedData data;
    data.WritePrefs(c.values);
    // Read before the store is opened, since opening moves the file away.
    std::string original = data.prefsText();
    test::LogCapture log;
    // Whoever opens the shared store first (here an automation script's
    // check), the saved progress's key types apply.
    std::string aside = PreferencesStore::Shared().movedAsidePath();
    // key_has_cleared is stored as a valid 1 in all three cases and still reads false: one entry
    // of the wrong type sets the whole file aside.
    EXPECT_FALSE(DataManager::GetHasCleared());
    EXPECT_EQ(DataManager::GetPoint(), 0);
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(ReadWholeFile(aside), original);
    EXPECT_TRUE(log.Contains(data.prefsPath())) << log.Joined();
    EXPECT_TRUE(log.Contains(aside)) << log.Joined();
  }
}

TEST(DataManager, ACorruptSaveStartsFromDefaultsAndSaysWhereTheOldOneIs) {
  SavedData data;
  DataManager::SetHasCleared();
  DataManager::SetPoint(50);
  std::string full = data.prefsText();
  WriteWholeFile(data.prefsPath(), full.substr(0, full.size() / 2));  // a cut copy
  SavedData::Restart();
  // Must exist before the first getter, which opens the store and writes the message.
  test::LogCapture log;
  EXPECT_FALSE(DataManager::GetHasCleared());
  EXPECT_EQ(DataManager::GetPoint(), 0);
  EXPECT_TRUE(DataManager::IsShunkanIdouMode());
  std::string aside = PreferencesStore::Shared().movedAsidePath();
  ASSERT_FALSE(aside.empty());
  EXPECT_EQ(ReadWholeFile(aside), full.substr(0, full.size() / 2));
  // Three getters have run, but the damaged file is reported once, in a single line that names
  // both paths.
  ASSERT_EQ(log.lines.size(), 1u) << log.Joined();
  EXPECT_NE(log.lines[0].find(data.prefsPath()), std::string::npos);
  EXPECT_NE(log.lines[0].find(aside), std::string::npos);
  // After the bad file is moved away, saving has to work again at the usual path and last through
  // a restart.
  DataManager::SetPoint(5);
  SavedData::Restart();
  EXPECT_EQ(DataManager::GetPoint(), 5);
}
