// What the device offers the game: screen, gyroscope, XR layer, application
// services and input. Backends feed these; the game reads them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace mk {

namespace Screen {
int width();
int height();
/// Seconds before the screen sleeps; SleepTimeout::NeverSleep keeps it on.
int sleepTimeout();
void SetSleepTimeout(int seconds);
/// Backend use.
void SetSize(int w, int h);
}  // namespace Screen

namespace SleepTimeout {
inline constexpr int NeverSleep = -1;
inline constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

/// The device gyroscope: the phone's attitude as a quaternion.
namespace Gyroscope {
bool enabled();
void SetEnabled(bool e);
Quaternion attitude();
/// Backend use: the attitude a phone held sideways has when the player looks
/// along `view` (the inverse of the usual camera mapping
/// view = Euler(90,0,0) * attitude * Euler(0,0,180)).
void SetAttitudeForView(Quaternion view);
void SetAttitude(Quaternion q);
}  // namespace Gyroscope

/// The stereo display layer (a phone viewer device, "cardboard", or none).
namespace XRSettings {
/// Name of the loaded device ("" when none).
const std::string& loadedDeviceName();
/// Requests a device; the load takes effect at the start of the next frame.
void LoadDeviceByName(const std::string& name);
bool enabled();
void SetEnabled(bool e);
/// Head pose the layer applies to the main camera while enabled.
Quaternion headRotation();
/// Backend use.
void SetHeadRotation(Quaternion q);
/// Engine use: applies a pending load.
void ApplyPending();
/// Distance between the eyes in metres.
float eyeSeparation();
}  // namespace XRSettings

enum class SystemLanguage { English, Japanese, Chinese, Korean, French, German, Spanish, Other };
enum class NetworkReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalArea };

namespace Application {
SystemLanguage systemLanguage();
void SetSystemLanguage(SystemLanguage l);
NetworkReachability internetReachability();
void SetInternetReachability(NetworkReachability r);
/// Opens an address in the system browser (the backend decides how).
void OpenURL(const std::string& url);
void SetOpenUrlHandler(std::function<void(const std::string&)> handler);
/// Addresses opened so far (tests).
const std::vector<std::string>& openedUrls();
void Quit();
bool quitRequested();
/// Backend use: resets quit state.
void ResetQuit();
}  // namespace Application

enum class KeyCode { None, Escape, Return, Backspace, Tab, Space, Left, Right, Up, Down, F11, Count };

namespace Input {
bool GetKey(KeyCode k);
bool GetKeyDown(KeyCode k);
bool GetKeyUp(KeyCode k);
/// Pointer position in screen pixels (x right, y down).
Vector2 mousePosition();
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
/// Text typed this frame (UTF-8, including input-method commits).
const std::string& inputString();
/// Backend use: called once per frame before Engine::Step.
void BeginFrame();
void SetKey(KeyCode k, bool down);
void SetMousePosition(Vector2 p);
void SetMouseButton(int button, bool down);
void AddText(const std::string& utf8);
/// Clears everything (a fresh engine).
void Reset();
}  // namespace Input

/// Resets every device value to its default (a fresh engine).
void ResetDevice();

}  // namespace mk
