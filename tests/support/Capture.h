// Captures developer log lines for the life of the object.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Debug.h"

namespace mk::test {

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  std::vector<std::string> lines;
  /// True when some line contains `part`.
  bool Contains(const std::string& part) const;
  std::string Joined() const;

 private:
  Debug::Sink old_;
};

}  // namespace mk::test
