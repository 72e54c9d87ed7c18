#include "platform/services/AnalyticsLog.h"

namespace mk {
namespace {
// Set once from the command line before the first frame.
bool g_analyticsLogging = false;
}  // namespace

void SetAnalyticsLogging(bool enabled) { g_analyticsLogging = enabled; }
bool AnalyticsLoggingEnabled() { return g_analyticsLogging; }

}  // namespace mk
