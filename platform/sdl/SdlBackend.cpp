/*
 * Connects an SDL window, its GL context and its input devices to the engine's frame loop.
 * NewFrame shows the previous picture, passes SDL events to Input and the virtual gyroscope,
 * measures the time step and turns the head; Render then draws the next picture but leaves its
 * swap for later. swapPending_ ties these together: while it is set, a visible window's frame is
 * still in the back buffer and can be read for a screenshot. Init has to succeed before frames are
 * run, and Shutdown can undo a partly finished Init because each step there tests its own handle
 * or flag.
 */
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <future>
#include <string_view>
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

#include "platform/engine/Debug.h"
#include "platform/engine/Device.h"
#include "platform/engine/Head.h"
#include "platform/engine/Object.h"
#include "platform/engine/UI.h"
#include "platform/engine/World.h"
#include "platform/sdl/AudioOutput.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/ImageFile.h"
#include "platform/sdl/VirtualGyroscope.h"

namespace mk {

namespace {

// The header holds SDL handles as void*, so including it does not pull in SDL.h.
SDL_Window* Win(void* p) { return static_cast<SDL_Window*>(p); }

// Keys without a mapping become None, which HandleEvent drops.
KeyCode MapKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_AC_BACK: return KeyCode::Escape;  // a phone's or remote's back button
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_F11: return KeyCode::F11;
    default: return KeyCode::None;
  }
}

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds look for leaks at exit, after the GL vendor library has
// unloaded its driver; the driver's own allocations are then reported with no
// module to match a suppression against. Pinning the driver libraries keeps
// the report about our code.
void PinGlDriversForLeakCheck() {
  std::vector<std::string> drivers;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        // A lambda passed as a C callback cannot capture, so the list arrives through `out`.
        std::string_view path = info->dlpi_name ? info->dlpi_name : "";
        if (path.find("_dri.so") != std::string_view::npos || path.find("libGLX_") != std::string_view::npos)
          static_cast<std::vector<std::string>*>(out)->emplace_back(path);
        // Zero continues the walk; another value would end it at this module.
        return 0;
      },
      &drivers);
  // RTLD_NOLOAD only finds libraries that are already loaded, and RTLD_NODELETE keeps them mapped
  // through a later unload. This is why the call comes after the context is created.
  for (const std::string& d : drivers) dlopen(d.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
#else
void PinGlDriversForLeakCheck() {}
#endif

// The first field that is both focused and active, or null. It decides where composed text goes,
// whether arrow keys turn the head and whether SDL text input is on.
InputField* FocusedField() {
  for (InputField* f : World::Current().FindObjectsOfType<InputField>())
    if (f->isFocused() && f->isActiveAndEnabled()) return f;
  return nullptr;
}

}  // namespace

SdlBackend::SdlBackend(SdlOptions options)
    : options_(std::move(options)), renderer_(std::make_unique<GlRenderer>()),
      gyro_(std::make_unique<VirtualGyroscope>()) {}

// The window, context and gamepad are raw handles that no member destructor would release.
SdlBackend::~SdlBackend() { Shutdown(); }

