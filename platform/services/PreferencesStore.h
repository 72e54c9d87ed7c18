// Integer and string values by key in a human-readable file.
//
// Every change is written at once and atomically (temporary file, fsync,
// rename, directory fsync), so a crash at any moment leaves the old or the new
// contents. A temporary file (name.tmp-<pid>) left by a killed writer is
// removed at the next open. A file that cannot be read is moved aside with a warning naming
// both paths, and the store starts empty; it is never overwritten.
//
// File format (UTF-8 text, one entry a line, sorted by key):
//   mirekko-preferences 1
//   int "key_has_cleared" = 1
//   string "SAVE_KEY_ID" = "AB12C"
//   end
// Keys and strings are quoted; \\ \" \n \r \t and \xHH escape everything else
// that is not printable UTF-8, so any bytes round-trip. The "end" line tells a
// complete file from a cut one.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace mk {

class PreferencesStore {
 public:
  using Value = std::variant<int, std::string>;
  using Map = std::map<std::string, Value>;
  /// Checks a parsed file against what its owner expects (for example the
  /// type of each known key); returns "" when fine, else why it is not.
  using Validator = std::function<std::string(const Map&)>;

  /// Opens (or prepares to create) the file at `path`; new files get `mode`.
  /// A file that parses but fails `validate` is treated as unreadable.
  explicit PreferencesStore(std::string path, unsigned mode = 0644, Validator validate = nullptr);

  /// The store of the current data directory (DataDir()/preferences.txt);
  /// reopened when the data directory changes.
  static PreferencesStore& Shared();
  /// The check every later opening of the shared store applies (the saved
  /// progress installs its key types at program start).
  static void SetSharedValidator(Validator validate);
  /// Forgets the shared store, so the next Shared() reads the file afresh
  /// (tests use it to stand for a restart of the game).
  static void ResetShared();
  static constexpr const char* FILE_NAME = "preferences.txt";

  bool HasKey(const std::string& key) const;
  /// The stored value of either type, or null when absent.
  const Value* Find(const std::string& key) const;
  /// The value, or `fallback` when absent or not an integer.
  int GetInt(const std::string& key, int fallback = 0) const;
  /// The value, or `fallback` when absent or not a string.
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  /// Set and remove write the file; false when the disk refused (the value is
  /// then kept in memory for this run and the old file stays as it was).
  bool SetInt(const std::string& key, int value);
  bool SetString(const std::string& key, const std::string& value);
  bool DeleteKey(const std::string& key);

  const std::string& path() const { return path_; }
  /// Where an unreadable file was moved at open, or "".
  const std::string& movedAsidePath() const { return movedAside_; }
  /// False when an unreadable file could not be moved aside: changes then
  /// stay in memory so the only copy is never overwritten.
  bool writable() const { return writable_; }

  /// The file text for `values` (exposed for tests).
  static std::string Serialize(const Map& values);
  /// Parses file text; on failure returns null and says why in `error`.
  static std::optional<Map> Parse(const std::string& text, std::string& error);

 private:
  void Load();
  bool Save();
  std::string path_;
  unsigned mode_;
  Validator validate_;
  Map values_;
  std::string movedAside_;
  bool writable_ = true;
  bool lastSaveOk_ = true;  ///< the file matches memory; unchanged writes may be skipped
};

}  // namespace mk
