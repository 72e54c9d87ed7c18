// Analytics event names at the main moments of play. Nothing leaves the
// device: the logging hook only writes the name to the developer log, and
// only when the game was started with --log-analytics.
#pragma once

#include <string>

namespace mk {

struct MyFirebaseManager {
  MyFirebaseManager() = delete;

  /// "_TELEPORT" in teleport mode, else "_WALK".
  static std::string GetIdouModeStr();
  /// "START_" + stage + "_" + level + the mode suffix.
  static std::string GetEventStrStart(int stage, int level);

  // Each Log operation names its event, hands it to LogEvent and returns it.

  static std::string LogEventStart(int stage, int level);
  /// "CLEAR_" + the active scene's name + the mode suffix.
  static std::string LogEventClear();
  /// "EV_" + str.
  static std::string LogEventByStr(const std::string& str);
  /// LogEventByStr("1_1_" + str + the mode suffix).
  static std::string LogEventByStr_1_1(const std::string& str);
  /// LogEventByStr("1_2_" + str + the mode suffix).
  static std::string LogEventByStr_1_2(const std::string& str);
  /// The logging hook: sends nothing; writes "Analytics event: NAME" to the
  /// debug log when analytics logging is on.
  static void LogEvent(const std::string& logEventName);
};

}  // namespace mk
