// The end panels of the goal scenes: rest the gaze on the yes button for
// five seconds, watch 5, 4, 3, 2, 1, read the thank-you, and the screen
// fades to black before "start" loads.
//
// EndGame serves the main stages; the extra stages use the three count-downs
// of GoalCountDowns.h, which differ from it in a few settings. What they
// share is GoalCountDownBase.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"

namespace mk {

class AdManager;
class GeneralParam;
class Material;
class MyReticle2;
class Renderer;
class StrUtil;
class Text;

class GoalCountDownBase : public Behaviour {
 public:
  static constexpr float GAZE_DEFAULT_TIME = -1.0f;
  /// Seconds of gaze the count-down takes.
  static constexpr int COUNT_DOWN_SECONDS = 5;

  /// How long a gaze the panel needs; automation scripts read it to hold
  /// `gaze` long enough. The count itself always runs five seconds.
  float settingGazeWaitTime = static_cast<float>(COUNT_DOWN_SECONDS);

  /// Shows 5, 4, 3, 2, 1 and then the thank-you message.
  Text* countDownText = nullptr;
  /// The panel's question.
  Text* endText = nullptr;
  /// The answer button's label.
  Text* yesText = nullptr;
  /// Game-clock time the gaze arrived, or -1.
  float gazeStartTime = GAZE_DEFAULT_TIME;
  /// The fade to black is running.
  bool endingGame = false;
  /// The load of "start".
  std::shared_ptr<SceneLoadOperation> asy;
  StrUtil* strUtil = nullptr;
  /// The gaze reticle; found at start when the scene leaves it unset.
  MyReticle2* myReticle = nullptr;
  /// The game-state object and its advert manager; either may be absent.
  Ref<GeneralParam> generalParam;
  Ref<AdManager> adMng;

  /// Pointer-enter and pointer-exit of the yes button.
  void startGazing();
  void stopGazing();
  /// Wires an event trigger on this object to startGazing / stopGazing.
  void WireEventTrigger();

  /// Begins loading `levelName` in the background and waits for it.
  Coroutine LoadALevel(std::string levelName);

  /// The count-down reached zero: from now on the gaze is ignored.
  bool finished() const { return finished_; }
  /// The number on show while counting (0 when not counting).
  int shownCount() const { return shownCount_; }

 protected:
  /// Finds the game state, its advert manager and the reticle.
  void FindCommon();
  /// Whether the gaze may start a count-down where the player stands.
  virtual bool GazeAccepted() const { return true; }
  /// The thank-you message, with the request to take the goggles off in goggles mode.
  virtual std::string ThankText() const = 0;
  /// What else happens at zero.
  virtual void OnCountDownEnd() = 0;
  /// The black of the fade (null when the scene has none).
  virtual Material* BlackMaterial() = 0;
  /// True in goggles mode.
  bool InGoggles() const;

  /// One count-down step; true in the frame it reaches zero.
  bool CountDownStep();
  /// Raises the black by `step`; at `done` names the clear and loads "start".
  /// `inclusive` ends at alpha >= 1 rather than > 1.
  void FadeStep(float step, bool inclusive);

 private:
  bool finished_ = false;
  int shownCount_ = 0;
};

/// The end panel of the main stages: on the yes button object, beside its
/// box collider and the text table.
class EndGame : public GoalCountDownBase {
 public:
  /// A black quad in front of the camera; its "_Color" alpha is faded.
  Renderer* imgBlackOut = nullptr;

  void Start() override;
  void Update() override;

 protected:
  std::string ThankText() const override;
  void OnCountDownEnd() override;
  Material* BlackMaterial() override;

 private:
  Material* mat_ = nullptr;
};

}  // namespace mk
