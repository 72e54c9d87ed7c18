/*
 * Both panels are switched off when a move starts and offered the player's position when it ends,
 * through the hooks the base manager calls.
 */
#include "movement/MoverManagerStage2SecondRoom.h"

#include "platform/engine/TypeRegistry.h"

namespace mk {

MK_REGISTER_TYPE(MoverManagerStage2SecondRoom);

namespace {
// The cast yields null for an unset component or one without the interface, and callers skip that
// panel.
IRaycastTargetByPosition* Panel(const Ref<Component>& c) { return dynamic_cast<IRaycastTargetByPosition*>(c.get()); }
}  // namespace

void MoverManagerStage2SecondRoom::PanelsOff() {
  for (const Ref<Component>* c : {&fruitInputManager, &partOfLetterInputManager})
    if (IRaycastTargetByPosition* p = Panel(*c)) p->SetRaycastTargetFalse();
}

void MoverManagerStage2SecondRoom::PanelsByPosition() {
  Transform* pl = Player();
  // With no player, panels that PanelsOff has just disabled stay off.
  if (!pl) return;
  for (const Ref<Component>* c : {&fruitInputManager, &partOfLetterInputManager})
    if (IRaycastTargetByPosition* p = Panel(*c)) p->SetRaycastTargetTrueByPosition(pl->position());
}

// In the first update, after every start hook: the panels have set
// themselves up by then.
void MoverManagerStage2SecondRoom::InitProcess() {
  PanelsOff();
  PanelsByPosition();
}

void MoverManagerStage2SecondRoom::OnStartMovingProcess() { PanelsOff(); }

void MoverManagerStage2SecondRoom::AfterFinishingMovingProcess() { PanelsByPosition(); }

}  // namespace mk
