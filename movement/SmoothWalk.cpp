#include "movement/SmoothWalk.h"

#include <cmath>

#include "platform/engine/Object.h"

namespace mk::SmoothWalk {

int MoveTypeOf(Vector3 mv) {
  if (std::fabs(mv.x) > std::fabs(mv.z)) return mv.x > 0 ? X_PLUS : X_MINUS;
  return mv.z > 0 ? Z_PLUS : Z_MINUS;
}

bool Step(Transform& player, const Transform& space, Vector3 normalizedMoveVector, Vector3 end, int moveType,
          const Tuning& t, float& speedNow, float dt) {
  float d = Vector3::Distance(player.position(), end);
  if (d < t.speedBreakDist) {
    if (speedNow > 1.0f) speedNow = std::fmax(1.0f, speedNow - dt * t.speedBreakVal);
  } else if (speedNow < t.moveSpeed) {
    speedNow = std::fmin(t.moveSpeed, speedNow + dt * t.speedAccelVal);
  }
  player.SetPosition(player.position() + space.TransformDirection(normalizedMoveVector * (speedNow * dt)));

  Vector3 pos = player.position();
  bool arrived = false;
  switch (moveType) {
    case X_PLUS: arrived = pos.x > end.x; break;
    case X_MINUS: arrived = pos.x < end.x; break;
    case Z_PLUS: arrived = pos.z > end.z; break;
    case Z_MINUS: arrived = pos.z < end.z; break;
    default: break;
  }
  if (!arrived && normalizedMoveVector.x == 0 && normalizedMoveVector.z == 0) {
    // The axis test needs an x or z change; a move along y alone (or none at
    // all) ends once it stops getting closer, instead of running for ever.
    arrived = !(Vector3::Distance(pos, end) < d);
  }
  return arrived;
}

}  // namespace mk::SmoothWalk
