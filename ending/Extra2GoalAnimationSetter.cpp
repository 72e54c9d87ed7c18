#include "ending/Extra2GoalAnimationSetter.h"

#include "platform/engine/Animation.h"
#include "platform/engine/TypeRegistry.h"

namespace mk {

MK_REGISTER_TYPE(Extra2GoalAnimationSetter);

void Extra2GoalAnimationSetter::Start() {
  // The states are the object's own (each goal animal has its controller),
  // so they are set in place; the animator keeps pointing at the same states.
  for (Animator* anim : GetComponents<Animator>())
    if (anim->runtimeAnimatorController)
      for (AnimatorState& st : anim->runtimeAnimatorController->states) st.speed = animSpeed;
}

}  // namespace mk
