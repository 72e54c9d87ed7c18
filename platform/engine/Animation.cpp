/*
 * Plays keyframed clips on a tree of transforms, driven by a small state machine. A controller
 * holds states, bool parameters and transitions; the animator copies the parameter defaults once,
 * then on LateUpdate picks a transition, advances the clip times, samples curves into poses and
 * writes those to the transforms. Poses start from a rest pose recorded when a path is first
 * looked up, so lookups must happen before animation moves the object. During a fade two states
 * are sampled and blended, and the next one becomes current when the weight reaches 1.
 */
#include "platform/engine/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

namespace mk {

MK_REGISTER_TYPE(Animator);

// ---------------------------------------------------------------------------
// curves

float AnimationCurve::Evaluate(float t) const {
  if (keys.empty()) return 0.0f;
  if (keys.size() == 1 || t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // The two early returns leave t strictly between the first and last key times, so with sorted
  // keys the search finds a key that has a predecessor. Where two keys share a time, the later one
  // is the left neighbour from that time on.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  const Keyframe& b = *it;
  const Keyframe& a = *(it - 1);
  float span = b.time - a.time;
  if (span <= 0) return b.value;
  float u = (t - a.time) / span;
  switch (interpolation) {
    case CurveInterpolation::Constant: return a.value;
    case CurveInterpolation::Linear: return a.value + (b.value - a.value) * u;
    case CurveInterpolation::Smooth: break;
  }
  // Flat tangents at every key: smoothstep between neighbours.
  float s = u * u * (3.0f - 2.0f * u);
  // A quarter of the way from 0 to 10, u = 0.25 gives s = 0.0625 * 2.5 = 0.15625, so the value is
  // about 1.56 where a linear curve gives 2.5.
  return a.value + (b.value - a.value) * s;
}

// Inserts in time order, which the search in Evaluate depends on; a key with an existing time goes
// after the one already there.
void AnimationCurve::AddKey(float time, float value) {
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float v, const Keyframe& k) { return v < k.time; });
  keys.insert(it, Keyframe{time, value});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  AnimationCurve c;
  c.interpolation = CurveInterpolation::Linear;
  c.AddKey(t0, v0);
  c.AddKey(t1, v1);
  return c;
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  AnimationCurve c;
  c.interpolation = CurveInterpolation::Smooth;
  c.AddKey(t0, v0);
  c.AddKey(t1, v1);
  return c;
}

AnimationCurve AnimationCurve::Constant(float value) {
  AnimationCurve c;
  c.interpolation = CurveInterpolation::Constant;
  // A single key is enough, as Evaluate returns its value for any time.
  c.AddKey(0, value);
  return c;
}

// ---------------------------------------------------------------------------
// clips and controller

void AnimationClip::SetCurve(const std::string& path, AnimatedProperty property, AnimationCurve curve) {
  for (auto& b : bindings)
    if (b.path == path && b.property == property) {
      b.curve = std::move(curve);
      return;
    }
  bindings.push_back({path, property, std::move(curve)});
}

float AnimationClip::length() const {
  float l = 0;
  for (auto& b : bindings) l = std::max(l, b.curve.duration());
  // The floor of one frame at 60 Hz keeps the length above zero even for a clip without bindings,
  // so the divisions and fmod that use it are well defined.
  return std::max(l, 1.0f / 60.0f);
}

// The hash is taken here, once; renaming a state afterwards would leave lookups by hash on the old
// name.
AnimatorState& AnimatorController::AddState(const std::string& name, std::shared_ptr<AnimationClip> motion, float speed) {
  states.push_back({name, Animator::StringToHash(name), std::move(motion), speed});
  return states.back();
}

// Adding a name again replaces its default. An animator that has already initialised keeps its own
// copy and does not see the change.
void AnimatorController::AddBool(const std::string& name, bool defaultValue) {
  for (auto& p : boolParameters)
    if (p.first == name) {
      p.second = defaultValue;
      return;
    }
  boolParameters.emplace_back(name, defaultValue);
}

