/*
 * Turns a completed long gaze into a change of game state: one class flips the global move mode
 * and keeps its label in step with it, the other opens the gate once and unlocks its spot. The
 * sign remembers the mode it last displayed and compares it with the global flag on update, so its
 * text is rebuilt only after a change. The scene's references are checked for null before use, so
 * a prop with missing pieces still changes its state.
 */
#include "movement/demo/MovementDemoProps.h"

#include "core/GeneralParam.h"
#include "core/Util.h"
#include "movement/PlayerMoverGeneral.h"
#include "movement/PlayerMoverManagerGeneral.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/UI.h"

namespace mk {

MK_REGISTER_TYPE(MovementDemoModeSign);
MK_REGISTER_TYPE(MovementDemoGateSwitch);

std::string MovementDemoModeSign::ModeText(bool shunkanIdou) {
  if (Util::IsJapanese())
    return shunkanIdou ? "移動: 瞬間移動\n<size=40>見つめると歩き移動に</size>"
                       : "移動: 歩き\n<size=40>見つめると瞬間移動に</size>";
  return shunkanIdou ? "Move: teleport\n<size=40>look here to walk instead</size>"
                     : "Move: walk\n<size=40>look here to teleport instead</size>";
}

void MovementDemoModeSign::MyStartProcess() {
  // Writes the text without comparing first: shownMode_ starts as true, so the update check alone
  // would leave the label unset in teleport mode.
  shownMode_ = GeneralParam::isShunkanIdouMode;
  if (Text* t = label.get()) t->text = ModeText(shownMode_);
}

void MovementDemoModeSign::MyUpdateProcess() {
  // The mode may also change elsewhere (tests, a pause menu); keep the sign true.
  if (shownMode_ == GeneralParam::isShunkanIdouMode) return;
  shownMode_ = GeneralParam::isShunkanIdouMode;
  if (Text* t = label.get()) t->text = ModeText(shownMode_);
}

void MovementDemoModeSign::OnGazedLong() {
  GeneralParam::isShunkanIdouMode = !GeneralParam::isShunkanIdouMode;
  // Refreshes the label at once through the same comparison the regular update uses; the next
  // update then finds nothing to do.
  MyUpdateProcess();
  // Swapping again needs the gaze to leave and come back.
}

void MovementDemoGateSwitch::OnGazedLong() {
  if (opened_) return;
  // Latched before the effects, and nothing here resets it, so later gazes return early.
  opened_ = true;
  if (GameObject* bar = gateBar.get()) bar->SetActive(false);
  if (auto* c = GetComponent<Collider>()) c->SetEnabled(false);
  if (Renderer* r = lamp.get()) {
    r->GetMaterial()->SetColor(Util::COLOR_DIF, Color::Hex(0x3DBE6C));
    r->GetMaterial()->SetColor(Util::COLOR_EMI, Color::Hex(0x2A8A4A));
  }
  // The flag is raised before the manager call, so that call already sees the released spot.
  if (PlayerMoverGeneral* s = lockedSpot.get()) s->dispFlg = true;
  if (auto* mng = PlayerMoverManagerGeneral::GetMoverManagerGeneral()) mng->SetActiveMoverByPosition();
}

}  // namespace mk
