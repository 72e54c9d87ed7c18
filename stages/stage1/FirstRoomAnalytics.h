// The analytics events of the first room. Room code names its moments here
// only, so the names stay in one place.
#pragma once

#include <string>

namespace mk::first_room {

/// "START_1_1" plus the move-mode suffix, logged when the room starts.
std::string LogStageStart();
/// "EV_1_1_<what>" plus the move-mode suffix ("SWITCH_ON", "MOVE_BOOK").
std::string LogRoomEvent(const std::string& what);

}  // namespace mk::first_room
