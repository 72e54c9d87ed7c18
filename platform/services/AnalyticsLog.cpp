#include "platform/services/AnalyticsLog.h"

namespace mk {

namespace {
bool g_analyticsLogging = false;
}

void SetAnalyticsLogging(bool enabled) { g_analyticsLogging = enabled; }
bool AnalyticsLoggingEnabled() { return g_analyticsLogging; }

}  // namespace mk
