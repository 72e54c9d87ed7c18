/*
 * Checks where CredentialStore puts secrets: in an owner-only file, or in the desktop secret
 * service when one answers. The file tests write with one store and read with a new one, so the
 * value has to come from disk. The service tests run in two stages: a parent test starts a private
 * bus and launches this program again on it, and the child test runs the fake service and the
 * store together there. Throughout, the file contents, logs or output are searched for the secret
 * text itself.
 */
#include "platform/services/CredentialStore.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "core/DataManager.h"
#include "platform/services/Paths.h"
#include "platform/services/PreferencesStore.h"
#include "services/FakeSecretService.h"
#include "services/TestFiles.h"
#include "support/Capture.h"

using namespace mk;
using mk::test::FileExists;
using mk::test::FileMode;
using mk::test::ReadWholeFile;
using mk::test::ScopedEnv;

namespace {
// Distinctive enough that a plain text search for it in files, logs and output gives no chance
// hits.
const std::string kSecret = "Pw7-xQ2!zR";
}

TEST(CredentialStore, TheFileKeepsSecretsOwnerOnlyAndApartFromThePreferences) {
  ScopedTempDataDir dir;
  {
    CredentialStore store(dir.path(), CredentialStore::Backend::FileOnly);
    EXPECT_FALSE(store.Get("SAVE_KEY_PASS").has_value());
    EXPECT_TRUE(store.Set("SAVE_KEY_PASS", kSecret));
    EXPECT_EQ(store.Get("SAVE_KEY_PASS").value_or(""), kSecret);
    EXPECT_FALSE(store.usingSecretService());
    EXPECT_NE(store.filePath(), dir.path() + "/" + PreferencesStore::FILE_NAME);
  }
  // The first store is gone by now, so this one has to read the value back from the file.
  CredentialStore reopened(dir.path(), CredentialStore::Backend::FileOnly);
  EXPECT_EQ(reopened.Get("SAVE_KEY_PASS").value_or(""), kSecret);
  EXPECT_EQ(FileMode(reopened.filePath()), 0600u);
  EXPECT_FALSE(FileExists(dir.path() + "/" + PreferencesStore::FILE_NAME));
  reopened.Remove("SAVE_KEY_PASS");
  EXPECT_FALSE(reopened.Get("SAVE_KEY_PASS").has_value());
  // Searches the raw file, so a removal that merely hid the entry while leaving its text behind
  // would fail.
  EXPECT_EQ(ReadWholeFile(reopened.filePath()).find(kSecret), std::string::npos);
}

TEST(CredentialStore, AFileOthersCanReadIsClosedBeforeUse) {
  ScopedTempDataDir dir;
  std::string path;
  {
    CredentialStore store(dir.path(), CredentialStore::Backend::FileOnly);
    ASSERT_TRUE(store.Set("SAVE_KEY_PASS", kSecret));
    path = store.filePath();
  }
  // The mode is loosened after the writing store has closed, so the next store meets a file that
  // is already readable by others. It must still return the secret, tighten the mode to 0600 and
  // name the path in the log.
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  test::LogCapture log;
  CredentialStore store(dir.path(), CredentialStore::Backend::FileOnly);
  EXPECT_EQ(store.Get("SAVE_KEY_PASS").value_or(""), kSecret);
  EXPECT_EQ(FileMode(path), 0600u);
  EXPECT_TRUE(log.Contains(path)) << log.Joined();
  EXPECT_FALSE(log.Contains(kSecret));
}

TEST(CredentialStore, TestDataDirectoriesNeverReachTheDesktopKeyring) {
  ScopedTempDataDir dir;
  // Drops a shared store that an earlier test may have left, so that Shared() builds one for this
  // temporary directory.
  CredentialStore::ResetShared();
  CredentialStore& shared = CredentialStore::Shared();
  EXPECT_EQ(shared.dir(), dir.path());
  ASSERT_TRUE(shared.Set("SAVE_KEY_PASS", kSecret));
  EXPECT_FALSE(shared.usingSecretService());
  // Finding the text in the file shows that the secret really went there and not to a keyring.
  EXPECT_NE(ReadWholeFile(shared.filePath()).find(kSecret), std::string::npos);
  // Later tests must not inherit a store that points into a directory about to go away.
  CredentialStore::ResetShared();
}

