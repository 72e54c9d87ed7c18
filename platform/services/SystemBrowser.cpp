#include "platform/services/SystemBrowser.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/engine/Debug.h"
#include "platform/engine/Device.h"
#include "platform/services/DeploymentSettings.h"

extern char** environ;

namespace mk {

bool LaunchSystemBrowser(const std::string& url) {
  // A leading "-" or a file: address would reach xdg-open as an option or a
  // local file; only plain web addresses go.
  if (!IsOpenableWebAddress(url)) {
    Debug::LogWarning("Not opening \"" + url + "\": only http:// and https:// addresses are opened.");
    return false;
  }
  std::string prog = "xdg-open";
  std::string arg = url;
  char* argv[] = {prog.data(), arg.data(), nullptr};
  pid_t pid = 0;
  int rc = ::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (rc != 0) {
    Debug::LogWarning(std::string("Cannot start xdg-open to open the page: ") + std::strerror(rc));
    return false;
  }
  // xdg-open returns once the browser has the address; wait for it off the
  // main thread so it leaves no zombie and never holds up a frame.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

void InstallSystemBrowserHandler() {
  Application::SetOpenUrlHandler([](const std::string& url) { LaunchSystemBrowser(url); });
}

}  // namespace mk
