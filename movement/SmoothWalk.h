// The smooth walk the spot managers share: the speed rises towards the
// cruising speed, falls towards 1 m/s within the braking distance, and the
// walk ends once the player passes the destination along the move's main axis.
#pragma once

#include "platform/engine/Math.h"

namespace mk {

class Transform;

namespace SmoothWalk {

/// The move's main axis, numbered as the managers' MOVE_TYPE_* constants.
inline constexpr int X_PLUS = 0, X_MINUS = 1, Z_PLUS = 2, Z_MINUS = 3;

/// Which axis a move runs along; equal x and z changes count as a z move.
int MoveTypeOf(Vector3 moveVector);

struct Tuning {
  float moveSpeed;       ///< cruising speed, m/s
  float speedBreakDist;  ///< braking starts this close to the destination, m
  float speedBreakVal;   ///< braking, m/s per second, down to 1 m/s
  float speedAccelVal;   ///< acceleration, m/s per second
};

/// One frame of the walk: changes `speedNow`, moves `player` along
/// `normalizedMoveVector` (a direction in `space`) and says whether it has
/// arrived. The caller puts the player on the destination and ends the move.
bool Step(Transform& player, const Transform& space, Vector3 normalizedMoveVector, Vector3 moveEndPosition,
          int moveType, const Tuning& tuning, float& speedNow, float dt);

}  // namespace SmoothWalk
}  // namespace mk
