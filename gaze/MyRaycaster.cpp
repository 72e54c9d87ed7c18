#include "gaze/MyRaycaster.h"

#include "platform/engine/EventSystem.h"
#include "platform/engine/Physics.h"
#include "platform/engine/TypeRegistry.h"

namespace mk {

void MyRaycaster::ExitStep() {
  if (!hadPrevious_) return;
  hadPrevious_ = false;
  Transform* prev = preHitTr_.get();
  preHitTr_ = nullptr;
  GameObject* prevGo = prev ? prev->gameObject() : nullptr;
  if (prevGo) {
    if (auto* et = prevGo->GetComponent<EventTrigger>()) {
      et->Run(EventTriggerType::PointerExit, nullptr);
      // The first exit handler may be the trigger itself, which then runs its
      // entries again; exit handlers only clear state, so that is harmless.
      ExecuteEvents::ExecutePointerExit(prevGo, nullptr);
    }
  }
  // A destroyed object still resets the reticle.
  if (auto* p = myBasePointer.get()) p->OnPointerExit(prevGo);
}

void MyRaycaster::Update() {
  Transform* t = transform();
  RaycastHit hit;
  bool any = Physics::Raycast(t->position(), t->forward(), hit, maxDistance);
  if (!any) {
    ExitStep();
    return;
  }
  Transform* hitTr = hit.transform();
  GameObject* go = hitTr->gameObject();
  auto* et = go->GetComponent<EventTrigger>();
  bool isInteractive = et != nullptr;
  RaycastResult result{go, hitTr->position()};
  if (!hadPrevious_ || preHitTr_.get() != hitTr) {
    ExitStep();
    if (et) ExecuteEvents::ExecutePointerEnter(go, nullptr);
    if (auto* p = myBasePointer.get()) p->OnPointerEnter(result, isInteractive);
  } else {
    if (auto* p = myBasePointer.get()) p->OnPointerHover(result, isInteractive);
  }
  preHitTr_ = hitTr;
  hadPrevious_ = true;
}

MK_REGISTER_TYPE(MyRaycaster);

}  // namespace mk
