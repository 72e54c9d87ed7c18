/*
 * Sends each message either to the installed sink or, without one, to stderr with a level tag,
 * under one mutex that also covers changes of sink and quiet mode.
 */
#include "platform/engine/Debug.h"

#include <cstdio>
#include <mutex>

namespace mk::Debug {

namespace {
std::mutex g_mutex;
Sink g_sink;
bool g_quiet = false;

void Emit(LogLevel level, std::string_view message) {
  std::lock_guard lock(g_mutex);
  if (g_sink) {
    // Runs with the non-recursive mutex held, so a sink must not log or call SetSink itself.
    g_sink(level, message);
    return;
  }
  if (level == LogLevel::Info && g_quiet) return;
  const char* tag = level == LogLevel::Info ? "" : (level == LogLevel::Warning ? "warning: " : "error: ");
  std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(message.size()), message.data());
}
}  // namespace

void Log(std::string_view m) { Emit(LogLevel::Info, m); }
void LogWarning(std::string_view m) { Emit(LogLevel::Warning, m); }
void LogError(std::string_view m) { Emit(LogLevel::Error, m); }

Sink SetSink(Sink sink) {
  std::lock_guard lock(g_mutex);
  Sink old = std::move(g_sink);
  g_sink = std::move(sink);
  return old;
}

void SetQuiet(bool quiet) {
  std::lock_guard lock(g_mutex);
  g_quiet = quiet;
}

}  // namespace mk::Debug
