#include "platform/services/Paths.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/engine/Debug.h"

namespace mk {

namespace {
// The --data-dir setting; "" means the default location.
std::string& Override() {
  static std::string dir;
  return dir;
}
// The directory of the innermost ScopedTempDataDir, or "".
std::string& TemporaryDir() {
  static std::string dir;
  return dir;
}
}  // namespace

bool DataDirIsTemporary() { return !TemporaryDir().empty() && TemporaryDir() == DataDir(); }

void SetDataDir(std::string dir) {
  // Made absolute now, so a later change of working directory cannot move it.
  std::error_code ec;
  if (!dir.empty() && dir[0] != '/') {
    auto abs = std::filesystem::absolute(dir, ec);
    if (!ec) dir = abs.lexically_normal().string();
  }
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  Override() = std::move(dir);
}

std::string DataDir() {
  if (!Override().empty()) return Override();
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // XDG says a relative value is invalid and must be ignored.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/mirekko";
  const char* home = std::getenv("HOME");
  if (home && home[0]) return std::string(home) + "/.local/share/mirekko";
  return ".mirekko";
}

bool EnsureDirectory(const std::string& dir) {
  if (dir.empty()) return false;
  std::string partial;
  size_t pos = 0;
  while (pos != std::string::npos) {
    pos = dir.find('/', pos + 1);
    partial = dir.substr(0, pos);
    if (partial.empty()) continue;
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
      Debug::LogError("Cannot create the data directory " + partial + ": " + std::generic_category().message(errno));
      return false;
    }
  }
  struct stat st {};
  if (::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
  Debug::LogError("Cannot use the data directory " + dir + ": something other than a directory is in its place.");
  return false;
}

ScopedTempDataDir::ScopedTempDataDir() : previous_(Override()) {
  std::error_code ec;
  std::string base = std::filesystem::temp_directory_path(ec).string();
  if (ec || base.empty()) base = "/tmp";
  std::string templ = base + "/mirekko-data-XXXXXX";
  if (::mkdtemp(templ.data())) path_ = templ;
  else path_ = base + "/mirekko-data-fallback";  // mkdtemp only fails on a broken /tmp
  previousTemporary_ = TemporaryDir();
  SetDataDir(path_);
  TemporaryDir() = path_;
}

ScopedTempDataDir::~ScopedTempDataDir() {
  SetDataDir(previous_);
  TemporaryDir() = previousTemporary_;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace mk
