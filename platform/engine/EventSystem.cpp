/*
 * Groups an event trigger's callbacks by event type and runs them in list order.
 */
#include "platform/engine/EventSystem.h"

namespace mk {

void EventTrigger::AddEntry(EventTriggerType type, Callback cb) {
  for (auto& e : triggers)
    if (e.eventID == type) {
      e.callback.push_back(std::move(cb));
      return;
    }
  triggers.push_back({type, {std::move(cb)}});
}

void EventTrigger::Run(EventTriggerType type, BaseEventData* data) {
  // Copy: a callback may change the entries.
  std::vector<Callback> run;
  // The list is public and may hold several entries of one type, so the scan does not stop at the
  // first match.
  for (auto& e : triggers)
    if (e.eventID == type) run.insert(run.end(), e.callback.begin(), e.callback.end());
  for (auto& cb : run)
    if (cb) cb(data);
}

bool EventTrigger::HasEntry(EventTriggerType type) const {
  for (auto& e : triggers)
    if (e.eventID == type && !e.callback.empty()) return true;
  return false;
}

}  // namespace mk
