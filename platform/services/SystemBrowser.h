// Opening a web address in the desktop's browser (or the store client the
// desktop hands it to), through xdg-open, started without a shell.
#pragma once

#include <string>

namespace mk {

/// Starts `xdg-open url` as a child process (no shell; the address is one
/// argument). Refuses anything IsOpenableWebAddress() rejects. True when the
/// child was started; the child is reaped in the background.
bool LaunchSystemBrowser(const std::string& url);

/// Routes Application::OpenURL to LaunchSystemBrowser. The windowed game
/// calls it at start-up; tests and headless runs leave OpenURL recording only.
void InstallSystemBrowserHandler();

}  // namespace mk
