// Toggle-switch controls.
//
// ToggleSwitch: an on/off switch whose knob slides between two stops with an
// eased tween, and whose track changes colour with it. Code switches it
// (SetOn), optionally sending its change event; the knob then animates over
// `duration` seconds of game time. Works with a knob that is a UI element
// (its RectTransform's anchoredPosition moves) or a plain object (its local
// position moves), and a track that is a UI graphic or a mesh renderer.
//
// ToggleSwitchFollower: a control of another kind whose on state follows a
// ToggleSwitch. It takes the source's state when it wakes and then changes on
// every change event the source sends; code reads isOn(). It may light an
// indicator (a lamp) while on.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Easing.h"
#include "platform/engine/Object.h"

namespace mk {

class Graphic;
class Renderer;

class ToggleSwitch : public Behaviour {
 public:
  /// The sliding knob (a child of the control, usually).
  Ref<Transform> knob;
  /// Knob stops in the knob's parent space (x, y of anchoredPosition for a UI knob).
  Vector3 knobOffPosition;
  Vector3 knobOnPosition;
  /// The track whose colour follows the knob: a UI graphic or a renderer ("_Color").
  Ref<Graphic> trackGraphic;
  Ref<Renderer> trackRenderer;
  Color offColor = Color::Hex(0xB0B0B0);
  Color onColor = Color::Hex(0x4CD964);
  /// Seconds the knob takes from one stop to the other (0 = jump).
  float duration = 0.3f;
  Ease ease = Ease::OutBack;
  /// The state the control wakes in.
  bool startOn = false;

  /// Called with the new state when the state changes with the event sent.
  std::vector<std::function<void(bool)>> onValueChanged;
  void AddListener(std::function<void(bool)> f) { onValueChanged.push_back(std::move(f)); }

  bool isOn() const { return isOn_; }
  /// Switches on or off with the knob animating; the change event is sent
  /// when asked and the state actually changes.
  void SetOn(bool on, bool sendChangeEvent = true);
  /// Switches without animation (the knob jumps to its stop).
  void SetOnImmediately(bool on, bool sendChangeEvent = false);
  /// Flips the state with the change event.
  void Toggle() { SetOn(!isOn_, true); }

  /// True while the knob is moving.
  bool isAnimating() const { return animating_; }
  /// Knob place between the stops: 0 = off stop, 1 = on stop (back and
  /// elastic eases pass beyond while moving).
  float knobPlace() const { return place_; }

  void Awake() override;
  void Update() override;

 private:
  void Apply();
  bool isOn_ = false;
  bool animating_ = false;
  float from_ = 0, to_ = 0, elapsed_ = 0;
  float place_ = 0;
};

class ToggleSwitchFollower : public Behaviour {
 public:
  /// The switch this control follows (set in the scene).
  Ref<ToggleSwitch> source;
  /// Optional lamp: "_Color" and "_EmissionColor" switch with the state.
  Ref<Renderer> indicator;
  Color offColor = Color::Hex(0x3A3A3A);
  Color onColor = Color::Hex(0xFFD54A);
  /// Called with the new state each time it follows a change.
  std::vector<std::function<void(bool)>> onValueChanged;

  bool isOn() const { return isOn_; }

  void Awake() override;

 private:
  void Follow(bool on);
  void Paint();
  bool isOn_ = false;
  bool subscribed_ = false;
};

}  // namespace mk
