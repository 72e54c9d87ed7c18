// The count-downs of the extra stages' goals. Like EndGame, except that the
// texts are set at start (with larger Japanese letters), the black is a
// scene object shown only at the end, the fade takes 8 seconds, and while
// it runs nothing else does. Extra stages 2 and 3 take the gaze only from
// the spot in front of the panel.
#pragma once

#include "ending/EndGame.h"

namespace mk {

class GameObject;
class Transform;

class GoalCountDownExtraBase : public GoalCountDownBase {
 public:
  /// A black quad in front of the camera, inactive until the end.
  GameObject* imgBlackOut = nullptr;

  void Start() override;
  void Update() override;

 protected:
  /// Japanese size of countDownText (endText is always 50).
  virtual int JapaneseCountDownFontSize() const = 0;
  std::string ThankText() const override;
  void OnCountDownEnd() override;
  Material* BlackMaterial() override;

 private:
  Material* mat_ = nullptr;
};

class GoalCountDownExtra1 : public GoalCountDownExtraBase {
 protected:
  int JapaneseCountDownFontSize() const override { return 20; }
};

class Extra2GoalCountDown : public GoalCountDownExtraBase {
 public:
  /// The x the player stands on in front of the panel.
  static constexpr float GAZE_PLACE_X = 18.5f;
  /// The player's transform.
  Transform* player = nullptr;

 protected:
  int JapaneseCountDownFontSize() const override { return 21; }
  bool GazeAccepted() const override;
};

class GoalCountDownExtra3 : public GoalCountDownExtraBase {
 public:
  /// Taken at start from the object tagged "Player".
  Transform* player = nullptr;
  /// The last spot of the goal area.
  Transform* trPlayerLastPos = nullptr;
  void Start() override;

 protected:
  int JapaneseCountDownFontSize() const override { return 21; }
  bool GazeAccepted() const override;
};

}  // namespace mk
