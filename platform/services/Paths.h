// Where the game keeps its saved files.
#pragma once

#include <string>

namespace mk {

/// Overrides the data directory (the app's --data-dir; a relative path is
/// taken from the current directory); "" restores the default.
void SetDataDir(std::string dir);
/// The data directory: the override, else $XDG_DATA_HOME/mirekko, else
/// $HOME/.local/share/mirekko. Not created here.
std::string DataDir();
/// True while a ScopedTempDataDir is the data directory (throw-away runs keep
/// their secrets in the data directory, never in the desktop keyring).
bool DataDirIsTemporary();
/// Creates `dir` and its parents (new ones owner-only); false on failure.
bool EnsureDirectory(const std::string& dir);

/// A fresh private data directory for the life of the object, removed with
/// everything in it afterwards; the previous data directory is restored.
/// For tests and throw-away runs, so they never touch a player's progress.
class ScopedTempDataDir {
 public:
  ScopedTempDataDir();
  ~ScopedTempDataDir();
  ScopedTempDataDir(const ScopedTempDataDir&) = delete;
  ScopedTempDataDir& operator=(const ScopedTempDataDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
  std::string previousTemporary_;
};

}  // namespace mk