// The order of adding is the priority: Evaluate takes the first transition that qualifies. An
// empty `from` matches any state other than the target.
AnimatorTransition& AnimatorController::AddTransition(const std::string& from, const std::string& to,
                                                      std::vector<AnimatorCondition> conditions, float duration) {
  AnimatorTransition t;
  t.from = from;
  t.to = to;
  t.conditions = std::move(conditions);
  t.duration = duration;
  transitions.push_back(std::move(t));
  return transitions.back();
}

const AnimatorState* AnimatorController::FindState(const std::string& name) const {
  for (auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

const AnimatorState* AnimatorController::FindState(int nameHash) const {
  for (auto& s : states)
    if (s.nameHash == nameHash) return &s;
  return nullptr;
}

// Accepts both the bare state name and the form with the "Base Layer." prefix.
bool AnimatorStateInfo::IsName(const std::string& name) const {
  int h = Animator::StringToHash(name);
  return h == shortNameHash || h == fullPathHash;
}

// ---------------------------------------------------------------------------
// animator

int Animator::StringToHash(const std::string& name) {
  // FNV-1a, 32 bits.
  uint32_t h = 2166136261u;
  // Bytes are read as unsigned so that non-ASCII characters are not sign-extended, and the
  // multiplication wraps modulo 2^32 by design.
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

void Animator::Awake() { EnsureInit(); }

// Called from Awake and again from the entry points that change or advance playback. Without a
// controller it returns unmarked, so one assigned after Awake is picked up by a later call.
void Animator::EnsureInit() {
  if (initialised_ || !runtimeAnimatorController) return;
  initialised_ = true;
  for (auto& [name, value] : runtimeAnimatorController->boolParameters) bools_[name] = value;
  const AnimatorController& c = *runtimeAnimatorController;
  const AnimatorState* s = c.defaultState.empty() ? nullptr : c.FindState(c.defaultState);
  // A missing or unknown default falls back to the first state; with no states at all the index
  // becomes -1, which StateOf turns into null.
  if (!s && !c.states.empty()) s = &c.states.front();
  current_ = {IndexOf(s), 0};
  // Every object a clip animates keeps its woken pose as the rest pose.
  for (auto& st : c.states)
    if (st.motion)
      for (auto& b : st.motion->bindings) TargetFor(b.path);
}

void Animator::SetBool(const std::string& name, bool value) {
  // Initialising first keeps the controller's defaults from overwriting the value set here.
  EnsureInit();
  bools_[name] = value;
}

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  Play(StringToHash(stateName), layer, normalizedTime);
}

// Jumps to a state, cancels a running fade and poses the objects immediately instead of waiting
// for LateUpdate. A start of 0.5 in a 2 s clip means 1 s; zero or negative starts at 0.
void Animator::Play(int hash, int /*layer*/, float normalizedTime) {
  EnsureInit();
  const AnimatorState* s = runtimeAnimatorController ? runtimeAnimatorController->FindState(hash) : nullptr;
  if (!s) {
    Debug::LogWarning("Animator on " + name() + ": no state with hash " + std::to_string(hash));
    return;
  }
  float len = s->motion ? s->motion->length() : 0.0f;
  current_ = {IndexOf(s), normalizedTime > 0 ? normalizedTime * len : 0.0f};
  inTransition_ = false;
  std::map<Target*, Pose> pose;
  Sample(current_, pose);
  for (auto& [t, p] : pose) {
    Transform* tr = t->transform.get();
    if (!tr) continue;
    // Bits 1, 2 and 4 mark position, rotation and scale. Groups the clip does not animate are left
    // untouched, so other code can drive them.
    if (p.groups & 1) tr->SetLocalPosition({p.values[0], p.values[1], p.values[2]});
    if (p.groups & 2) tr->SetLocalRotation(Quaternion::Euler(p.values[3], p.values[4], p.values[5]));
    if (p.groups & 4) tr->SetLocalScale({p.values[6], p.values[7], p.values[8]});
  }
}

void Animator::CrossFadeInFixedTime(const std::string& stateName, float seconds) {
  EnsureInit();
  const AnimatorState* s = runtimeAnimatorController ? runtimeAnimatorController->FindState(stateName) : nullptr;
  if (!s) {
    Debug::LogWarning("Animator on " + name() + ": no state named " + stateName);
    return;
  }
  StartTransition(s, seconds);
}

// Without a positive duration the switch is immediate. Otherwise a fade already under way is
// replaced: its target is dropped and the new fade starts from current_.
void Animator::StartTransition(const AnimatorState* to, float seconds) {
  if (seconds <= 0) {
    current_ = {IndexOf(to), 0};
    inTransition_ = false;
    return;
  }
  next_ = {IndexOf(to), 0};
  inTransition_ = true;
  transitionElapsed_ = 0;
  transitionDuration_ = seconds;
}

const AnimatorState* Animator::StateOf(const Playing& p) const {
  if (!runtimeAnimatorController || p.index < 0) return nullptr;
  auto& states = runtimeAnimatorController->states;
  return static_cast<size_t>(p.index) < states.size() ? &states[static_cast<size_t>(p.index)] : nullptr;
}

int Animator::IndexOf(const AnimatorState* s) const {
  if (!s || !runtimeAnimatorController) return -1;
  auto& states = runtimeAnimatorController->states;
  for (size_t i = 0; i < states.size(); ++i)
    if (&states[i] == s) return static_cast<int>(i);
  return -1;
}

float Animator::NormalizedTime(const Playing& p) const {
  const AnimatorState* st = StateOf(p);
  if (!st) return 0;
  float len = st->motion ? st->motion->length() : 1.0f;
  // Not wrapped for loops: 5 s into a 2 s clip gives 2.5. A state without a clip counts as 1 s
  // long.
  return p.time / len;
}

// During a fade this still describes the state being left; the next one is reported only once the
// fade is complete.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) const {
  AnimatorStateInfo info;
  const AnimatorState* cur = StateOf(current_);
  if (!cur) return info;
  info.shortNameHash = cur->nameHash;
  info.fullPathHash = StringToHash("Base Layer." + cur->name);
  info.normalizedTime = NormalizedTime(current_);
  info.length = cur->motion ? cur->motion->length() : 0.0f;
  info.speed = cur->speed;
  info.loop = cur->motion && cur->motion->loop;
  return info;
}

bool Animator::IsInTransition(int /*layer*/) const { return inTransition_; }

bool Animator::HasState(int /*layer*/, int hash) const {
  return runtimeAnimatorController && runtimeAnimatorController->FindState(hash);
}

// An empty condition list holds at once, and an unknown parameter reads as false.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (auto& c : t.conditions)
    if (GetBool(c.parameter) != c.value) return false;
  return true;
}

