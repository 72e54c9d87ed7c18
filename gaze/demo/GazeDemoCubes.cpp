/*
 * Shows on each demo cube how often a long gaze has activated it. Both cube classes pass their own
 * counter to Paint, which sets the cube's colour, rewrites its count label and logs the
 * activation.
 */
#include "gaze/demo/GazeDemoCubes.h"

#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/UI.h"

namespace mk {

Color GazeDemoColor(int n) {
  static const Color palette[] = {Color::Hex(0x9AA5B1), Color::Hex(0xE8553D), Color::Hex(0x3DBE6C),
                                  Color::Hex(0x3D7BE8), Color::Hex(0xF2C53D)};
  // The palette repeats after five: 7 activations give entry 2, the green. The count must not be
  // negative, as the remainder would then index before the array.
  return palette[n % 5];
}

static void Paint(Component* self, int n, const char* kind) {
  if (auto* r = self->GetComponent<Renderer>()) r->GetMaterial()->SetColor("_Color", GazeDemoColor(n));
  // The count above the cube (see the scene) says the same in words a script can read.
  if (GameObject* label = GameObject::Find(self->name() + "Count"))
    if (auto* t = label->GetComponent<Text>()) t->text = std::to_string(n);
  // The first paint from MyStartProcess passes 0 and logs nothing.
  if (n > 0)
    Debug::Log("activated " + self->name() + " (" + kind + ") #" + std::to_string(n) + " at frame " +
               std::to_string(Time::frameCount()));
}

void GazeDemoCube2nd::MyStartProcess() { Paint(this, activations, "GazeCatcher2nd"); }
void GazeDemoCube2nd::OnGazedLong() { Paint(this, ++activations, "GazeCatcher2nd"); }
void GazeDemoCubeGeneral::MyStartProcess() { Paint(this, activations, "GazeCatcherGeneral"); }
void GazeDemoCubeGeneral::OnGazedLong() { Paint(this, ++activations, "GazeCatcherGeneral"); }

MK_REGISTER_TYPE(GazeDemoCube2nd);
MK_REGISTER_TYPE(GazeDemoCubeGeneral);

}  // namespace mk
