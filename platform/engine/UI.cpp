/*
 * Works out where canvas elements lie, turns pointer and keyboard input into control state, and
 * runs the controls' listeners. Rects are built in canvas units by walking up the parents, then
 * converted to screen pixels for hit testing. ProcessPointer finds the topmost graphic under the
 * pointer, climbs to its selectable, and keeps the hovered and pressed controls between frames.
 * Toggles, sliders and text fields refresh their visuals before calling listeners, so a listener
 * sees the new state on screen data too.
 */
#include "platform/engine/UI.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Device.h"
#include "platform/engine/World.h"

namespace mk {

float Canvas::scaleFactor() const {
  if (renderMode == RenderMode::WorldSpace) return 1.0f;
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // Blending the two ratios as logarithms makes doubling and halving cancel out. A 2560x720 screen
  // with a 1280x720 reference gives 1 and 0; at match 0.5 the scale is 2^0.5, about 1.41.
  float lw = std::log2(w / referenceResolution.x), lh = std::log2(h / referenceResolution.y);
  return std::pow(2.0f, lw + (lh - lw) * matchWidthOrHeight);
}

Vector2 Canvas::size() const {
  if (renderMode == RenderMode::WorldSpace) {
    if (auto* rt = GetComponent<RectTransform>()) return rt->sizeDelta;
    return referenceResolution;
  }
  float s = scaleFactor();
  return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

Canvas* RectTransform::canvas() const {
  // The search starts at the element's own object, so the nearest canvas wins when canvases are
  // nested.
  for (Transform* t = transform(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) return c;
  return nullptr;
}

Rect RectTransform::canvasRect() const {
  Rect parentRect;
  // The canvas object ends the recursion: its rect starts at the origin and ignores its own
  // anchors and scale.
  if (GetComponent<Canvas>()) {
    Vector2 s = GetComponent<Canvas>()->size();
    return {0, 0, s.x, s.y};
  }
  Transform* p = transform()->parent();
  RectTransform* prt = p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
  if (prt) {
    parentRect = prt->canvasRect();
  } else if (Canvas* c = canvas()) {
    Vector2 s = c->size();
    parentRect = {0, 0, s.x, s.y};
  }
  float ax0 = parentRect.x + parentRect.width * anchorMin.x, ax1 = parentRect.x + parentRect.width * anchorMax.x;
  float ay0 = parentRect.y + parentRect.height * anchorMin.y, ay1 = parentRect.y + parentRect.height * anchorMax.y;
  // sizeDelta is added to the span between the anchors. With a parent 1000 wide, anchors at 0 and
  // 1 and a sizeDelta of -40, the width is 960; with equal anchors sizeDelta is the size itself.
  float w = (ax1 - ax0) + sizeDelta.x, h = (ay1 - ay0) + sizeDelta.y;
  // The anchored position is the pivot's offset from the anchor reference point.
  float refX = ax0 + (ax1 - ax0) * pivot.x, refY = ay0 + (ay1 - ay0) * pivot.y;
  float px = refX + anchoredPosition.x, py = refY + anchoredPosition.y;
  Vector3 s = transform()->localScale();
  // Scaling comes after the pivot point is fixed, so the element shrinks or grows around it. A
  // width of 960 with its pivot 0.5 at x 500 starts at 20; at scale 0.5 it is 480 wide and starts
  // at 260.
  w *= s.x;
  h *= s.y;
  return {px - w * pivot.x, py - h * pivot.y, w, h};
}

Rect RectTransform::screenRect() const {
  Canvas* c = canvas();
  float k = c ? c->scaleFactor() : 1.0f;
  Rect r = canvasRect();
  // Flipping y turns the rect's top edge into its screen y. On a 720 pixel screen at scale 1, a
  // rect at y 100 with height 50 gets y 570.
  return {r.x * k, static_cast<float>(Screen::height()) - (r.y + r.height) * k, r.width * k, r.height * k};
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
}

Color Selectable::stateTint() const {
  // The order sets the priority: disabled hides pressed, and pressed hides hovered.
  if (!IsInteractable()) return disabledColor;
  if (pressed) return pressedColor;
  if (hovered) return highlightedColor;
  return normalColor;
}

void Button::Press() {
  auto run = onClick;  // a listener may change the list
  for (auto& f : run)
    if (f) f();
}

void Toggle::Refresh() {
  if (graphic) graphic->gameObject()->SetActive(isOn_);
}

void Toggle::SetIsOn(bool on) {
  // Setting the present state again is silent, which also stops two toggles that set each other
  // from looping.
  if (on == isOn_) return;
  isOn_ = on;
  Refresh();
  auto run = onValueChanged;
  for (auto& f : run)
    if (f) f(on);
}

void Slider::SetValue(float v) {
  v = Mathf::Clamp(v, minValue, maxValue);
  if (wholeNumbers) v = std::round(v);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  auto run = onValueChanged;
  for (auto& f : run)
    if (f) f(v);
}

void Slider::UpdateVisuals() {
  // An empty or reversed range shows as 0 instead of dividing by zero.
  float t = maxValue > minValue ? Mathf::Clamp01((value_ - minValue) / (maxValue - minValue)) : 0.0f;
  if (fillRect) {
    // A filled image shows the value by its fill amount and keeps its rect;
    // any other fill is stretched from the left edge to the value.
    Image* img = fillRect->GetComponent<Image>();
    if (img && img->type == Image::Type::Filled) {
      img->fillAmount = t;
    } else {
      fillRect->anchorMin = {0, fillRect->anchorMin.y};
      fillRect->anchorMax = {t, fillRect->anchorMax.y};
    }
  }
  if (handleRect) {
    handleRect->anchorMin = {t, handleRect->anchorMin.y};
    handleRect->anchorMax = {t, handleRect->anchorMax.y};
  }
}

void Slider::DragTo(float canvasX) {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  Rect r = rt->canvasRect();
  // In a rect at x 100 with width 200, a pointer at 150 gives 0.25, which is 2.5 on a range of 0
  // to 10. Beyond either edge the value stays at that end.
  float t = r.width > 0 ? Mathf::Clamp01((canvasX - r.x) / r.width) : 0;
  SetValue(minValue + (maxValue - minValue) * t);
}

size_t UI::Utf8Length(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

static bool Accepts(InputField::ContentType type, uint32_t cp) {
  switch (type) {
    case InputField::ContentType::IntegerNumber:
      return cp >= '0' && cp <= '9';
    case InputField::ContentType::Alphanumeric:
      return (cp >= '0' && cp <= '9') || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
    default:
      // Standard and password fields take everything but control characters.
      return cp >= 0x20 && cp != 0x7F;
  }
}

void InputField::SetTextAsTyped(const std::string& s) {
  std::string out;
  size_t count = 0;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length; a byte that fits no pattern is taken alone. For
    // C3 A9 the length is 2, the mask leaves 3, and the loop below yields 0xE9.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    uint32_t cp = c;
    if (len == 2) cp = c & 0x1F;
    else if (len == 3) cp = c & 0x0F;
    else if (len == 4) cp = c & 0x07;
    for (size_t k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    // Rejected characters don't use up the limit: "12a34" in an integer field limited to 3 becomes
    // "123".
    if (Accepts(contentType, cp) && (characterLimit <= 0 || count < static_cast<size_t>(characterLimit))) {
      out.append(s, i, len);
      ++count;
    }
    i += len;
  }
  // Typing that the filter or limit drops entirely ends here, without a change event.
  if (out == text) return;
  text = out;
  Sync();
  auto run = onValueChanged;
  for (auto& f : run)
    if (f) f(text);
}

void InputField::DeactivateInputField() {
  // Makes onEndEdit run once per focus, even if a listener calls this again.
  if (!focused_) return;
  focused_ = false;
  composition.clear();
  auto run = onEndEdit;
  for (auto& f : run)
    if (f) f(text);
}

void InputField::Sync() {
  if (textComponent) {
    if (contentType == ContentType::Password)
      textComponent->text = std::string(UI::Utf8Length(text), '*');
    else
      textComponent->text = text;
  }
  if (placeholder) placeholder->gameObject()->SetActive(text.empty());
}

void InputField::Update() {
  if (!focused_) {
    // Code can assign text directly, so the label and placeholder are brought up to date here each
    // frame.
    Sync();
    return;
  }
  // The edit is made on a copy, since SetTextAsTyped filters the whole string and compares it with
  // the old text to detect a change.
  std::string t = text;
  if (!Input::inputString().empty()) {
    t += Input::inputString();
    composition.clear();  // the input method committed it
  }
  if (Input::GetKeyDown(KeyCode::Backspace) && !t.empty()) {
    // Steps back over continuation bytes so that a whole character is erased, not just its last
    // byte.
    size_t i = t.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) --i;
    t.erase(i);
  }
  if (t != text) SetTextAsTyped(t);
  Sync();
  // Checked last, so onEndEdit receives what was typed in this same frame.
  if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

std::vector<Canvas*> UI::ScreenCanvases() {
  std::vector<Canvas*> out;
  for (Canvas* c : World::Current().canvases())
    if (c->renderMode == RenderMode::ScreenSpaceOverlay && c->isActiveAndEnabled()) out.push_back(c);
  // A stable sort keeps canvases of equal sortingOrder in their listed order, so drawing order
  // doesn't vary between calls.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

Graphic* UI::HitTest(Vector2 px) {
  Graphic* best = nullptr;
  // Later canvases and later elements draw on top, so the last hit wins.
  for (Canvas* c : ScreenCanvases()) {
    for (Graphic* g : c->GetComponentsInChildren<Graphic>()) {
      if (!g->raycastTarget || !g->isActiveAndEnabled() || g->color.a <= 0.0f) continue;
      auto* rt = g->rectTransform();
      // Graphics of a nested canvas also appear among the outer one's children; they are tested
      // only with their own canvas.
      if (!rt || rt->canvas() != c) continue;
      if (rt->screenRect().Contains(px)) best = g;
    }
  }
  return best;
}

Selectable* UI::SelectableFor(Graphic* g) {
  if (!g) return nullptr;
  for (Transform* t = g->transform(); t; t = t->parent()) {
    if (auto* s = t->gameObject()->GetComponent<Selectable>()) return s;
    // Checked after the selectable, so one on the canvas object itself is still found, but none
    // above it.
    if (t->gameObject()->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

namespace {
Ref<Selectable> g_pressed;
Ref<Selectable> g_hovered;
}  // namespace

void UI::ProcessPointer() {
  Vector2 p = Input::mousePosition();
  Selectable* hover = SelectableFor(HitTest(p));
  if (g_hovered.get() != hover) {
    // The old control may be gone by now, so the reference is tested before its flag is cleared.
    if (g_hovered) g_hovered->hovered = false;
    g_hovered = hover;
    if (hover) hover->hovered = true;
  }
  if (Input::GetMouseButtonDown(0)) {
    // A press elsewhere ends text entry.
    for (InputField* f : World::Current().FindObjectsOfType<InputField>())
      if (f->isFocused() && f != hover) f->DeactivateInputField();
    if (hover && hover->IsInteractable()) {
      g_pressed = hover;
      hover->pressed = true;
    }
  }
  if (g_pressed) {
    // The drag goes on while the button is held, even when the pointer has left the slider.
    if (auto* sl = dynamic_cast<Slider*>(g_pressed.get()); sl && Input::GetMouseButton(0)) {
      Canvas* c = sl->GetComponent<RectTransform>() ? sl->GetComponent<RectTransform>()->canvas() : nullptr;
      if (c) sl->DragTo(p.x / c->scaleFactor());
    }
  }
  if (Input::GetMouseButtonUp(0)) {
    Selectable* s = g_pressed.get();
    if (s) s->pressed = false;
    g_pressed = nullptr;
    // A click needs the release over the control that took the press; sliding off first cancels
    // it. The pressed state is already cleared when listeners run.
    if (s && s == hover && s->IsInteractable()) s->Press();
  }
}

bool UI::Click(Selectable* s) {
  if (!s || !s->IsInteractable()) return false;
  s->Press();
  return true;
}

}  // namespace mk