// Walks the path one name at a time: "Arm/Hand" finds "Arm", then "Hand" below it, and an empty
// path is the animator's own transform. The local pose at this first lookup becomes the rest pose,
// which is why EnsureInit resolves the paths up front.
Animator::Target* Animator::TargetFor(const std::string& path) {
  auto it = targets_.find(path);
  if (it != targets_.end()) return it->second.get();
  Transform* tr = transform();
  size_t start = 0;
  while (tr && start < path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    tr = tr->Find(part);
    start = slash == std::string::npos ? path.size() : slash + 1;
  }
  std::unique_ptr<Target> t;
  if (tr) {
    t = std::make_unique<Target>();
    t->transform = tr;
    t->restPosition = tr->localPosition();
    t->restEuler = tr->localEulerAngles();
    t->restScale = tr->localScale();
  } else {
    Debug::LogWarning("Animator on " + name() + ": no object at path \"" + path + "\"");
  }
  Target* raw = t.get();
  // Failures are cached as null too, so the warning appears once per path. The heap-allocated
  // targets keep their addresses, which the pose maps use as keys.
  targets_[path] = std::move(t);
  return raw;
}

void Animator::Sample(const Playing& p, std::map<Target*, Pose>& out) {
  const AnimatorState* st = StateOf(p);
  if (!st || !st->motion) return;
  const AnimationClip& clip = *st->motion;
  float len = clip.length();
  float t = p.time;
  if (clip.loop && len > 0) {
    t = std::fmod(t, len);
    // fmod keeps the sign of its input: -0.5 in a 2 s loop stays -0.5 and becomes 1.5 here.
    if (t < 0) t += len;
  } else {
    t = std::clamp(t, 0.0f, len);
  }
  for (auto& b : clip.bindings) {
    Target* target = TargetFor(b.path);
    if (!target) continue;
    auto [it, fresh] = out.try_emplace(target);
    Pose& pose = it->second;
    // Starting from the rest pose gives the components without a curve a value; a clip that moves
    // only x keeps y and z at rest.
    if (fresh) {
      Vector3 rp = target->restPosition, re = target->restEuler, rs = target->restScale;
      pose.values = {rp.x, rp.y, rp.z, re.x, re.y, re.z, rs.x, rs.y, rs.z};
    }
    int i = static_cast<int>(b.property);
    pose.values[static_cast<size_t>(i)] = b.curve.Evaluate(t);
    // Relies on the property enum listing three position, three Euler and three scale components
    // in that order: index 4 is a rotation component, 4 / 3 = 1, so bit 2 is set.
    pose.groups |= 1u << (i / 3);
  }
}

