// Runs the real `mirekko` binary and collects what it said and its exit status.
#pragma once

#include <string>
#include <vector>

namespace mk::test {

struct RunResult {
  int status = -1;  ///< exit status; -1 when it did not exit normally
  std::string out;  ///< standard output
  std::string err;  ///< standard error
};

/// Runs MIREKKO_BINARY with `args`, feeding `input` on standard input.
/// `unsetEnv` names environment variables the child must not see.
RunResult RunMirekko(const std::vector<std::string>& args, const std::string& input = "",
                     const std::vector<std::string>& unsetEnv = {});

/// Writes `text` to a fresh file in the test's temporary folder; returns its path.
std::string WriteTempFile(const std::string& name, const std::string& text);

}  // namespace mk::test
