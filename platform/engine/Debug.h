// Developer log. Every message goes to the installed sinks (stderr by default);
// tests install a capturing sink to check what was said.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace mk {

enum class LogLevel { Info, Warning, Error };

namespace Debug {
/// A receiver of log lines.
using Sink = std::function<void(LogLevel, std::string_view)>;
void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
/// Replaces the sink (an empty function restores stderr); returns the old one.
Sink SetSink(Sink sink);
/// Hides Info lines on stderr (warnings and errors still show); the sink still gets them.
void SetQuiet(bool quiet);
}  // namespace Debug

}  // namespace mk