void Animator::Evaluate(float dt) {
  EnsureInit();
  const AnimatorState* cur = StateOf(current_);
  if (!runtimeAnimatorController || !cur) return;
  float step = dt * speed;

  // Transitions are taken from the settled state only.
  if (!inTransition_) {
    for (auto& tr : runtimeAnimatorController->transitions) {
      // Excluding the current state from any-state transitions stops one whose conditions stay
      // true from restarting its own target again and again.
      bool fromHere = tr.from.empty() ? tr.to != cur->name : tr.from == cur->name;
      if (!fromHere || !ConditionsHold(tr)) continue;
      // Since the time is not wrapped, a looping state that has once passed an exit time below 1
      // stays past it.
      if (tr.hasExitTime && NormalizedTime(current_) < tr.exitTime) continue;
      const AnimatorState* to = runtimeAnimatorController->FindState(tr.to);
      if (!to) continue;
      StartTransition(to, tr.duration);
      break;
    }
  }

  cur = StateOf(current_);  // a zero-time transition may have switched it
  current_.time += step * cur->speed;
  std::map<Target*, Pose> a;
  Sample(current_, a);
  if (inTransition_) {
    if (const AnimatorState* nx = StateOf(next_)) next_.time += step * nx->speed;
    // The fade runs on the animator's scaled time but not on the states' own speeds: at speed 2 a
    // 0.5 s fade takes 0.25 s.
    transitionElapsed_ += step;
    float w = transitionDuration_ > 0 ? std::min(1.0f, transitionElapsed_ / transitionDuration_) : 1.0f;
    std::map<Target*, Pose> b;
    Sample(next_, b);
    auto rest = [](Target* t) {
      Pose p;
      Vector3 rp = t->restPosition, re = t->restEuler, rs = t->restScale;
      p.values = {rp.x, rp.y, rp.z, re.x, re.y, re.z, rs.x, rs.y, rs.z};
      return p;
    };
    // Objects animated by only one of the two clips blend from or to their rest pose. With rest x
    // = 0 and x = 4 in the outgoing clip, a weight of 0.25 gives 3.
    for (auto& [t, pb] : b) a.try_emplace(t, rest(t));
    for (auto& [t, pa] : a) {
      auto it = b.find(t);
      Pose pb = it != b.end() ? it->second : rest(t);
      for (size_t i = 0; i < 9; ++i) {
        // Angles blend the short way round (350 to 10 passes 0, not 180).
        bool angle = i >= 3 && i < 6;
        float d = angle ? Mathf::DeltaAngle(pa.values[i], pb.values[i]) : pb.values[i] - pa.values[i];
        pa.values[i] += d * w;
      }
      pa.groups |= pb.groups;
    }
    if (w >= 1.0f) {
      // Carries over the time the next state gathered during the fade, so its clip continues
      // instead of restarting.
      current_ = next_;
      inTransition_ = false;
    }
  }
  for (auto& [t, p] : a) {
    Transform* tr = t->transform.get();
    // The object may be gone since its path was resolved; its cached target stays, so the
    // transform is checked before writing.
    if (!tr) continue;
    if (p.groups & 1) tr->SetLocalPosition({p.values[0], p.values[1], p.values[2]});
    if (p.groups & 2) tr->SetLocalRotation(Quaternion::Euler(p.values[3], p.values[4], p.values[5]));
    if (p.groups & 4) tr->SetLocalScale({p.values[6], p.values[7], p.values[8]});
  }
}

void Animator::LateUpdate() { Evaluate(Time::deltaTime()); }

}  // namespace mk
