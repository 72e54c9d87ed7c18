/*
 * Drives a two-state switch from one place value, 0 at off and 1 at on, that sets both knob
 * position and track colour, and lets other controls mirror it. SetOn stores the new state at once
 * and starts a tween, Update moves the place by game time, and Apply writes it to the scene.
 * Listeners therefore hear of a change when the slide begins, not when the knob arrives. A
 * follower copies the source's state on waking and then changes through a listener it adds there.
 */
#include "platform/engine/ToggleSwitch.h"

#include "platform/engine/Rendering.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/UI.h"

namespace mk {

MK_REGISTER_TYPE(ToggleSwitch);
MK_REGISTER_TYPE(ToggleSwitchFollower);

void ToggleSwitch::Awake() {
  isOn_ = startOn;
  place_ = isOn_ ? 1.0f : 0.0f;
  animating_ = false;
  Apply();
}

void ToggleSwitch::SetOn(bool on, bool sendChangeEvent) {
  if (on == isOn_) return;
  isOn_ = on;
  // Starting from the current place lets a switch reversed in mid-slide turn back without a jump,
  // though it again takes the full duration.
  from_ = place_;
  to_ = on ? 1.0f : 0.0f;
  elapsed_ = 0;
  animating_ = duration > 0;
  if (!animating_) place_ = to_;
  Apply();
  if (sendChangeEvent) {
    // A listener may add listeners; iterate over a copy.
    auto listeners = onValueChanged;
    for (auto& f : listeners)
      if (f) f(on);
  }
}

void ToggleSwitch::SetOnImmediately(bool on, bool sendChangeEvent) {
  bool changed = on != isOn_;
  isOn_ = on;
  animating_ = false;
  place_ = on ? 1.0f : 0.0f;
  Apply();
  if (changed && sendChangeEvent) {
    auto listeners = onValueChanged;
    for (auto& f : listeners)
      if (f) f(on);
  }
}

void ToggleSwitch::Update() {
  if (!animating_) return;
  elapsed_ += Time::deltaTime();
  // The last step lands exactly on the stop, so no rounding or overshoot from the ease remains.
  if (elapsed_ >= duration) {
    place_ = to_;
    animating_ = false;
  } else {
    place_ = from_ + (to_ - from_) * Easing::Evaluate(ease, elapsed_ / duration);
  }
  Apply();
}

void ToggleSwitch::Apply() {
  Vector3 p = Vector3::LerpUnclamped(knobOffPosition, knobOnPosition, place_);
  if (Transform* k = knob.get()) {
    if (auto* rt = k->gameObject()->GetComponent<RectTransform>())
      rt->anchoredPosition = {p.x, p.y};
    else
      k->SetLocalPosition(p);
  }
  // The colour crosses over with the knob but never overshoots.
  float c = place_ < 0 ? 0 : (place_ > 1 ? 1 : place_);
  Color col = Color::Lerp(offColor, onColor, c);
  if (Graphic* g = trackGraphic.get()) g->color = col;
  if (Renderer* r = trackRenderer.get()) r->GetMaterial()->SetColor("_Color", col);
}

void ToggleSwitchFollower::Awake() {
  // Keeps a repeated Awake from adding a second listener.
  if (subscribed_) return;
  if (ToggleSwitch* s = source.get()) {
    isOn_ = s->isOn();
    Ref<ToggleSwitchFollower> self(this);
    s->AddListener([self](bool on) {
      if (self) self->Follow(on);
    });
    subscribed_ = true;
  }
  Paint();
}

void ToggleSwitchFollower::Follow(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  Paint();
  auto listeners = onValueChanged;
  for (auto& f : listeners)
    if (f) f(on);
}

void ToggleSwitchFollower::Paint() {
  if (Renderer* r = indicator.get()) {
    Material* m = r->GetMaterial();
    m->SetColor("_Color", isOn_ ? onColor : offColor);
    m->SetColor("_EmissionColor", isOn_ ? onColor : Color::black());
  }
}

}  // namespace mk
