// Runs an automation script against the game the way a player would play it:
// turning the head, resting the gaze, clicking, typing, pressing back, and
// checking what happened. The same runner drives the headless backend and the
// window, through a FrameDriver.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "app/Script.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace mk::app {

/// What the runner needs of the running game, whichever backend shows it.
class FrameDriver {
 public:
  virtual ~FrameDriver() = default;
  /// One frame: pump the backend's input, then `input` (the script's own
  /// input for this frame), step the engine, draw. False once the player
  /// closed the window or the game quit.
  virtual bool Frame(const std::function<void()>& input) = 0;
  /// Writes the last drawn frame as a PNG; false with `why` when it could not.
  virtual bool Screenshot(const std::string& path, std::string& why) = 0;
  /// False for a backend that draws no pixels (screenshots are skipped).
  virtual bool drawsPixels() const = 0;
};

/// Exit statuses of a script run (and of `mirekko --script`).
enum ScriptStatus { SCRIPT_PASSED = 0, SCRIPT_FAILED = 1, SCRIPT_UNREADABLE = 2 };

class ScriptRunner {
 public:
  /// `out` takes dump output and the closing line; `err` takes failures.
  ScriptRunner(const Script& script, FrameDriver& driver, std::ostream& out, std::ostream& err);
  /// Runs every command in order; stops at the first failure. Returns
  /// SCRIPT_PASSED or SCRIPT_FAILED (after printing "FILE:LINE: ...").
  int Run();

 private:
  bool Execute(const ScriptCommand& c);
  /// Steps `frames` frames holding the head; `perFrame` adds input.
  bool StepFrames(long frames, const std::function<void()>& perFrame = {});
  /// Steps until `seconds` of unscaled game time have passed, or `until`
  /// holds (checked before each frame).
  bool StepSeconds(float seconds, const std::function<void()>& perFrame = {},
                   const std::function<bool()>& until = {});
  bool Fail(const ScriptCommand& c, const std::string& what);
  bool Gaze(const ScriptCommand& c);
  /// A scene just switched in gets its first frame (its start hooks run)
  /// before the script acts on it, as a player only acts on what is shown.
  bool Settle();
  void HoldHead(Quaternion local);

  const Script& script_;
  FrameDriver& driver_;
  std::ostream& out_;
  std::ostream& err_;
  /// The head pose the script set; held every frame once set.
  std::optional<Quaternion> head_;
  bool closed_ = false;
  /// The scene (by World::currentSceneHandle) that has had a frame.
  int settledScene_ = -1;
};

/// Reads and parses a script file ("-" = standard input); on failure prints
/// the reason to `err` and returns false.
bool LoadScript(const std::string& path, Script& out, std::ostream& err);

}  // namespace mk::app
