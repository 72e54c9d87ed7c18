// Whether analytics event names are written to the developer log. Off unless
// the player (or a test) asks for it with --log-analytics; nothing is ever
// sent anywhere either way.
#pragma once

namespace mk {

/// Turns writing analytics event names to the debug log on or off.
void SetAnalyticsLogging(bool enabled);
/// True when event names go to the debug log.
bool AnalyticsLoggingEnabled();

}  // namespace mk
