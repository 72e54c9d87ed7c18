/*
 * Logs the stage-start event for stage 1, room 2 when the player object starts.
 */
#include "movement/MyPlayerConrtoller2nd.h"

#include "online/MyFirebaseManager.h"
#include "platform/engine/TypeRegistry.h"

namespace mk {

MK_REGISTER_TYPE(MyPlayerConrtoller2nd);

void MyPlayerConrtoller2nd::Start() { MyFirebaseManager::LogEventStart(1, 2); }

}  // namespace mk
