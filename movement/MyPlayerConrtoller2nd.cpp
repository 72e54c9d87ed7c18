#include "movement/MyPlayerConrtoller2nd.h"

#include "platform/engine/TypeRegistry.h"

namespace mk {

MK_REGISTER_TYPE(MyPlayerConrtoller2nd);

}  // namespace mk
