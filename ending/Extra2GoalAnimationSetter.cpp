#include "ending/Extra2GoalAnimationSetter.h"

#include "platform/engine/TypeRegistry.h"

// The engine's animator arrives with the first room's work; until it is in
// the tree there is nothing on the object to set.
#if __has_include("platform/engine/Animation.h")
#include "platform/engine/Animation.h"
#define MK_HAVE_ANIMATOR 1
#endif

namespace mk {

MK_REGISTER_TYPE(Extra2GoalAnimationSetter);

void Extra2GoalAnimationSetter::Start() {
#ifdef MK_HAVE_ANIMATOR
  // The states are the object's own (each goal animal has its controller),
  // so they are set in place; the animator keeps pointing at the same states.
  for (Animator* anim : GetComponents<Animator>())
    if (anim->runtimeAnimatorController)
      for (AnimatorState& st : anim->runtimeAnimatorController->states) st.speed = animSpeed;
#endif
}

}  // namespace mk
