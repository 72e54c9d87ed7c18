// The trial room's two mode toggles, switched by a long gaze.
#pragma once

#include "gaze/GazeCatcherGeneral.h"

namespace mk::TryIdouMode {

class TryIdouModeManager;

class TryIdouModeTglTeleport : public GazeCatcherGeneral {
 public:
  Ref<TryIdouModeManager> tryIdouModeManager;

 protected:
  void MyStartProcess() override {}
  void MyUpdateProcess() override {}
  void OnGazedLong() override;
};

class TryIdouModeTglWalk : public GazeCatcherGeneral {
 public:
  Ref<TryIdouModeManager> tryIdouModeManager;

 protected:
  void MyStartProcess() override {}
  void MyUpdateProcess() override {}
  void OnGazedLong() override;
};

}  // namespace mk::TryIdouMode