#ifdef MIREKKO_HAVE_LIBSECRET
namespace {
// A private session bus of our own with no secret service on it.
struct PrivateBus {
  // Stays empty when dbus-daemon could not be run; callers test for that before using the bus.
  std::string address;
  long pid = 0;
  PrivateBus() {
    // The daemon prints its address on the first line and its process id on the second, and the
    // reads below rely on that order. --fork puts it in the background, so pclose does not wait
    // for the bus to end.
    FILE* p = ::popen("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null", "r");
    if (!p) return;
    char line[512];
    if (std::fgets(line, sizeof line, p)) address = std::string(line, std::strcspn(line, "\n"));
    if (std::fgets(line, sizeof line, p)) pid = std::atol(line);
    ::pclose(p);
  }
  ~PrivateBus() {
    // With no id read, pid is still 0, and kill on 0 would signal this program's own process
    // group.
    if (pid > 0) ::kill(static_cast<pid_t>(pid), SIGTERM);
  }
};
}  // namespace

// With no secret service answering, secrets go to the owner-only file, the
// game says so once, and the secret itself is never in the message.
TEST(CredentialStore, WithoutASecretServiceTheOwnerOnlyFileIsUsed) {
  ScopedTempDataDir dir;
  PrivateBus bus;
  // Two ways of having no service: an address where nothing listens, and a live bus that nobody
  // offers secrets on. The second is tried just when dbus-daemon could be started.
  std::vector<std::string> addresses = {"unix:path=" + dir.path() + "/no-such-bus"};
  if (!bus.address.empty()) addresses.push_back(bus.address);
  for (const std::string& address : addresses) {
    SCOPED_TRACE(address);
    ScopedEnv env("DBUS_SESSION_BUS_ADDRESS", address);
    // The pointer difference is the index of the address, giving d0 and d1. Separate directories
    // keep the first round's file from answering in the second.
    std::string storeDir = dir.path() + "/d" + std::to_string(&address - addresses.data());
    ASSERT_TRUE(EnsureDirectory(storeDir));
    test::LogCapture log;
    // Output is captured beside the log, because a library could print the secret without going
    // through the game's log.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    {
      CredentialStore store(storeDir, CredentialStore::Backend::Auto);
      EXPECT_TRUE(store.Set("SAVE_KEY_PASS", kSecret));
      EXPECT_EQ(store.Get("SAVE_KEY_PASS").value_or(""), kSecret);
      EXPECT_FALSE(store.usingSecretService());
      EXPECT_EQ(FileMode(store.filePath()), 0600u);
    }
    // Both captures end before the checks, so that failure messages reach the real output again.
    std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_TRUE(log.Contains("owner-only credentials file")) << log.Joined();
    EXPECT_FALSE(log.Contains(kSecret));
    EXPECT_EQ(out.find(kSecret), std::string::npos) << out;
  }
}

// The secret-service path runs in a fresh copy of this test program whose
// session bus is a private one carrying a stand-in secret service: a process
// of its own, because GLib keeps its first session-bus connection for good.
TEST(CredentialStoreSecretService, SecretsGoToTheServiceWhenOneAnswers) {
  PrivateBus bus;
  if (bus.address.empty()) GTEST_SKIP() << "dbus-daemon is not available";
  // The shell runs the command, so /proc/self would name the shell; this process's own id leads to
  // the test binary. Standard error is merged in, so the search for the secret covers both
  // streams.
  std::string cmd = "DBUS_SESSION_BUS_ADDRESS='" + bus.address +
                    "' MIREKKO_TEST_SECRET_SERVICE_CHILD=1 /proc/" + std::to_string(::getpid()) +
                    "/exe --gtest_filter='CredentialStoreSecretServiceChild.*' 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[4096];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  int status = ::pclose(p);
  // The exit status alone is not enough, since a skipped child test also ends with 0. The next
  // check therefore asks for one passed test.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
  EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
  EXPECT_EQ(out.find(kSecret), std::string::npos) << "the secret was printed:\n" << out;
}

