/*
 * Holds the simulated device and input state in two file-level objects that the namespaced
 * functions read and write. The host feeds in sensor, screen, key and mouse values through the
 * setters, and game code reads them back through the getters. Some changes are staged: an XR
 * device name waits for ApplyPending, and typed text waits for Input::BeginFrame. ResetDevice
 * returns both objects to their defaults, except for the URL handler.
 */
#include "platform/engine/Device.h"

#include <array>

namespace mk {

namespace {
// The attitude of a phone held sideways that looks along `view`:
// view = Euler(90,0,0) * attitude * Euler(0,0,180), solved for the attitude.
Quaternion AttitudeForView(Quaternion view) {
  Quaternion a = Quaternion::Euler(90, 0, 0), b = Quaternion::Euler(0, 0, 180);
  // Multiplying by each inverse on its own side isolates the attitude; the order matters because
  // quaternion products do not commute.
  return (Quaternion::Inverse(a) * view * Quaternion::Inverse(b)).normalized();
}

struct DeviceState {
  int width = 1280, height = 720, sleep = SleepTimeout::SystemSetting;
  bool gyroEnabled = false;
  // Until a sensor (or the desktop's stand-in) reports, the phone is held
  // upright looking straight ahead, so a room does not open on its floor:
  // AttitudeForView(identity), written out so this state stays a constant.
  Quaternion attitude{0, -0.70710678f, -0.70710678f, 0};
  std::string xrLoaded, xrPending;
  bool xrHasPending = false, xrEnabled = false;
  Quaternion head;
  SystemLanguage lang = SystemLanguage::English;
  NetworkReachability reach = NetworkReachability::ReachableViaLocalArea;
  std::function<void(const std::string&)> openUrl;
  std::vector<std::string> opened;
  bool quit = false;
};
DeviceState g;

struct InputState {
  std::array<bool, static_cast<size_t>(KeyCode::Count)> now{}, prev{};
  std::array<bool, 3> mouse{}, mousePrev{};
  Vector2 pos;
  std::string text, pendingText;
} gi;
}  // namespace

void ResetDevice() {
  // Carried across the reset; otherwise OpenURL would go on recording addresses but no longer pass
  // them on.
  auto handler = g.openUrl;
  g = DeviceState{};
  g.openUrl = handler;
  Input::Reset();
}

namespace Screen {
int width() { return g.width; }
int height() { return g.height; }
int sleepTimeout() { return g.sleep; }
void SetSleepTimeout(int s) { g.sleep = s; }
// Sizes below 1 become 1, so a width-to-height ratio never divides by zero.
void SetSize(int w, int h) {
  g.width = w > 0 ? w : 1;
  g.height = h > 0 ? h : 1;
}
}  // namespace Screen

namespace Gyroscope {
bool enabled() { return g.gyroEnabled; }
void SetEnabled(bool e) { g.gyroEnabled = e; }
Quaternion attitude() { return g.attitude; }
void SetAttitude(Quaternion q) { g.attitude = q.normalized(); }
void SetAttitudeForView(Quaternion view) { g.attitude = AttitudeForView(view); }
}  // namespace Gyroscope

namespace XRSettings {
const std::string& loadedDeviceName() { return g.xrLoaded; }
// Only stages the request; a second call before ApplyPending replaces the first. The separate flag
// is needed because an empty name is a valid request, meaning unload.
void LoadDeviceByName(const std::string& name) {
  g.xrPending = name;
  g.xrHasPending = true;
}
// Needs both the switch and a loaded device, so SetEnabled(true) called before ApplyPending takes
// effect once the name is committed.
bool enabled() { return g.xrEnabled && !g.xrLoaded.empty(); }
void SetEnabled(bool e) { g.xrEnabled = e; }
Quaternion headRotation() { return g.head; }
void SetHeadRotation(Quaternion q) { g.head = q.normalized(); }
void ApplyPending() {
  if (!g.xrHasPending) return;
  g.xrHasPending = false;
  g.xrLoaded = g.xrPending;
  // Unloading also clears the switch, so a device loaded later stays off until SetEnabled(true) is
  // called again.
  if (g.xrLoaded.empty()) g.xrEnabled = false;
}
float eyeSeparation() { return 0.064f; }
}  // namespace XRSettings

namespace Application {
SystemLanguage systemLanguage() { return g.lang; }
void SetSystemLanguage(SystemLanguage l) { g.lang = l; }
NetworkReachability internetReachability() { return g.reach; }
void SetInternetReachability(NetworkReachability r) { g.reach = r; }
void OpenURL(const std::string& url) {
  // Recorded first, so openedUrls() lists the address even when no handler is set.
  g.opened.push_back(url);
  if (g.openUrl) g.openUrl(url);
}
void SetOpenUrlHandler(std::function<void(const std::string&)> h) { g.openUrl = std::move(h); }
const std::vector<std::string>& openedUrls() { return g.opened; }
void Quit() { g.quit = true; }
bool quitRequested() { return g.quit; }
void ResetQuit() { g.quit = false; }
}  // namespace Application

namespace Input {
// Not range-checked: callers must pass a real key, never KeyCode::Count, which is one past the end
// of the arrays.
static size_t K(KeyCode k) { return static_cast<size_t>(k); }
bool GetKey(KeyCode k) { return gi.now[K(k)]; }
bool GetKeyDown(KeyCode k) { return gi.now[K(k)] && !gi.prev[K(k)]; }
bool GetKeyUp(KeyCode k) { return !gi.now[K(k)] && gi.prev[K(k)]; }
Vector2 mousePosition() { return gi.pos; }
static bool InRange(int b) { return b >= 0 && b < 3; }
bool GetMouseButton(int b) { return InRange(b) && gi.mouse[static_cast<size_t>(b)]; }
bool GetMouseButtonDown(int b) {
  return InRange(b) && gi.mouse[static_cast<size_t>(b)] && !gi.mousePrev[static_cast<size_t>(b)];
}
bool GetMouseButtonUp(int b) {
  return InRange(b) && !gi.mouse[static_cast<size_t>(b)] && gi.mousePrev[static_cast<size_t>(b)];
}
const std::string& inputString() { return gi.text; }
// Call once per frame before feeding that frame's events. A key set down after this call has now
// true and prev false, so GetKeyDown holds until the next call copies now into prev; GetKey stays
// true until release. Called after the events instead, it would erase their edges.
void BeginFrame() {
  gi.prev = gi.now;
  gi.mousePrev = gi.mouse;
  gi.text = std::move(gi.pendingText);
  // A moved-from string has unspecified contents, so it is emptied explicitly before new text is
  // appended.
  gi.pendingText.clear();
}
void SetKey(KeyCode k, bool down) { gi.now[K(k)] = down; }
void SetMousePosition(Vector2 p) { gi.pos = p; }
void SetMouseButton(int b, bool down) {
  if (InRange(b)) gi.mouse[static_cast<size_t>(b)] = down;
}
void AddText(const std::string& s) { gi.pendingText += s; }
// Clears the previous state too, so a key held during the reset reports no GetKeyUp.
void Reset() { gi = InputState{}; }
}  // namespace Input

}  // namespace mk
