/*
 * Executes parsed script commands one after another against the live scene and turns a failed
 * check into a FILE:LINE message. Run hands each command to Execute, which first gives a newly
 * switched-in scene its frame where needed, looks up targets through the ScriptTargets functions
 * and advances the game through StepFrames, directly or by way of StepSeconds. The head pose, the
 * closed flag and the last settled scene outlast a command and tie these steps together.
 * LoadScript stands apart: it fills the Script that a runner later reads.
 */
#include "app/ScriptRunner.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/ScriptTargets.h"
#include "core/DataManager.h"
#include "platform/engine/Device.h"
#include "platform/engine/Head.h"
#include "platform/engine/Physics.h"
#include "platform/engine/RichText.h"
#include "platform/engine/Time.h"
#include "platform/engine/UI.h"
#include "platform/engine/World.h"

namespace mk::app {
namespace {

// A gaze held without a time given lasts the object's wait time and this much
// more, so the activation frame is well inside the hold.
constexpr float GAZE_EXTRA_SECONDS = 0.25f;

// %g drops trailing zeros, so a reach of 10.0f prints as 10 and 0.25f as 0.25.
std::string Num(float v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

// Points of a collider's box to aim at: the centre first, then spread out.
std::vector<Vector3> AimPoints(const Bounds& b) {
  // Gives 27 points: the centre, then a 3 x 3 x 3 grid without its middle. With centre x 2 and
  // extent 0.5 the grid's x values are 2, 1.7 and 2.3. They lie inside the box but not surely
  // inside the collider: on a sphere a grid corner is about 1.04 radii out. A point is therefore
  // just a direction to try, and the raycast in Gaze decides.
  std::vector<Vector3> pts{b.center};
  const float f[] = {0.0f, -0.6f, 0.6f};
  for (float x : f)
    for (float y : f)
      for (float z : f)
        if (x != 0 || y != 0 || z != 0)
          pts.push_back(b.center + Vector3(b.extents.x * x, b.extents.y * y, b.extents.z * z));
  return pts;
}

}  // namespace

// Keeps references only, so the script, the driver and both streams must outlive the runner.
ScriptRunner::ScriptRunner(const Script& script, FrameDriver& driver, std::ostream& out, std::ostream& err)
    : script_(script), driver_(driver), out_(out), err_(err) {}

// Prints nothing on failure itself, because Execute has already reported the reason by the time it
// returns false. A script without commands passes.
int ScriptRunner::Run() {
  for (const ScriptCommand& c : script_.commands)
    if (!Execute(c)) return SCRIPT_FAILED;
  out_ << script_.fileName << ": passed (" << script_.commands.size() << " command"
       << (script_.commands.size() == 1 ? "" : "s") << ", " << Time::frameCount() << " frames, scene "
       << Quote(SceneManager::GetActiveSceneName()) << ")\n";
  return SCRIPT_PASSED;
}

// Returns false so that a caller can report and leave in one statement.
bool ScriptRunner::Fail(const ScriptCommand& c, const std::string& what) {
  err_ << script_.fileName << ":" << c.line << ": " << what << "\n";
  return false;
}

// Applies the pose now and remembers it for StepFrames. Nothing clears it again, so it holds
// across scene changes until another command turns the head.
void ScriptRunner::HoldHead(Quaternion local) {
  head_ = local;
  Head::SetLocal(local);
}

// A count of zero or less steps nothing and succeeds. False means that the driver reported the
// game closed, never that a check failed.
bool ScriptRunner::StepFrames(long frames, const std::function<void()>& perFrame) {
  for (long i = 0; i < frames; ++i) {
    bool open = driver_.Frame([&] {
      // The script's head pose outlasts whatever the backend's own input did.
      if (head_) Head::SetLocal(*head_);
      if (perFrame) perFrame();
    });
    // The one place that sets closed_. Execute relies on it to word the message when a stepping
    // call fails.
    if (!open) {
      closed_ = true;
      return false;
    }
  }
  return true;
}

// Returns true both when the time is up and when `until` holds, so a caller that cares which one
// happened must test its condition again, as expect-scene does. The time added is that of the
// frame just stepped.
bool ScriptRunner::StepSeconds(float seconds, const std::function<void()>& perFrame,
                               const std::function<bool()>& until) {
  // Unscaled time, so a paused game (time scale 0) still lets a wait end.
  double elapsed = 0;
  long stalled = 0;  // frames in a row that took no time at all
  // The small tolerance absorbs rounding. Fifty frames of 0.02f add up to about 0.99999998, and
  // without it a one-second wait would take a 51st frame.
  while (elapsed < static_cast<double>(seconds) - 1e-6) {
    if (until && until()) return true;
    if (!StepFrames(1, perFrame)) return false;
    float dt = Time::unscaledDeltaTime();
    elapsed += dt;
    // A clock that stopped would hold the script for ever.
    stalled = dt > 0 ? 0 : stalled + 1;
    // Giving up still returns true, so a plain wait then counts as finished.
    if (stalled > 100000) break;
  }
  return true;
}

// Finds a point of the target that the gaze ray really reaches, turns the head to it and holds it
// there. It returns false without a message when the game closes during the hold; Execute adds
// that one.
bool ScriptRunner::Gaze(const ScriptCommand& c) {
  std::string why;
  GameObject* target = ResolveTarget(c.target, false, why);
  if (!target) return Fail(c, "cannot gaze at " + c.target.written + ": " + why);
  Transform* cam = GazeCamera();
  if (!cam) return Fail(c, "cannot gaze at " + c.target.written + ": the scene has no camera tagged \"MainCamera\"");
  std::string label = Quote(target->name());
  auto colliders = GazeableColliders(target);
  if (colliders.empty()) {
    // This wider search only chooses the wording: a collider that exists but is switched off, or
    // none at all.
    bool hasAny = !target->GetComponentsInChildren<Collider>(true).empty();
    return Fail(c, "expected the gaze ray to hit " + label + ", but " +
                       (hasAny ? "its collider is disabled, so the ray passes through it"
                               : "it has no collider, so nothing can hit it"));
  }

  Vector3 origin = cam->position();
  float reach = GazeRayLength();
  std::optional<Vector3> aim;
  GameObject* hitObject = nullptr;
  std::string centreResult;
  // Takes the first point whose ray meets the target, or something below it, before anything else.
  // If a pillar hides the centre, a point nearer the edge can still succeed.
  for (Collider* col : colliders) {
    for (Vector3 p : AimPoints(col->bounds())) {
      Vector3 d = p - origin;
      // A point at the camera itself gives no direction to normalise. The limit is on the squared
      // length, so it means 0.00001 units.
      if (d.sqrMagnitude() < 1e-10f) continue;
      RaycastHit hit;
      bool any = Physics::Raycast(origin, d.normalized(), hit, reach);
      if (any && IsSelfOrDescendant(hit.gameObject(), target)) {
        aim = p;
        hitObject = hit.gameObject();
        break;
      }
      // Only the first failed try is kept for the message, normally the centre of the first
      // collider. Reporting a later grid point would tell the script's writer less.
      if (centreResult.empty()) {
        centreResult = any ? "it hits " + Quote(hit.gameObject()->name()) + " at " + Num(hit.distance) + " m first"
                           : "it reaches " + Num(reach) + " m and " + label + " is " + Num(d.magnitude()) +
                                 " m away";
      }
    }
    if (aim) break;
  }
  if (!aim) return Fail(c, "expected the gaze ray from the camera to hit " + label + ", but " + centreResult);

  HoldHead(Head::LocalLookingAt(*aim));
  // A time in the script wins as written, without the extra. Otherwise a wait time of 2 s gives a
  // hold of 2.25 s.
  float seconds = c.hasSeconds ? c.seconds : GazeWaitTimeOf(target, hitObject) + GAZE_EXTRA_SECONDS;
  // Follow the point if the object or the player moves while the gaze rests.
  Ref<GameObject> held(target);
  // The aim point is kept in the target's own space, so turning it back into world space each
  // frame finds the same spot after the object has moved or rotated.
  Vector3 local = target->transform()->InverseTransformPoint(*aim);
  return StepSeconds(seconds, [&] {
    // If the object goes away or is deactivated, perhaps by the gaze itself, the head keeps its
    // last pose and the hold runs to its end without failing.
    GameObject* go = held.get();
    if (!go || !go->activeInHierarchy()) return;
    HoldHead(Head::LocalLookingAt(go->transform()->TransformPoint(local)));
  });
}

// The handle is read before the frame and stored after it. If that frame itself switches scenes,
// the new handle differs from the stored one and the next command that settles steps a frame for
// it.
bool ScriptRunner::Settle() {
  int scene = World::Current().currentSceneHandle();
  if (scene == settledScene_) return true;
  bool ok = StepFrames(1);
  settledScene_ = scene;
  return ok;
}

// Failed checks return early through Fail, while `ok` turns false only when a stepping call finds
// the game closed. Each false result has thus printed its message.
bool ScriptRunner::Execute(const ScriptCommand& c) {
  std::string why;
  bool ok = true;
  // These four need no settled scene: two step frames themselves, one only compares the scene's
  // name and one reads stored preferences. Other commands act on or describe the scene, and a new
  // command kind settles by default.
  switch (c.kind) {
    case CommandKind::Wait:
    case CommandKind::Frames:
    case CommandKind::ExpectScene:
    case CommandKind::ExpectPref:
      break;
    default:
      if (!Settle()) return Fail(c, "the game was closed before the script finished");
  }
  switch (c.kind) {
    case CommandKind::Wait:
      ok = StepSeconds(c.seconds);
      break;
    case CommandKind::Frames:
      ok = StepFrames(c.frames);
      break;
    case CommandKind::Look:
      if (!GazeCamera()) return Fail(c, "cannot look: the scene has no camera tagged \"MainCamera\"");
      // The pitch changes sign on its way into the x angle: `look 30 10` becomes Euler(-10, 30,
      // 0). No frame is stepped here; the pose goes into the frames of later commands.
      HoldHead(Quaternion::Euler(-c.pitch, c.yaw, 0));
      break;
    case CommandKind::LookAt: {
      GameObject* go = ResolveTarget(c.target, false, why);
      if (!go) return Fail(c, "cannot look at " + c.target.written + ": " + why);
      if (!GazeCamera()) return Fail(c, "cannot look: the scene has no camera tagged \"MainCamera\"");
      auto cols = GazeableColliders(go);
      // The collider's centre is preferred because an object's position may lie away from its
      // visible middle. Unlike gaze, this casts no ray, so a hidden object is accepted.
      Vector3 p = cols.empty() ? go->transform()->position() : cols.front()->bounds().center;
      HoldHead(Head::LocalLookingAt(p));
      break;
    }
    case CommandKind::Gaze:
      if (!Gaze(c)) return closed_ ? Fail(c, "the game was closed before the script finished") : false;
      break;
    case CommandKind::Click: {
      Selectable* s = FindClickable(c.target, why);
      if (!s) return Fail(c, "cannot click " + Quote(c.target.written) + ": " + why);
      if (!s->IsInteractable()) return Fail(c, "expected " + Quote(s->name()) + " to be clickable, but it is not interactable");
      Ref<Selectable> button(s);
      // The click is made in the frame's input slot, after the backend's input. The control is
      // looked up again through the Ref, as it may have gone by then.
      ok = StepFrames(1, [&] {
        if (Selectable* b = button.get()) UI::Click(b);
      });
      break;
    }
    case CommandKind::Type: {
      InputField* field = nullptr;
      for (InputField* f : World::Current().FindObjectsOfType<InputField>())
        if (f->isFocused() && f->isActiveAndEnabled()) field = f;
      if (!field) return Fail(c, "expected a text field with the focus to type into, but none has it (click one first)");
      // Typed text reaches the game at the start of the next frame.
      Input::AddText(c.text);
      // This frame lets the game take in the text before the next command checks it.
      ok = StepFrames(1);
      break;
    }
    case CommandKind::KeyBack:
      // Press and release need a frame each, so that the game sees the key go down and then up. If
      // the game closes on the first, the second is not stepped.
      ok = StepFrames(1, [] { Input::SetKey(KeyCode::Escape, true); }) &&
           StepFrames(1, [] { Input::SetKey(KeyCode::Escape, false); });
      break;
    case CommandKind::ExpectScene: {
      auto here = [&] { return SceneManager::GetActiveSceneName() == c.text; };
      // Without a timeout the scene is checked once, as it is now. With one, frames run until the
      // name matches or the time is up, and the check below tells these two apart.
      if (c.hasSeconds && !here()) ok = StepSeconds(c.seconds, {}, here);
      if (!ok) break;
      if (!here()) {
        std::string found = SceneManager::GetActiveSceneName();
        std::string hint = SceneRegistry::Has(c.text) ? "" : " (no scene of that name is built)";
        return Fail(c, "expected scene " + Quote(c.text) + hint +
                           (c.hasSeconds ? " within " + Num(c.seconds) + " s" : std::string()) + ", but the scene is " +
                           Quote(found));
      }
      break;
    }
    case CommandKind::ExpectActive: {
      // Inactive objects are included so that they can be reported as such. A missing object
      // counts as inactive, so expecting `false` passes for it, and the null case below is reached
      // only when `true` was expected.
      GameObject* go = ResolveTarget(c.target, true, why);
      bool active = go && go->activeInHierarchy();
      if (active == c.active) break;
      if (!go) return Fail(c, "expected " + c.target.written + " to be active, but " + why);
      std::string what = go->activeSelf() ? "it is active itself but a parent is inactive" : "it is inactive";
      return Fail(c, "expected " + Quote(go->name()) + " to be " + (c.active ? "active, but " + what : "inactive, but it is active"));
    }
    case CommandKind::ExpectText: {
      GameObject* go = ResolveTarget(c.target, true, why);
      if (!go) return Fail(c, "expected the text of " + c.target.written + " to be " + Quote(c.text) + ", but " + why);
      auto text = TextOf(go);
      if (!text) return Fail(c, "expected the text of " + Quote(go->name()) + " to be " + Quote(c.text) + ", but it shows no text");
      // Accepts the text as stored or with its markup stripped, so a script may be written either
      // way.
      if (*text == c.text || RichText::Strip(*text) == c.text) break;
      // What a password field holds never reaches a log.
      if (IsPasswordField(go))
        return Fail(c, "expected the text of " + Quote(go->name()) + " to be " + Quote(c.text) +
                           ", but the password it holds differs");
      return Fail(c, "expected the text of " + Quote(go->name()) + " to be " + Quote(c.text) + ", found " + Quote(*text) +
                         (go->activeInHierarchy() ? "" : " (the object is inactive)"));
    }
    case CommandKind::ExpectPref: {
      std::string expected = "expected preference " + Quote(c.key) + " = " + Quote(c.text);
      // A password never appears in a log, not even a wrong one.
      if (c.key == DataManager::SAVE_KEY_PASS) return Fail(c, expected + ": the password is never read by scripts");
      std::optional<std::string> found = DataManager::GetStoredText(c.key);
      if (!found) return Fail(c, expected + ", but it is not set");
      if (*found == c.text) break;
      // Integers show bare, texts quoted, as the saved file holds them.
      bool isInt = !found->empty() && found->find_first_not_of("-0123456789") == std::string::npos;
      // Digits and minus signs alone count as an integer: -7 prints bare, while 1.5 or an empty
      // text gets quotes.
      return Fail(c, expected + ", found " + (isInt ? *found : Quote(*found)));
    }
    case CommandKind::Dump:
      out_ << "--- dump at " << script_.fileName << ":" << c.line << "\n";
      DumpScene(out_);
      // Flushed so that the dump is out before later messages on the error stream.
      out_.flush();
      break;
    case CommandKind::Screenshot:
      // Skipping is not a failure, which lets one script pass on backends with and without pixels.
      if (!driver_.drawsPixels()) {
        err_ << script_.fileName << ":" << c.line << ": screenshot " << c.text
             << " skipped: the headless backend draws no pixels\n";
        break;
      }
      if (!driver_.Screenshot(c.text, why)) return Fail(c, "could not write the screenshot " + Quote(c.text) + ": " + why);
      break;
  }
  if (!ok && closed_) return Fail(c, "the game was closed before the script finished");
  return ok;
}

// Whatever the source, the whole text is read before parsing. Parse errors already carry file and
// line, so they are printed without a prefix.
bool LoadScript(const std::string& path, Script& out, std::ostream& err) {
  std::string text;
  std::string shown = path == "-" ? "<stdin>" : path;
  if (path == "-") {
    std::ostringstream ss;
    ss << std::cin.rdbuf();
    text = ss.str();
  } else {
    // Checked first because on Linux a directory can be opened as a stream and fails only when
    // read. The error code keeps the check from throwing; a path that does not exist falls through
    // to the open below.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
      err << "mirekko: cannot read the script " << path << ": it is a directory\n";
      return false;
    }
    // Binary mode hands line endings to the parser unchanged.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      err << "mirekko: cannot read the script " << path << ": " << std::strerror(errno) << "\n";
      return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    // Catches a read that broke off midway. An empty file does not count as one and goes to the
    // parser as empty text.
    if (in.bad()) {
      err << "mirekko: cannot read the script " << path << "\n";
      return false;
    }
    text = ss.str();
  }
  std::string error;
  if (!ParseScript(text, shown, out, error)) {
    err << error << "\n";
    return false;
  }
  return true;
}

}  // namespace mk::app
