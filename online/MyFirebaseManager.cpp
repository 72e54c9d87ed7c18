/*
 * Builds analytics event names from stage numbers, scene name or caller text, and passes them to
 * one logging hook. The naming functions keep no state; the mode suffix comes from the global move
 * mode at the moment of the call, so an event logged after a mode swap carries the new suffix.
 * Callers get the name back even when logging is off.
 */
#include "online/MyFirebaseManager.h"

#include "core/GeneralParam.h"
#include "platform/engine/Debug.h"
#include "platform/engine/World.h"
#include "platform/services/AnalyticsLog.h"

namespace mk {

std::string MyFirebaseManager::GetIdouModeStr() { return GeneralParam::isShunkanIdouMode ? "_TELEPORT" : "_WALK"; }

// Stage 1, level 2 while walking gives "START_1_2_WALK".
std::string MyFirebaseManager::GetEventStrStart(int stage, int level) {
  return "START_" + std::to_string(stage) + "_" + std::to_string(level) + GetIdouModeStr();
}

std::string MyFirebaseManager::LogEventStart(int stage, int level) {
  std::string name = GetEventStrStart(stage, level);
  LogEvent(name);
  return name;
}

std::string MyFirebaseManager::LogEventClear() {
  std::string name = "CLEAR_" + SceneManager::GetActiveSceneName() + GetIdouModeStr();
  LogEvent(name);
  return name;
}

std::string MyFirebaseManager::LogEventByStr(const std::string& str) {
  std::string name = "EV_" + str;
  LogEvent(name);
  return name;
}

// "DOOR" in teleport mode becomes "EV_1_1_DOOR_TELEPORT": the prefix is added by LogEventByStr,
// the suffix here.
std::string MyFirebaseManager::LogEventByStr_1_1(const std::string& str) {
  return LogEventByStr("1_1_" + str + GetIdouModeStr());
}

std::string MyFirebaseManager::LogEventByStr_1_2(const std::string& str) {
  return LogEventByStr("1_2_" + str + GetIdouModeStr());
}

void MyFirebaseManager::LogEvent(const std::string& logEventName) {
  if (AnalyticsLoggingEnabled()) Debug::Log("Analytics event: " + logEventName);
}

}  // namespace mk
