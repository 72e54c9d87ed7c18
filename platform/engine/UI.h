// UI as engine data: canvases, rect layout, labels, images, buttons, toggles,
// sliders and text input, with pointer handling that both backends share.
//
// Layout: a RectTransform places an element in its parent's rect (canvas
// units, y up, origin bottom-left of the canvas). A screen-space canvas
// scales its reference resolution to the screen; a world-space canvas maps
// canvas units through its object's transform (local x, y; z = 0).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"

namespace mk {

class Texture2D;
class Camera;

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  /// Canvas units the layout is designed for (screen-space canvases).
  Vector2 referenceResolution{1280, 720};
  /// 0 = match width, 1 = match height.
  float matchWidthOrHeight = 0.5f;
  /// Screen pixels per canvas unit.
  float scaleFactor() const;
  /// The canvas's own size in canvas units.
  Vector2 size() const;
};

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};
  Vector2 pivot{0.5f, 0.5f};
  /// Rect in canvas units (scaled about the pivot by the object's local scale).
  Rect canvasRect() const;
  /// The canvas this element belongs to, or null.
  Canvas* canvas() const;
  /// Rect in screen pixels, y down (screen-space canvases only).
  Rect screenRect() const;
  /// Fills the parent rect.
  void Stretch();
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

/// Something drawn on a canvas.
class Graphic : public Component {
 public:
  Color color = Color::white();
  /// Receives pointer presses (hit-tested).
  bool raycastTarget = true;
  RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }
};

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; color = Color(0.196f, 0.196f, 0.196f, 1); }
  std::string text;  ///< UTF-8; rich-text tags when richText
  int fontSize = 28;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  FontStyle fontStyle = FontStyle::Normal;
  bool richText = true;
  float lineSpacing = 1.0f;
  bool wrap = true;  ///< wrap at the rect width
};

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  std::shared_ptr<Texture2D> sprite;  ///< none draws a plain rectangle of `color`
  Type type = Type::Simple;
  float fillAmount = 1.0f;  ///< horizontal fill for Filled
  bool preserveAspect = false;
};

class RawImage : public Graphic {
 public:
  std::shared_ptr<Texture2D> texture;
  Rect uvRect{0, 0, 1, 1};
};

/// Base of pressable controls.
class Selectable : public Behaviour {
 public:
  bool interactable = true;
  Graphic* targetGraphic = nullptr;
  Color normalColor = Color::white();
  Color highlightedColor = Color(0.96f, 0.96f, 0.96f, 1);
  Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1);
  Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
  bool hovered = false;
  bool pressed = false;
  /// Tint for the current state (multiplied into targetGraphic's colour when drawn).
  Color stateTint() const;
  /// What a completed press does.
  virtual void Press() = 0;
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
};

class Button : public Selectable {
 public:
  std::vector<std::function<void()>> onClick;
  void AddListener(std::function<void()> f) { onClick.push_back(std::move(f)); }
  void RemoveAllListeners() { onClick.clear(); }
  void Press() override;
};

class Toggle : public Selectable {
 public:
  bool isOn() const { return isOn_; }
  /// Sets the state and runs the listeners when it changed.
  void SetIsOn(bool on);
  /// Sets the state without listeners.
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; Refresh(); }
  Graphic* graphic = nullptr;  ///< the check mark, shown while on
  std::vector<std::function<void(bool)>> onValueChanged;
  void Press() override { SetIsOn(!isOn_); }
  void Awake() override { Refresh(); }

 private:
  void Refresh();
  bool isOn_ = true;
};

class Slider : public Selectable {
 public:
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  float value() const { return value_; }
  void SetValue(float v);
  std::vector<std::function<void(float)>> onValueChanged;
  /// Stretched from the left to the value's place (a Filled image gets its
  /// fill amount instead); the handle sits at the value.
  RectTransform* fillRect = nullptr;
  RectTransform* handleRect = nullptr;
  void Press() override {}
  /// Sets the value from a pointer at canvas x within the slider's rect.
  void DragTo(float canvasX);
  /// Places the fill and the handle for the current value.
  void UpdateVisuals();
  void Awake() override { UpdateVisuals(); }

 private:
  float value_ = 0;
};

class InputField : public Selectable {
 public:
  enum class ContentType { Standard, IntegerNumber, Alphanumeric, Password };
  std::string text;
  /// What an input method is still composing (shown after the text, not yet typed).
  std::string composition;
  int characterLimit = 0;  ///< 0 = none (counted in characters, not bytes)
  ContentType contentType = ContentType::Standard;
  Text* textComponent = nullptr;
  Text* placeholder = nullptr;
  std::vector<std::function<void(const std::string&)>> onValueChanged;
  std::vector<std::function<void(const std::string&)>> onEndEdit;
  bool isFocused() const { return focused_; }
  void ActivateInputField() { focused_ = true; }
  void DeactivateInputField();
  /// Replaces the text as typing would (limit and content type apply).
  void SetTextAsTyped(const std::string& s);
  void Press() override { ActivateInputField(); }
  void Update() override;

 private:
  void Sync();
  bool focused_ = false;
};

namespace UI {
/// Topmost raycast-target graphic of a screen-space canvas under a screen pixel.
Graphic* HitTest(Vector2 screenPixel);
/// The selectable that a press on `g` reaches (g's object or a parent).
Selectable* SelectableFor(Graphic* g);
/// Engine use: pointer handling for one frame (hover, press, click, focus).
void ProcessPointer();
/// Presses a control as a click would (scripts).
bool Click(Selectable* s);
/// Every screen-space canvas, in drawing order.
std::vector<Canvas*> ScreenCanvases();
/// Number of code points in a UTF-8 string.
size_t Utf8Length(const std::string& s);
}  // namespace UI

}  // namespace mk
