// Protected storage for secrets (the server password). The desktop secret
// service through libsecret when one answers within a short time-out;
// otherwise a file of its own, readable by the owner only (0600), beside the
// preferences file but never inside it. Secrets are never logged.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace mk {

class PreferencesStore;

class CredentialStore {
 public:
  enum class Backend {
    Auto,      ///< the secret service when it answers, else the file
    FileOnly,  ///< never ask the secret service (tests, headless runs)
  };

  /// `dir`: the data directory whose secrets this store holds. The file is
  /// dir/credentials.txt; secret-service entries are keyed by `dir` too, so
  /// separate data directories keep separate secrets.
  explicit CredentialStore(std::string dir, Backend backend = Backend::Auto);
  ~CredentialStore();

  /// The store of the current data directory; reopened when it changes.
  /// Uses the secret service unless MIREKKO_CREDENTIALS=file is set.
  static CredentialStore& Shared();
  /// Forgets the shared store so the next Shared() reads afresh (tests).
  static void ResetShared();
  static constexpr const char* FILE_NAME = "credentials.txt";

  /// The secret, or null when none is stored.
  std::optional<std::string> Get(const std::string& name);
  /// Stores the secret; false when no storage accepted it.
  bool Set(const std::string& name, const std::string& secret);
  void Remove(const std::string& name);

  /// True when the secret service answered (after the first use).
  bool usingSecretService() const { return serviceOk_; }
  const std::string& dir() const { return dir_; }
  std::string filePath() const;

 private:
  PreferencesStore& File();
  bool ServiceAvailable();
  std::string dir_;
  Backend backend_;
  bool serviceChecked_ = false;
  bool serviceOk_ = false;
  std::unique_ptr<PreferencesStore> file_;
};

}  // namespace mk
