/*
 * Moves the scenery of the goal scenes from the game clock. The fireworks work on a timer that
 * picks a new place and size, while the flyers, birds, planes and ships turn about a vertical axis
 * by an angle scaled with the frame time, so their speed does not depend on the frame rate.
 */
#include "ending/GoalDecorations.h"

#include <cmath>

#include "platform/engine/Random.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

namespace mk {

MK_REGISTER_TYPE(FireworksManager);
MK_REGISTER_TYPE(FlyerRotate);
MK_REGISTER_TYPE(Extra2GoalBirdMover);
MK_REGISTER_TYPE(PlaneMover);
MK_REGISTER_TYPE(ShipMover);

void FireworksManager::Start() {
  if (transform()->childCount() > 0) ps_ = transform()->GetChild(0)->gameObject()->GetComponent<ParticleSystem>();
  nextTime = Time::time() + INTERVAL;
}

void FireworksManager::Update() {
  if (Time::time() < nextTime) return;
  // Adding the interval to the old due time keeps the rhythm free of drift. After a stall, say due
  // at 10.0 but run at 11.0, 10.4 is already past, so the next is 11.4 and the missed bursts are
  // dropped.
  nextTime += INTERVAL;
  if (nextTime <= Time::time()) nextTime = Time::time() + INTERVAL;  // after a long frame
  int x = Random::Range(-800, 100);
  int y = Random::Range(150, 400);
  int z = Random::Range(300, 500);
  transform()->SetPosition({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
  if (!ps_) return;
  // Farther rockets (larger z, further left) burst larger so they read the same size.
  float base = static_cast<float>(z) / 5.0f - static_cast<float>(x) / 10.0f;
  // At z = 500, x = -800 the base is 100 + 80 = 180 and the size 220 to 420; at z = 300, x = 100
  // it is 60 - 10 = 50 and the size 90 to 290.
  ps_->startSize = Random::Range(base + 40.0f, base + 240.0f);
  if (burstCount > 0) ps_->Emit(burstCount);
}

// Centre and turning rate are fixed here, so moving rotCenterTr later changes nothing. The centre
// takes the flyer's own height, which makes the distance purely horizontal.
void FlyerRotate::Start() {
  Vector3 p = transform()->position();
  center_ = rotCenterTr ? rotCenterTr->position() : Vector3::zero();
  center_.y = p.y;
  float dist = (p - center_).magnitude();
  // A flyer sitting on its centre has nowhere to circle.
  angularSpeed_ = dist > 1e-4f ? rotSpeed / dist / Mathf::PI * 360.0f : 0.0f;
}

void FlyerRotate::Update() { transform()->RotateAround(center_, Vector3::up(), angularSpeed_ * Time::deltaTime()); }

void Extra2GoalBirdMover::Update() {
  // Read every frame, so the birds follow a centre that moves; without one they circle the world
  // origin.
  Vector3 c = rotCenter ? rotCenter->position() : Vector3::zero();
  transform()->RotateAround(c, Vector3::up(), flySpeed * Time::deltaTime());
}

void PlaneMover::Update() { transform()->RotateAround(Vector3::zero(), Vector3::up(), SPEED * Time::deltaTime()); }

void ShipMover::Update() { transform()->RotateAround(Vector3::zero(), Vector3::up(), SPEED * Time::deltaTime()); }

}  // namespace mk
