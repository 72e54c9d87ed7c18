#include "platform/services/CredentialStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "platform/services/Paths.h"
#include "platform/services/PreferencesStore.h"
#include "services/TestFiles.h"
#include "support/Capture.h"

using namespace mk;
using mk::test::FileExists;
using mk::test::FileMode;
using mk::test::ReadWholeFile;
using mk::test::ScopedEnv;

namespace {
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
  CredentialStore reopened(dir.path(), CredentialStore::Backend::FileOnly);
  EXPECT_EQ(reopened.Get("SAVE_KEY_PASS").value_or(""), kSecret);
  EXPECT_EQ(FileMode(reopened.filePath()), 0600u);
  EXPECT_FALSE(FileExists(dir.path() + "/" + PreferencesStore::FILE_NAME));
  reopened.Remove("SAVE_KEY_PASS");
  EXPECT_FALSE(reopened.Get("SAVE_KEY_PASS").has_value());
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
  CredentialStore::ResetShared();
  CredentialStore& shared = CredentialStore::Shared();
  EXPECT_EQ(shared.dir(), dir.path());
  ASSERT_TRUE(shared.Set("SAVE_KEY_PASS", kSecret));
  EXPECT_FALSE(shared.usingSecretService());
  EXPECT_NE(ReadWholeFile(shared.filePath()).find(kSecret), std::string::npos);
  CredentialStore::ResetShared();
}

#ifdef MIREKKO_HAVE_LIBSECRET
namespace {
// A private session bus of our own with no secret service on it.
struct PrivateBus {
  std::string address;
  long pid = 0;
  PrivateBus() {
    FILE* p = ::popen("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null", "r");
    if (!p) return;
    char line[512];
    if (std::fgets(line, sizeof line, p)) address = std::string(line, std::strcspn(line, "\n"));
    if (std::fgets(line, sizeof line, p)) pid = std::atol(line);
    ::pclose(p);
  }
  ~PrivateBus() {
    if (pid > 0) ::kill(static_cast<pid_t>(pid), SIGTERM);
  }
};
}  // namespace

// With no secret service answering, secrets go to the owner-only file, the
// game says so once, and the secret itself is never in the message.
TEST(CredentialStore, WithoutASecretServiceTheOwnerOnlyFileIsUsed) {
  ScopedTempDataDir dir;
  PrivateBus bus;
  std::vector<std::string> addresses = {"unix:path=" + dir.path() + "/no-such-bus"};
  if (!bus.address.empty()) addresses.push_back(bus.address);
  for (const std::string& address : addresses) {
    SCOPED_TRACE(address);
    ScopedEnv env("DBUS_SESSION_BUS_ADDRESS", address);
    std::string storeDir = dir.path() + "/d" + std::to_string(&address - addresses.data());
    ASSERT_TRUE(EnsureDirectory(storeDir));
    test::LogCapture log;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    {
      CredentialStore store(storeDir, CredentialStore::Backend::Auto);
      EXPECT_TRUE(store.Set("SAVE_KEY_PASS", kSecret));
      EXPECT_EQ(store.Get("SAVE_KEY_PASS").value_or(""), kSecret);
      EXPECT_FALSE(store.usingSecretService());
      EXPECT_EQ(FileMode(store.filePath()), 0600u);
    }
    std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_TRUE(log.Contains("owner-only credentials file")) << log.Joined();
    EXPECT_FALSE(log.Contains(kSecret));
    EXPECT_EQ(out.find(kSecret), std::string::npos) << out;
  }
}
#endif