bool SdlBackend::Init() {
  error_.clear();
  // Finding the font takes a while; it overlaps opening the window.
  struct FontFile {
    FontLocation where;
    FontBytes bytes;
    std::string error;
  };
  std::string fontOverride = options_.fontPath;
  // The job works on its own copy of the path. If Init returns early, the future's destructor
  // waits for the job to end, so it never outlives this call.
  auto fontJob = std::async(std::launch::async, [fontOverride] {
    FontFile f;
    if (!fontOverride.empty()) f.where.path = fontOverride;
    else f.where = FontLocator::FindJapaneseFont();
    if (!f.where.path.empty()) f.bytes = FontLocator::MapFile(f.where.path, f.error);
    return f;
  });
  // The game reads touches itself; SDL's mouse copies of them still press UI.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  // With mouse-made touches on, a drag of the mouse would also arrive as SDL_FINGERMOTION and turn
  // the head.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");  // the game's sleep setting decides
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = std::string("Cannot open a window (is there a display? DISPLAY or WAYLAND_DISPLAY must be set): ") +
             SDL_GetError();
    return false;
  }
  sdlStarted_ = true;

  // SDL reads these attributes when the window and context are created, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // A hidden window draws into the renderer's own framebuffer, never its own.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, options_.hidden ? 0 : 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options_.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (options_.fullscreen && !options_.hidden) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Zero or negative sizes from the options are raised to 16.
  int w = std::max(16, options_.width), h = std::max(16, options_.height);
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) {
    error_ = std::string("Cannot create the window: ") + SDL_GetError();
    Shutdown();
    return false;
  }
  context_ = SDL_GL_CreateContext(Win(window_));
  if (!context_) {
    error_ = std::string("Cannot create an OpenGL 3.3 core context (a driver with OpenGL 3.3 is needed; "
                         "LIBGL_ALWAYS_SOFTWARE=1 uses Mesa's software renderer): ") +
             SDL_GetError();
    Shutdown();
    return false;
  }
  SDL_GL_MakeCurrent(Win(window_), context_);
  PinGlDriversForLeakCheck();
  // The interval applies to the current context, so this follows SDL_GL_MakeCurrent. A hidden
  // window is never swapped and needs no wait.
  SDL_GL_SetSwapInterval(options_.vsync && !options_.hidden ? 1 : 0);

  std::string err;
  // GL entry points are looked up through SDL, which needs the context to be current.
  if (!renderer_->Init(reinterpret_cast<gl::ProcGetter>(&SDL_GL_GetProcAddress), err)) {
    error_ = err;
    Shutdown();
    return false;
  }

  // Blocks until the font job is done. From here on font trouble only causes a warning: the game
  // can run without labels, so Init still succeeds.
  FontFile font = fontJob.get();
  if (font.where.path.empty()) {
    Debug::LogWarning(FontLocator::MissingFontMessage());
  } else if (!font.bytes.data || !renderer_->SetFont(std::move(font.bytes), font.where.index, err)) {
    // When the file could not be mapped, SetFont was skipped and `err` is still empty, so the
    // job's own message is used.
    if (err.empty()) err = font.error.empty() ? "unreadable" : font.error;
    Debug::LogWarning("The font " + font.where.path + " cannot be used (" + err +
                      "). " + FontLocator::MissingFontMessage());
  }

  SDL_GL_GetDrawableSize(Win(window_), &drawW_, &drawH_);
  Screen::SetSize(drawW_, drawH_);

  // Gamepads are optional, so a failure here is not reported. The loop ends at the first pad that
  // opens; one that fails leaves gamepad_ null and the next is tried.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    padStarted_ = true;
    for (int i = 0; i < SDL_NumJoysticks() && !gamepad_; ++i)
      if (SDL_IsGameController(i)) OpenGamepad(i);
  }
  if (options_.audio) OpenAudio();

  SDL_StopTextInput();  // only while a text field has focus
  lastCounter_ = SDL_GetPerformanceCounter();
  frames_ = 0;
  quit_ = false;
  return true;
}

// `index` is SDL's device index, not the instance id that identifies a pad once it is open.
void SdlBackend::OpenGamepad(int index) {
  SDL_GameController* pad = SDL_GameControllerOpen(index);
  if (!pad) return;
  gamepad_ = pad;
  gamepadGyro_ = false;
  // SDL sends gyroscope events only after the sensor has been enabled.
  if (SDL_GameControllerHasSensor(pad, SDL_SENSOR_GYRO) &&
      SDL_GameControllerSetSensorEnabled(pad, SDL_SENSOR_GYRO, SDL_TRUE) == 0)
    gamepadGyro_ = true;
}

void SdlBackend::OpenAudio() {
  std::string why;
  // A null result is kept as it is: audioOpen() then reports false.
  audio_ = AudioOutput::Open(why);
  if (!audio_) Debug::LogWarning("No audio device (" + why + "): the game runs silent.");
}

