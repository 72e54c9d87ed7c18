/*
 * Fills the table of GL function pointers by asking the getter for each listed name, going on past
 * absent ones so that `missing` names them all.
 */
#include "platform/sdl/GlLoader.h"

namespace mk::gl {

bool Functions::Load(ProcGetter get, std::string* missing) {
  bool ok = get != nullptr;
  if (!get) return false;
#define MK_GL_LOAD(type, member, name)                        \
  member = reinterpret_cast<type>(get(#name));                \
  if (!member) {                                              \
    ok = false;                                               \
    if (missing) *missing += (missing->empty() ? "" : " ") + std::string(#name); \
  }
  MK_GL_FUNCTIONS(MK_GL_LOAD)
#undef MK_GL_LOAD
  return ok;
}

}  // namespace mk::gl
