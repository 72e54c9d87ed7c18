// Automation scripts as text: one command a line, `#` starts a comment.
//
//   wait SECONDS            frames N                look YAW PITCH
//   look-at TARGET          gaze TARGET [SECONDS]   click TARGET
//   type TEXT               key back                expect-scene NAME [TIMEOUT]
//   expect-active TARGET true|false                 expect-text TARGET TEXT
//   expect-pref KEY VALUE   dump                    screenshot FILE
//
// A target is an object name, `@Type` (the first active object carrying a
// behaviour of that registered class) or `@Type#N` (the Nth such object, from
// 0, in scene order, active or not). Double quotes group words ("Main Camera")
// and keep a text exactly as written, with \" and \\ inside. A `#` starts a
// comment at the start of a line or after a space, outside quotes, so
// `@Type#2` stays a target.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mk::app {

/// What a command acts on.
struct ScriptTarget {
  std::string written;           ///< as written, for messages
  std::string name;              ///< object name or label text ("" for a type)
  std::string type;              ///< registered class name for @Type
  std::optional<int> index;      ///< N of @Type#N
  bool isType() const { return !type.empty(); }
};

enum class CommandKind {
  Wait, Frames, Look, LookAt, Gaze, Click, Type, KeyBack,
  ExpectScene, ExpectActive, ExpectText, ExpectPref, Dump, Screenshot
};

struct ScriptCommand {
  CommandKind kind = CommandKind::Dump;
  int line = 0;                  ///< 1-based line in the file
  ScriptTarget target;
  float seconds = 0;             ///< wait; gaze / expect-scene when hasSeconds
  bool hasSeconds = false;
  long frames = 0;               ///< frames
  float yaw = 0, pitch = 0;      ///< look, degrees
  bool active = false;           ///< expect-active
  std::string text;              ///< type, expect-text, expect-pref value, scene name, file
  std::string key;               ///< expect-pref
};

struct Script {
  std::string fileName;          ///< as given, "<stdin>" for standard input
  std::vector<ScriptCommand> commands;
};

/// Parses a whole script. On a line it cannot understand returns false and
/// sets `error` to "FILE:LINE: what is wrong".
bool ParseScript(const std::string& text, const std::string& fileName, Script& out, std::string& error);

/// Longest `wait` / timeout a script may ask for, seconds (a typo guard).
inline constexpr float MAX_SCRIPT_SECONDS = 3600.0f;

}  // namespace mk::app
