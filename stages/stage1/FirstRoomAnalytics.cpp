/*
 * Builds event names whose suffix follows the move mode at the moment of the call, for example
 * EV_1_1_SWITCH_ON_WALK.
 */
#include "stages/stage1/FirstRoomAnalytics.h"

#include "core/GeneralParam.h"

namespace mk::first_room {

namespace {
std::string IdouModeSuffix() { return GeneralParam::isShunkanIdouMode ? "_TELEPORT" : "_WALK"; }
}  // namespace

std::string LogStageStart() { return "START_1_1" + IdouModeSuffix(); }

std::string LogRoomEvent(const std::string& what) { return "EV_1_1_" + what + IdouModeSuffix(); }

}  // namespace mk::first_room
