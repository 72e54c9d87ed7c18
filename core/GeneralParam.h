// The one game-state object that survives scene loads: display mode, move
// mode and whether Stage 1 was cleared. Lives on the object "GeneralParam" of
// the start scene; a copy brought by loading "start" again removes itself.
#pragma once

#include "platform/engine/Object.h"

namespace mk {

class GeneralParam : public Behaviour {
 public:
  /// Name of the scene object that carries it.
  static constexpr const char* OBJECT_NAME = "GeneralParam";

  /// The current play uses goggles (stereo, head tracking); false = window.
  bool isVr = false;
  /// Move mode: true = teleport, false = walk. True until the first start
  /// hook loads the saved mode.
  static inline bool isShunkanIdouMode = true;

  void Start() override;
  /// Records Stage 1 as cleared, here and in the saved progress.
  void SetHasCleared();
  bool HasClearedToDispExtraBtn() const { return hasCleared; }

  /// The surviving GeneralParam of the current world, or null (a room
  /// started on its own has none). Prefer this to a find by name where the
  /// start scene's fresh copy may still be about to remove itself.
  static GeneralParam* Find();

 private:
  /// A GeneralParam already survives scene loads in this world. Derived from
  /// the world rather than kept in a static, so a fresh engine starts clean.
  bool created() const;
  bool hasCleared = false;
};

}  // namespace mk
