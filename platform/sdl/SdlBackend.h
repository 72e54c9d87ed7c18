// The window backend: an SDL2 window with an OpenGL 3.3 core context, input
// fed into the engine (keys, pointer, text, the virtual gyroscope), the
// renderer drawing the world, and SDL's audio callback pulling our Mixer.
//
//   mk::SdlBackend backend({.width = 1280, .height = 720});
//   if (!backend.Init()) { fprintf(stderr, "%s\n", backend.lastError().c_str()); return 1; }
//   float dt;
//   while (backend.NewFrame(dt)) { engine.Step(dt); backend.Render(); }
//   backend.Shutdown();
//
// SDL only creates the window and context and feeds input here; the drawing
// itself is GlRenderer's, which issues GL calls only.
//
// Controls on the desktop: click into the scene to look around with the mouse
// (Tab or a right click gives the pointer back), arrow keys turn the head too,
// a gamepad with a gyroscope turns it by turning the pad, a touch screen by
// dragging; Escape (or a pad's B / Back) is the game's back key; F11 toggles
// fullscreen; clicks and taps press buttons.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/sdl/RenderTypes.h"

namespace mk {

/// Creation settings; every field has a usable default.
struct SdlOptions {
  int width = 1280;          ///< window size in screen pixels
  int height = 720;
  bool fullscreen = false;   ///< desktop fullscreen at start (F11 toggles)
  bool hidden = false;       ///< create the window hidden (tests, screenshots, scripts)
  bool vsync = true;         ///< wait for the display's refresh (ignored when hidden)
  /// Seconds per frame when > 0 (scripts and screenshots are deterministic);
  /// 0 measures real time, capped at maxDt.
  float fixedDt = 0.0f;
  float maxDt = 0.1f;        ///< longest real-time frame step, seconds
  /// Frames per second at most in real time with vsync asked for, in case
  /// the display ignores vsync (0 = no cap).
  int maxFps = 120;
  bool audio = true;         ///< open an audio device (none found: silent, one warning)
  /// The player's mouse, keys, gamepad and touch turn the head. Scripts set
  /// false so that only they aim the gaze.
  bool playerHeadInput = true;
  DisplayMode display = DisplayMode::Auto;
  std::string title = "Mirekko";
  /// A TrueType/OpenType font file to use instead of the fontconfig search.
  std::string fontPath;
  /// Stop after this many frames (0 = never), as the headless backend does.
  long frameLimit = 0;
};

using SdlFrameStats = RenderStats;

class GlRenderer;
class VirtualGyroscope;
class AudioOutput;

class SdlBackend : public Backend {
 public:
  explicit SdlBackend(SdlOptions options = {});
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  /// Opens the window, GL context, renderer, font and audio. False with
  /// lastError() set when there is no display or no usable GL 3.3.
  bool Init() override;
  void Shutdown() override;
  /// Pumps events into Input, the gyroscope and the screen size; false once
  /// the window was closed, Application::Quit() was called or frameLimit hit.
  bool NewFrame(float& dt) override;
  /// Draws the world (one view or two eye views, then the UI) and presents it.
  void Render() override;
  /// Writes the last drawn frame as a PNG (stb_image_write); false on failure.
  bool Screenshot(const std::string& path) override;
  const char* name() const override { return "sdl"; }

  /// Why Init() or Screenshot() failed.
  const std::string& lastError() const { return error_; }
  /// Frame step for the coming frames (0 = real time).
  void SetFixedDt(float dt) { options_.fixedDt = dt; }
  float fixedDt() const { return options_.fixedDt; }
  void SetDisplayMode(DisplayMode m) { options_.display = m; }
  /// Head orientation relative to the body, as HeadlessBackend::SetHeadRotation.
  void SetHeadRotation(Quaternion q);
  void SetHeadYawPitch(float yawDeg, float pitchDeg);
  /// The last drawn frame, RGBA8, row 0 the top row; false before a frame
  /// (call it after Render and before the next NewFrame).
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);
  /// Drawable size in pixels.
  int width() const { return drawW_; }
  int height() const { return drawH_; }
  const SdlFrameStats& stats() const { return stats_; }
  /// True when sound reaches a device (false: running silent).
  bool audioOpen() const { return audio_ != nullptr; }
  const SdlOptions& options() const { return options_; }

 private:
  void HandleEvent(const void* sdlEvent);
  void SetPointerCaptured(bool captured);
  void ToggleFullscreen();
  void OpenAudio();
  void OpenGamepad(int index);

  SdlOptions options_;
  std::string error_;
  void* window_ = nullptr;   // SDL_Window
  void* context_ = nullptr;  // SDL_GLContext
  void* gamepad_ = nullptr;  // SDL_GameController
  std::unique_ptr<AudioOutput> audio_;
  uint32_t lastGyroMs_ = 0;
  bool sdlStarted_ = false;
  bool padStarted_ = false;
  bool quit_ = false;
  bool captured_ = false;
  bool swapPending_ = false;
  bool keepAwake_ = false;  // a drawn frame waits in the back buffer
  bool gamepadGyro_ = false;
  int drawW_ = 0, drawH_ = 0;
  long frames_ = 0;
  uint64_t lastCounter_ = 0;
  std::unique_ptr<GlRenderer> renderer_;
  std::unique_ptr<VirtualGyroscope> gyro_;
  SdlFrameStats stats_;
};

}  // namespace mk
