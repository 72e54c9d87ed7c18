// Pointer events: handler interfaces and the event trigger with its entries.
//
// An event is delivered to the first component of an object that handles it
// (ExecuteEvents::Execute); an EventTrigger handles enter and exit by running
// its entries of that kind.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Object.h"

namespace mk {

/// Data handed to event handlers; the gaze path passes none (null).
struct BaseEventData {
  virtual ~BaseEventData() = default;
};
struct PointerEventData : BaseEventData {
  Vector2 position;
  GameObject* pointerEnter = nullptr;
};

struct IPointerEnterHandler {
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData* eventData) = 0;
};
struct IPointerExitHandler {
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData* eventData) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData* eventData) = 0;
};
struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData* eventData) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData* eventData) = 0;
};

enum class EventTriggerType { PointerEnter = 0, PointerExit = 1, PointerDown = 2, PointerUp = 3, PointerClick = 4 };

/// Runs the entries set on it for each kind of pointer event.
class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerClickHandler {
 public:
  using Callback = std::function<void(BaseEventData*)>;
  struct Entry {
    EventTriggerType eventID;
    std::vector<Callback> callback;
  };
  std::vector<Entry> triggers;

  /// Adds a callback under `type` (creating the entry when needed).
  void AddEntry(EventTriggerType type, Callback cb);
  /// Runs every callback of the entries of `type`.
  void Run(EventTriggerType type, BaseEventData* data);
  bool HasEntry(EventTriggerType type) const;

  void OnPointerEnter(PointerEventData* d) override { Run(EventTriggerType::PointerEnter, d); }
  void OnPointerExit(PointerEventData* d) override { Run(EventTriggerType::PointerExit, d); }
  void OnPointerClick(PointerEventData* d) override { Run(EventTriggerType::PointerClick, d); }
};

namespace ExecuteEvents {
/// The first component of `go` (in component order) that implements Handler.
template <class Handler>
Handler* FirstHandler(GameObject* go) {
  if (!go) return nullptr;
  for (auto& c : go->components()) {
    if (!c->IsAlive()) continue;
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<Handler*>(c.get())) return h;
  }
  return nullptr;
}
inline bool ExecutePointerEnter(GameObject* go, PointerEventData* d) {
  auto* h = FirstHandler<IPointerEnterHandler>(go);
  if (h) h->OnPointerEnter(d);
  return h != nullptr;
}
inline bool ExecutePointerExit(GameObject* go, PointerEventData* d) {
  auto* h = FirstHandler<IPointerExitHandler>(go);
  if (h) h->OnPointerExit(d);
  return h != nullptr;
}
inline bool ExecutePointerClick(GameObject* go, PointerEventData* d) {
  auto* h = FirstHandler<IPointerClickHandler>(go);
  if (h) h->OnPointerClick(d);
  return h != nullptr;
}
}  // namespace ExecuteEvents

}  // namespace mk
