// The cubes of the gaze demo: one of each gaze base, changing colour each
// time a long gaze activates them.
#pragma once

#include "gaze/GazeCatcher2nd.h"
#include "gaze/GazeCatcherGeneral.h"
#include "platform/engine/Rendering.h"

namespace mk {

/// Cycles through a small palette; shared by both demo cubes.
Color GazeDemoColor(int activations);

class GazeDemoCube2nd : public GazeCatcher2nd {
 public:
  int activations = 0;

 protected:
  void MyStartProcess() override;
  void MyUpdateProcess() override {}
  void OnGazedLong() override;
};

class GazeDemoCubeGeneral : public GazeCatcherGeneral {
 public:
  int activations = 0;

 protected:
  void MyStartProcess() override;
  void MyUpdateProcess() override {}
  void OnGazedLong() override;
};

}  // namespace mk