TEST(CredentialStoreSecretServiceChild, ServicePath) {
  // An ordinary run of the whole suite also reaches this test and has to skip it; the variable is
  // set just by the parent's command line.
  if (!std::getenv("MIREKKO_TEST_SECRET_SERVICE_CHILD")) GTEST_SKIP() << "runs inside CredentialStoreSecretService";
  // The constructor returns once start-up has ended, so the service already owns its name when the
  // first store is opened.
  test::FakeSecretService service(std::getenv("DBUS_SESSION_BUS_ADDRESS"));
  ASSERT_TRUE(service.ready()) << service.error();
  ScopedEnv noOverride("MIREKKO_CREDENTIALS", std::nullopt);
  ScopedTempDataDir dir;
  test::LogCapture log;
  std::string a = dir.path() + "/a", b = dir.path() + "/b";
  ASSERT_TRUE(EnsureDirectory(a));
  ASSERT_TRUE(EnsureDirectory(b));

  {
    CredentialStore store(a);
    EXPECT_FALSE(store.Get("SAVE_KEY_PASS").has_value());
    ASSERT_TRUE(store.Set("SAVE_KEY_PASS", kSecret));
    EXPECT_TRUE(store.usingSecretService()) << log.Joined() << "\ncalls: " << testing::PrintToString(service.Calls());
    EXPECT_EQ(store.Get("SAVE_KEY_PASS").value_or(""), kSecret);
    EXPECT_FALSE(FileExists(store.filePath())) << "nothing goes to the file";
  }
  auto items = service.Items();
  // One Set makes one item. Its attributes carry both the key name and the data directory, which
  // is what keeps directories a and b apart below.
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].secret, kSecret);
  EXPECT_EQ(items[0].attributes["name"], "SAVE_KEY_PASS");
  EXPECT_EQ(items[0].attributes["datadir"], a);
  EXPECT_EQ(CredentialStore(a).Get("SAVE_KEY_PASS").value_or(""), kSecret) << "found again after a restart";
  EXPECT_FALSE(CredentialStore(b).Get("SAVE_KEY_PASS").has_value()) << "each data directory has its own";

  // A secret kept in the file while the service was away moves into it.
  ASSERT_TRUE(CredentialStore(b, CredentialStore::Backend::FileOnly).Set("SAVE_KEY_PASS", "fromFile42"));
  {
    // Reading through the default backend returns the file's value, after which the text must be
    // gone from the file.
    CredentialStore store(b);
    EXPECT_EQ(store.Get("SAVE_KEY_PASS").value_or(""), "fromFile42");
    EXPECT_EQ(ReadWholeFile(store.filePath()).find("fromFile42"), std::string::npos);
  }
  // One item belongs to a and one to b. After b's is removed, a's is left, and b finds nothing in
  // the file either.
  EXPECT_EQ(service.Items().size(), 2u);
  CredentialStore(b).Remove("SAVE_KEY_PASS");
  EXPECT_EQ(service.Items().size(), 1u);
  EXPECT_FALSE(CredentialStore(b).Get("SAVE_KEY_PASS").has_value());

  // The game's own path: DataManager with a player's data directory.
  std::string player = dir.path() + "/player";
  SetDataDir(player);
  // Both shared stores are dropped after the directory changes, so that DataManager works with
  // ones built for the player directory.
  PreferencesStore::ResetShared();
  CredentialStore::ResetShared();
  DataManager::SetIdAndPass("AB12C", "Qm3Vb8Lk1P");
  // A fresh shared store cannot answer from memory, so the password has to come back from the
  // service.
  CredentialStore::ResetShared();
  EXPECT_EQ(DataManager::getPass(), "Qm3Vb8Lk1P");
  EXPECT_TRUE(CredentialStore::Shared().usingSecretService());
  EXPECT_EQ(ReadWholeFile(player + "/" + PreferencesStore::FILE_NAME).find("Qm3Vb8Lk1P"), std::string::npos);
  EXPECT_FALSE(FileExists(player + "/" + CredentialStore::FILE_NAME));
  EXPECT_FALSE(log.Contains(kSecret));
  EXPECT_FALSE(log.Contains("Qm3Vb8Lk1P"));
  // Points the program back at the temporary directory and drops the stores that were built for
  // the player directory.
  SetDataDir(dir.path());
  PreferencesStore::ResetShared();
  CredentialStore::ResetShared();
}
#endif
