// Alpha of a fade: the "_Color" alpha of a material, or a UI graphic's alpha.
#pragma once

#include "core/Util.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/UI.h"

namespace mk::fade {

inline float Alpha(const Material* m) { return m ? m->GetColor(Util::COLOR_DIF).a : 0.0f; }
inline void SetAlpha(Material* m, float a) {
  if (!m) return;
  Color c = m->GetColor(Util::COLOR_DIF);
  c.a = a;
  m->SetColor(Util::COLOR_DIF, c);
}
inline float Alpha(const Graphic* g) { return g ? g->color.a : 0.0f; }
inline void SetAlpha(Graphic* g, float a) {
  if (g) g->color.a = a;
}

}  // namespace mk::fade
