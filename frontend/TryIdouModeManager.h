// The move-mode trial room: the board with the two mode toggles follows the
// player between the room's three zones; gazing at a toggle switches mode.
#pragma once

#include "platform/engine/Object.h"

namespace mk {

class StrUtil;
class Text;
class Toggle;

namespace TryIdouMode {

class TryIdouModeSoundManager;

class TryIdouModeManager : public Behaviour {
 public:
  Ref<Toggle> tglTeleport, tglWalk;
  Ref<Transform> player;
  Ref<TryIdouModeSoundManager> soundMng;
  Ref<StrUtil> strUtil;
  Ref<Text> txtTeleport, txtWalk, txtExplanationTeleport, txtExplanationWalk, txtTryAndSelectMoveMode, txtBtnEnd;

  /// Player z beyond which the board moves to the far zones, and where it goes.
  static constexpr float ZONE_EDGE = 3.0f;
  static constexpr float ZONE_BOARD_Z = 6.0f;

  void Start() override;
  void Update() override;

  void SelectIdouModeTeleport();
  void SelectIdouModeWalk();

 private:
  void SetToggles(bool teleport);
  /// Game-clock time of the next check of the player's zone.
  float nextPlayerPosCheckTime = 0;
};

}  // namespace TryIdouMode
}  // namespace mk