// Releases things in dependency order: the renderer needs a current context to free its GL
// objects, and the context goes before its window. Handles are nulled and flags cleared, so a
// second call finds nothing left to release.
void SdlBackend::Shutdown() {
  audio_.reset();
  if (gamepad_) SDL_GameControllerClose(static_cast<SDL_GameController*>(gamepad_));
  gamepad_ = nullptr;
  if (context_) {
    SDL_GL_MakeCurrent(Win(window_), context_);
    // Shows the last drawn frame, which otherwise waits for a NewFrame that will not come.
    if (swapPending_) SDL_GL_SwapWindow(Win(window_));
    swapPending_ = false;
    renderer_->Shutdown();
    SDL_GL_DeleteContext(context_);
  }
  context_ = nullptr;
  if (window_) {
    // Relative mouse mode belongs to SDL as a whole, not to this window, so it is ended before the
    // window is destroyed.
    SetPointerCaptured(false);
    SDL_DestroyWindow(Win(window_));
  }
  window_ = nullptr;
  // Counted per subsystem, so a second backend (a test's) keeps its own.
  if (padStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  padStarted_ = false;
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  sdlStarted_ = false;
}

// Capturing hides the pointer and turns mouse motion into head movement. Releasing also clears the
// gyroscope's gathered input, so none of it is applied afterwards.
void SdlBackend::SetPointerCaptured(bool captured) {
  if (captured == captured_) return;
  captured_ = captured;
  SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
  if (!captured) gyro_->Clear();
}

void SdlBackend::ToggleFullscreen() {
  if (!window_) return;
  // The desktop flag includes SDL's plain fullscreen bit, so testing for non-zero recognises both
  // kinds.
  bool full = (SDL_GetWindowFlags(Win(window_)) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(Win(window_), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlBackend::SetHeadRotation(Quaternion q) { Head::SetLocal(q); }
void SdlBackend::SetHeadYawPitch(float yaw, float pitch) { Head::SetYawPitch(yaw, pitch); }

// Window coordinates -> drawable pixels (they differ on high-density screens).
static Vector2 ToPixels(void* window, int drawW, int drawH, float x, float y) {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(Win(window), &ww, &wh);
  // With a 1280-wide window and a 2560-wide drawable, x = 100 becomes 200. The max() guards
  // against dividing by zero.
  return {x * static_cast<float>(drawW) / static_cast<float>(std::max(1, ww)),
          y * static_cast<float>(drawH) / static_cast<float>(std::max(1, wh))};
}

void SdlBackend::HandleEvent(const void* p) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(p);
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Key releases made while another window has focus do not arrive here, so every key is let
        // go now or it would stay held.
        SetPointerCaptured(false);
        for (int k = 0; k < static_cast<int>(KeyCode::Count); ++k) Input::SetKey(static_cast<KeyCode>(k), false);
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = e.type == SDL_KEYDOWN;
      KeyCode k = MapKey(e.key.keysym.sym);
      if (k == KeyCode::None) break;
      // Only the first press counts; otherwise holding F11 would keep flipping between window and
      // fullscreen.
      if (down && !e.key.repeat) {
        if (k == KeyCode::F11) ToggleFullscreen();
        if (k == KeyCode::Tab) SetPointerCaptured(false);
      }
      // Repeats matter for Backspace while typing.
      if (down && e.key.repeat && k == KeyCode::Backspace) Input::SetKey(k, false);
      Input::SetKey(k, down);
      break;
    }
    case SDL_TEXTINPUT:
      Input::AddText(e.text.text);
      break;
    case SDL_TEXTEDITING:
      // An input method's text still being composed shows in the field.
      if (InputField* f = FocusedField()) f->composition = e.edit.text;
      break;
    case SDL_MOUSEMOTION:
      // While captured, motion is relative and leaves Input's pointer position where it was.
      if (captured_) {
        if (options_.playerHeadInput) gyro_->AddMouse(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
      } else {
        Input::SetMousePosition(ToPixels(window_, drawW_, drawH_, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      bool fromTouch = e.button.which == SDL_TOUCH_MOUSEID;
      // Left is 0, right is 1, and every other button counts as 2.
      int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
      if (!captured_) {
        Vector2 px = ToPixels(window_, drawW_, drawH_, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        // The position is set before the button, so the press lands where it happened even if no
        // motion event came first, as with a tap.
        Input::SetMousePosition(px);
        // A click on nothing but the scene takes the pointer for looking around;
        // a click on a control stays a click.
        if (down && button == 0 && !fromTouch && options_.playerHeadInput && !UI::SelectableFor(UI::HitTest(px))) {
          // The capturing click is not passed on as a button press, and neither is the right click
          // below that gives the pointer back.
          SetPointerCaptured(true);
          break;
        }
      } else if (down && button == 1) {
        SetPointerCaptured(false);
        break;
      }
      Input::SetMouseButton(button, down);
      break;
    }
    case SDL_FINGERMOTION:
      // SDL gives finger movement as fractions of the window, not as pixels.
      if (options_.playerHeadInput) gyro_->AddTouchDrag(e.tfinger.dx, e.tfinger.dy);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // Only one pad is used at a time; others are ignored while it is open.
      if (!gamepad_) OpenGamepad(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // Removal events carry an instance id, so unplugging some other pad leaves the open one
      // alone.
      if (gamepad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(static_cast<SDL_GameController*>(gamepad_))) ==
                          e.cdevice.which) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(gamepad_));
        gamepad_ = nullptr;
        gamepadGyro_ = false;
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B || e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK)
        Input::SetKey(KeyCode::Escape, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERSENSORUPDATE:
      if (e.csensor.sensor == SDL_SENSOR_GYRO && options_.playerHeadInput) {
        uint32_t now = e.csensor.timestamp;
        // Rates are multiplied by the time between events: stamps 1000 and 1016 give 0.016 s. The
        // first event has no predecessor and yields 0, which is skipped, as are gaps of 0.1 s or
        // more, so a pause is not counted as one long turn.
        float secs = lastGyroMs_ ? static_cast<float>(now - lastGyroMs_) / 1000.0f : 0.0f;
        lastGyroMs_ = now;
        if (secs > 0 && secs < 0.1f) gyro_->AddGyroRate({e.csensor.data[0], e.csensor.data[1], e.csensor.data[2]}, secs);
      }
      break;
    default:
      break;
  }
}

// The order matters: Input's new frame begins before events fill it, the old picture is swapped
// before new drawing, and the size is read after events so that a resize already counts.
bool SdlBackend::NewFrame(float& dt) {
  Input::BeginFrame();
  if (!window_) {
    dt = 0;
    return false;
  }
  if (swapPending_) {
    SDL_GL_SwapWindow(Win(window_));
    swapPending_ = false;
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(&e);

  SDL_GL_GetDrawableSize(Win(window_), &drawW_, &drawH_);
  Screen::SetSize(std::max(1, drawW_), std::max(1, drawH_));

  uint64_t freq = SDL_GetPerformanceFrequency();
  if (options_.vsync && !options_.hidden && options_.fixedDt <= 0 && options_.maxFps > 0 && frames_ > 0) {
    // Without a working vsync the loop would spin a core for frames nobody sees.
    uint64_t due = lastCounter_ + freq / static_cast<uint64_t>(options_.maxFps);
    uint64_t t = SDL_GetPerformanceCounter();
    // At 120 frames per second and a 1 GHz counter a frame is due 8,333,333 ticks after the last;
    // if 3,333,333 have passed, this sleeps 5 ms. The division rounds down, so the sleep asked for
    // is never longer than what remains.
    if (t < due) SDL_Delay(static_cast<Uint32>((due - t) * 1000 / freq));
  }
  uint64_t now = SDL_GetPerformanceCounter();
  // The division is done in double because raw counter differences can exceed what a float holds
  // exactly.
  float real = static_cast<float>(static_cast<double>(now - lastCounter_) / static_cast<double>(freq));
  lastCounter_ = now;
  // A fixed step wins over the clock. The first frame has no earlier one to measure from and takes
  // 1/60 s; later ones are capped, so a 2.5 s stall with maxDt 0.1 advances the game by 0.1 s.
  if (options_.fixedDt > 0) dt = options_.fixedDt;
  else if (frames_ == 0) dt = 1.0f / 60.0f;
  else dt = std::clamp(real, 0.0f, options_.maxDt);

  // Arrow keys turn the head unless they are moving a text cursor.
  InputField* field = FocusedField();
  // Reads held keys rather than press events, so turning continues as long as an arrow is down.
  // SDL updates this table while events are polled above.
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  if (options_.playerHeadInput && !field)
    gyro_->SetKeys(keys[SDL_SCANCODE_LEFT], keys[SDL_SCANCODE_RIGHT], keys[SDL_SCANCODE_UP], keys[SDL_SCANCODE_DOWN]);
  else
    gyro_->SetKeys(false, false, false, false);
  if (gyro_->HasInput()) {
    Transform* cam = Head::CameraTransform();
    // Starts from the camera's present angles, so a pose set by a script is carried on from rather
    // than replaced.
    Vector2 yp = cam ? Head::YawPitchOf(cam->localRotation()) : Vector2{0, 0};
    Vector2 next = gyro_->Turn(yp, dt);
    if (cam) Head::SetYawPitch(next.x, next.y);
  }

  // Rooms keep the screen awake (as a phone in a viewer must stay on).
  bool awake = Screen::sleepTimeout() == SleepTimeout::NeverSleep;
  if (awake != keepAwake_) {
    // SDL is called only when the setting changes; keepAwake_ remembers the last state applied.
    keepAwake_ = awake;
    if (awake) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
  }

  // The input method's window follows the focused field.
  if (field && !SDL_IsTextInputActive()) SDL_StartTextInput();
  if (!field && SDL_IsTextInputActive()) SDL_StopTextInput();
  if (field) {
    if (auto* rt = field->GetComponent<RectTransform>()) {
      Rect r = rt->screenRect();
      int ww = 1, wh = 1;
      SDL_GetWindowSize(Win(window_), &ww, &wh);
      // The reverse of ToPixels, as SDL expects window coordinates: with a 2560-wide drawable in a
      // 1280-wide window, x = 200 becomes 100.
      float kx = static_cast<float>(ww) / static_cast<float>(std::max(1, drawW_));
      float ky = static_cast<float>(wh) / static_cast<float>(std::max(1, drawH_));
      SDL_Rect sr{static_cast<int>(r.x * kx), static_cast<int>(r.y * ky), static_cast<int>(r.width * kx),
                  static_cast<int>(r.height * ky)};
      SDL_SetTextInputRect(&sr);
    }
  }

  ++frames_;
  // With a limit of 3 the first three calls can return true and the fourth returns false, so three
  // frames are run.
  if (options_.frameLimit > 0 && frames_ > options_.frameLimit) return false;
  return !quit_ && !Application::quitRequested();
}

void SdlBackend::Render() {
  if (!window_) return;
  // Two Render calls without a NewFrame between them still show the first picture.
  if (swapPending_) SDL_GL_SwapWindow(Win(window_));
  // A hidden window draws offscreen and is never shown; a visible one draws
  // into its back buffer and shows it at the next frame's start, so that a
  // screenshot taken between frames reads the frame just drawn.
  renderer_->Render(drawW_, drawH_, options_.display, stats_, options_.hidden);
  swapPending_ = !options_.hidden;
}

bool SdlBackend::ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) {
  // Drawn to the window, the frame lives in the back buffer until the swap.
  if (!window_ || (!options_.hidden && !swapPending_)) return false;
  return renderer_->ReadPixels(rgba, w, h);
}

bool SdlBackend::Screenshot(const std::string& path) {
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  if (!ReadPixels(px, w, h)) {
    error_ = "No frame to write: none drawn yet, or it was already shown (take screenshots after a frame is drawn).";
    return false;
  }
  std::string err;
  // Both failure paths leave their reason in error_, where lastError() finds it; a success does
  // not clear an older message.
  if (!ImageFile::WritePng(path, w, h, px, err)) {
    error_ = err;
    return false;
  }
  return true;
}

}  // namespace mk
