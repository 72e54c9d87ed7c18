// Whether analytics events are written to the developer log (the app's
// --log-analytics). Off by default: a player's log stays quiet.
#pragma once

namespace mk {

/// Turns logging of analytics events on or off.
void SetAnalyticsLogging(bool enabled);
/// True when analytics events should be logged.
bool AnalyticsLoggingEnabled();

}  // namespace mk
