/*
 * Keeps the two toggles, the move mode in GeneralParam and its saved value in step, and shifts its
 * own object along z after the player. Start shows the mode GeneralParam already holds, so that
 * flag must be set before Start runs. Each Select method then changes toggles, flag and saved
 * value together.
 */
#include "frontend/TryIdouModeManager.h"

#include "core/DataManager.h"
#include "core/GeneralParam.h"
#include "core/StrUtil.h"
#include "online/MyFirebaseManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/UI.h"
#include "sound/TryIdouModeSoundManager.h"

namespace mk::TryIdouMode {

MK_REGISTER_TYPE(TryIdouModeManager);

namespace {
void SetLabel(const Ref<Text>& label, const std::string& s) {
  if (label) label->text = s;
}
}  // namespace

// The toggles are always set as opposites, and without notification, so showing a mode does not
// run their change callbacks.
void TryIdouModeManager::SetToggles(bool teleport) {
  if (tglTeleport) tglTeleport->SetIsOnWithoutNotify(teleport);
  if (tglWalk) tglWalk->SetIsOnWithoutNotify(!teleport);
}

void TryIdouModeManager::Start() {
  SetToggles(GeneralParam::isShunkanIdouMode);
  SetLabel(txtTeleport, StrUtil::GetTeleportStr());
  SetLabel(txtWalk, StrUtil::GetWalkStr());
  SetLabel(txtExplanationTeleport, StrUtil::GetTeleportExplanationStr());
  SetLabel(txtExplanationWalk, StrUtil::GetWalkExplanationStr());
  SetLabel(txtTryAndSelectMoveMode, StrUtil::GetTrySettingMoveModeStr());
  SetLabel(txtBtnEnd, StrUtil::GetEndStr());
  MyFirebaseManager::LogEventByStr("TRY_IDOU_MODE");
}

void TryIdouModeManager::Update() {
  // Limits the zone check to about once a second, so the board can trail the player by that long.
  if (Time::time() <= nextPlayerPosCheckTime) return;
  nextPlayerPosCheckTime = Time::time() + 1.0f;
  if (!player) return;
  float pz = player->position().z;
  // Both edges are exclusive: a player at z = 3 keeps the board at 0, at 3.1 it goes to 6, and at
  // -4 to -6.
  float targetZ = pz < -ZONE_EDGE ? -ZONE_BOARD_Z : (pz > ZONE_EDGE ? ZONE_BOARD_Z : 0.0f);
  Vector3 pos = transform()->position();
  if (pos.z == targetZ) return;
  transform()->SetPosition({pos.x, pos.y, targetZ});
}

void TryIdouModeManager::SelectIdouModeTeleport() {
  if (soundMng) soundMng->PlaySe(soundMng->tglChange);
  SetToggles(true);
  GeneralParam::isShunkanIdouMode = true;
  DataManager::SetShunkanIdouMode(1);
}

void TryIdouModeManager::SelectIdouModeWalk() {
  if (soundMng) soundMng->PlaySe(soundMng->tglChange);
  SetToggles(false);
  GeneralParam::isShunkanIdouMode = false;
  DataManager::SetShunkanIdouMode(0);
}

}  // namespace mk::TryIdouMode
