// Movement of stage 2's second room: the general spot-to-spot manager, with
// the room's two input panels (the fruit lock and the letter lock) taking
// gaze input only where the player stands in front of them, and neither
// while a move runs.
#pragma once

#include "movement/PlayerMoverManagerGeneral.h"

namespace mk {

/// What the manager needs of an input panel: the panel's behaviour
/// implements it.
class IRaycastTargetByPosition {
 public:
  virtual ~IRaycastTargetByPosition() = default;
  /// The panel stops taking gaze input.
  virtual void SetRaycastTargetFalse() = 0;
  /// The panel takes gaze input when `playerPosition` is its place.
  virtual void SetRaycastTargetTrueByPosition(Vector3 playerPosition) = 0;
};

class MoverManagerStage2SecondRoom : public PlayerMoverManagerGeneral {
 public:
  /// The fruit lock's input manager (an IRaycastTargetByPosition), set on the object.
  Ref<Component> fruitInputManager;
  /// The letter lock's input manager (an IRaycastTargetByPosition), set on the object.
  Ref<Component> partOfLetterInputManager;

  void InitProcess() override;
  void OnStartMovingProcess() override;
  void AfterFinishingMovingProcess() override;

 private:
  void PanelsOff();
  void PanelsByPosition();
};

}  // namespace mk
