// The animator: clips of keyframed transform curves, a controller of states
// with boolean parameters and transitions, and the Animator component that
// plays them on an object and its children.
//
//   auto clip = std::make_shared<AnimationClip>("open");
//   clip->SetCurve("Leaf", AnimatedProperty::LocalEulerY, AnimationCurve::EaseInOut(0, 0, 2, 95));
//   auto ctl = std::make_shared<AnimatorController>();
//   ctl->AddState("closed", nullptr);            // the first state is the default
//   ctl->AddState("opened", clip);
//   ctl->AddBool("open");
//   ctl->AddTransition("closed", "opened", {{"open", true}});
//   door->AddComponent<Animator>([&](Animator& a) { a.runtimeAnimatorController = ctl; });
//
// Evaluation runs in the animator's LateUpdate, so parameters written during
// the frame's updates take effect in the same frame. Play() switches state at
// once (no blend); the state info then reports the new state immediately.
// Properties a clip does not animate keep the pose the object woke with.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"

namespace mk {

/// How a curve passes between two keys.
enum class CurveInterpolation { Linear, Smooth, Constant };

struct Keyframe {
  float time = 0;   ///< seconds
  float value = 0;
};

/// A float over time through keys sorted by time; constant before the first
/// and after the last key.
struct AnimationCurve {
  std::vector<Keyframe> keys;
  CurveInterpolation interpolation = CurveInterpolation::Smooth;

  float Evaluate(float time) const;
  /// Time of the last key (0 when empty).
  float duration() const { return keys.empty() ? 0.0f : keys.back().time; }
  /// Adds a key, keeping the keys sorted.
  void AddKey(float time, float value);

  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  /// Smooth start and stop (cubic) between two keys.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float value);
};

/// Which transform value a curve drives (local space of its object).
enum class AnimatedProperty {
  LocalPositionX, LocalPositionY, LocalPositionZ,
  LocalEulerX, LocalEulerY, LocalEulerZ,  ///< degrees, composed Z-X-Y like Quaternion::Euler
  LocalScaleX, LocalScaleY, LocalScaleZ,
};

/// One curve bound to an object by its path below the animator ("" = the
/// animator's own object, "Leaf" a child, "Body/Head" a grandchild).
struct AnimationBinding {
  std::string path;
  AnimatedProperty property = AnimatedProperty::LocalPositionX;
  AnimationCurve curve;
};

class AnimationClip {
 public:
  AnimationClip() = default;
  explicit AnimationClip(std::string clipName) : name(std::move(clipName)) {}
  std::string name;
  /// Wraps around at the end when true; otherwise holds the last pose.
  bool loop = false;
  std::vector<AnimationBinding> bindings;

  /// Adds (or replaces) the curve of one property of one object.
  void SetCurve(const std::string& path, AnimatedProperty property, AnimationCurve curve);
  /// Seconds: the latest key of any curve (at least 1/60 s, so a clip of
  /// one pose still has a length).
  float length() const;
};

struct AnimatorCondition {
  std::string parameter;  ///< a boolean parameter
  bool value = true;      ///< the value it must have
};

/// A change of state: from `from` ("" = from any other state) to `to` when
/// every condition holds (and, with an exit time, once the source state's
/// normalised time reaches it); blends over `duration` seconds.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  float duration = 0;
  bool hasExitTime = false;
  float exitTime = 1.0f;
};

struct AnimatorState {
  std::string name;
  int nameHash = 0;
  std::shared_ptr<AnimationClip> motion;  ///< may be null: a state that poses nothing
  float speed = 1.0f;
};

/// The states, parameters and transitions an animator runs (shareable;
/// states are found by name and place, so adding states later is safe).
class AnimatorController {
 public:
  std::vector<AnimatorState> states;
  std::vector<std::pair<std::string, bool>> boolParameters;  ///< name and default
  std::vector<AnimatorTransition> transitions;
  /// The state the animator starts in ("" = the first state).
  std::string defaultState;

  AnimatorState& AddState(const std::string& name, std::shared_ptr<AnimationClip> motion, float speed = 1.0f);
  void AddBool(const std::string& name, bool defaultValue = false);
  AnimatorTransition& AddTransition(const std::string& from, const std::string& to,
                                    std::vector<AnimatorCondition> conditions, float duration = 0);
  const AnimatorState* FindState(const std::string& name) const;
  const AnimatorState* FindState(int nameHash) const;
};

/// What the animator is playing on a layer.
struct AnimatorStateInfo {
  int shortNameHash = 0;
  int fullPathHash = 0;   ///< hash of "Base Layer.<name>"
  float normalizedTime = 0;  ///< 1 = one full play of the clip (grows on while looping)
  float length = 0;       ///< clip seconds
  float speed = 1;        ///< the state's speed
  bool loop = false;
  /// True when the state's name is `name` (short or "Base Layer.<name>").
  bool IsName(const std::string& name) const;
};

class Animator : public Behaviour {
 public:
  std::shared_ptr<AnimatorController> runtimeAnimatorController;
  /// Playback speed factor of the whole animator.
  float speed = 1.0f;

  /// The animator's hash of a state or parameter name (stable across runs).
  static int StringToHash(const std::string& name);

  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  /// Switches at once to the state (no blend), from `normalizedTime` (0 when negative).
  /// An unknown state logs a warning and changes nothing. `layer` is kept for
  /// callers of the usual signature; there is one layer.
  void Play(const std::string& stateName, int layer = -1, float normalizedTime = -1.0f);
  void Play(int stateNameHash, int layer = -1, float normalizedTime = -1.0f);
  /// Blends from the current pose into the state over `seconds`.
  void CrossFadeInFixedTime(const std::string& stateName, float seconds);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  bool HasState(int layer, int stateNameHash) const;

  /// Advances by `dt` seconds (times `speed`) and poses the objects. The
  /// engine calls it from LateUpdate with the frame time; tests may call it.
  void Evaluate(float dt);

  void Awake() override;
  void LateUpdate() override;

 private:
  struct Target {
    Ref<Transform> transform;
    Vector3 restPosition, restEuler, restScale;
  };
  // A state by its place in the controller, so a controller that gains
  // states later never leaves the animator pointing at moved memory.
  struct Playing {
    int index = -1;
    float time = 0;  ///< seconds into the clip
  };
  const AnimatorState* StateOf(const Playing& p) const;
  int IndexOf(const AnimatorState* s) const;
  void EnsureInit();
  bool ConditionsHold(const AnimatorTransition& t) const;
  void StartTransition(const AnimatorState* to, float seconds);
  Target* TargetFor(const std::string& path);
  struct Pose {
    std::array<float, 9> values{};  ///< position xyz, euler xyz, scale xyz
    unsigned groups = 0;            ///< bit 0 position, 1 rotation, 2 scale animated
  };
  /// Samples the state `p` plays: one pose per target its clip animates,
  /// unanimated values at rest.
  void Sample(const Playing& p, std::map<Target*, Pose>& out);
  float NormalizedTime(const Playing& p) const;

  bool initialised_ = false;
  std::map<std::string, bool> bools_;
  Playing current_;
  Playing next_;
  bool inTransition_ = false;
  float transitionElapsed_ = 0, transitionDuration_ = 0;
  std::map<std::string, std::unique_ptr<Target>> targets_;
};

}  // namespace mk
