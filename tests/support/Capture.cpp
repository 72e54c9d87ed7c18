/*
 * Swaps the global debug sink for one that appends to `lines`; destruction restores the previous
 * sink, so nested captures must end in reverse order.
 */
#include "support/Capture.h"

namespace mk::test {

LogCapture::LogCapture() {
  old_ = Debug::SetSink([this](LogLevel, std::string_view m) { lines.emplace_back(m); });
}
LogCapture::~LogCapture() { Debug::SetSink(old_); }

bool LogCapture::Contains(const std::string& part) const {
  for (auto& l : lines)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

std::string LogCapture::Joined() const {
  std::string s;
  for (auto& l : lines) s += l + "\n";
  return s;
}

}  // namespace mk::test
