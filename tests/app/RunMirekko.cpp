/*
 * Runs the game binary through a shell, feeding it from a file and reading its two output streams
 * back from files. RunMirekko writes the input, builds one quoted command line, waits for it to
 * end, and only then collects the results. All these files go through TempDir, whose folder lasts
 * until the process exits.
 */
#include "app/RunMirekko.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace mk::test {
namespace {

// Inside single quotes the shell takes all but the quote itself literally, so that one closes, is
// escaped and reopens: it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// One folder per test process, removed with everything in it at exit.
struct TempFolder {
  std::string path;
  TempFolder() {
    // mkdtemp overwrites the six X in place, so it needs this writable copy.
    std::string tmpl = (std::filesystem::temp_directory_path() / "mirekko-apptest-XXXXXX").string();
    if (mkdtemp(tmpl.data())) path = tmpl;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

std::string TempDir() {
  static TempFolder folder;
  return folder.path.empty() ? std::string("/tmp") : folder.path;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

std::string WriteTempFile(const std::string& name, const std::string& text) {
  std::string path = TempDir() + "/" + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

RunResult RunMirekko(const std::vector<std::string>& args, const std::string& input,
                     const std::vector<std::string>& unsetEnv) {
  static int serial = 0;
  std::string base = TempDir() + "/run" + std::to_string(getpid()) + "_" + std::to_string(++serial);
  std::string in = WriteTempFile("run" + std::to_string(serial) + ".in", input);
  // Every run keeps its saved files in a folder of its own, never the player's.
  std::string data = base + ".data";
  std::string cmd = "env";
  for (const std::string& v : unsetEnv) cmd += " -u " + ShellQuote(v);
  cmd += " XDG_DATA_HOME=" + ShellQuote(data) + " " + ShellQuote(MIREKKO_BINARY);
  for (const std::string& a : args) cmd += " " + ShellQuote(a);
  cmd += " <" + ShellQuote(in) + " >" + ShellQuote(base + ".out") + " 2>" + ShellQuote(base + ".err");
  int raw = std::system(cmd.c_str());
  RunResult r;
  // std::system gives a wait status, not an exit code: on Linux exit 2 arrives as 512.
  if (raw != -1 && WIFEXITED(raw)) r.status = WEXITSTATUS(raw);
  r.out = ReadAll(base + ".out");
  r.err = ReadAll(base + ".err");
  return r;
}

}  // namespace mk::test
