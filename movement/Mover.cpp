/*
 * Moves the camera along z between three areas, walking or by teleport. Entering a marker picks
 * the move type and starts the gaze; when the gaze has lasted long enough, OnGazedLong hides the
 * markers and begins the move. MyUpdateProcess advances it, and Arrive ends it and shows the
 * markers that fit the area reached. moveType is shared by all these steps and has to stay
 * unchanged until Arrive.
 */
#include "movement/Mover.h"

#include "core/GeneralParam.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "sound/SoundManager2nd.h"

namespace mk {

MK_REGISTER_TYPE(Mover);

namespace {
void SetActiveIfSet(const Ref<GameObject>& go, bool active) {
  if (GameObject* g = go.get()) g->SetActive(active);
}
}  // namespace

void Mover::WireMarker(GameObject* marker, void (Mover::*setMoveType)()) {
  if (!marker) return;
  auto* et = marker->GetComponent<EventTrigger>();
  if (!et) et = marker->AddComponent<EventTrigger>();
  // The callbacks hold a Ref, not a bare this, so they can test whether the Mover still exists
  // when the marker fires.
  Ref<Mover> self(this);
  et->AddEntry(EventTriggerType::PointerEnter, [self, setMoveType](BaseEventData*) {
    if (!self) return;
    (self.get()->*setMoveType)();
    self->startGazing();
  });
  et->AddEntry(EventTriggerType::PointerExit, [self](BaseEventData*) {
    if (self) self->stopGazing();
  });
}

void Mover::MyStartProcess() {
  if (!soundManager)
    if (GameObject* go = GameObject::FindWithTag("SoundManager")) soundManager = go->GetComponent<SoundManager2nd>();
  matQuadBlackForShunkanIdou.TakeMaterial(quadBlackForShunkanIdou.get());
}

void Mover::OnGazedLong() {
  isMoving = true;
  // With all markers hidden, no second move can be chosen from them before Arrive.
  for (auto* g : {&mover1to2, &mover2to1, &mover1to3, &mover3to1, &spot12, &spot13}) SetActiveIfSet(*g, false);
  gazeStartTime = GAZE_DEFAULT_TIME;
  if (GeneralParam::isShunkanIdouMode)
    state = ST::BEFORE_MOVING;
  else if (SoundManager2nd* s = soundManager.get())
    s->SeAshioto();
}

float Mover::TargetZ() const {
  switch (moveType) {
    case MOVE_TYPE_12: return AREA2_Z;
    case MOVE_TYPE_21: return AREA1_Z;
    case MOVE_TYPE_13: return AREA3_Z;
    // Covers the way back from area 3, which ends in area 1 like MOVE_TYPE_21.
    default: return AREA1_Z;
  }
}

void Mover::SetCamZ(float z) {
  if (Transform* c = cam.get()) {
    // Changes z alone, so the camera keeps its height and sideways position.
    Vector3 p = c->position();
    p.z = z;
    c->SetPosition(p);
  }
}

void Mover::MyUpdateProcess() {
  if (!isMoving) return;
  // A move keeps the mode it started in (a teleport runs its phases, a walk
  // has none), so a mode switched mid-move can neither strand nor dim it.
  if (state != ST::WAIT) {
    // Arrive leaves state alone, so Step has to bring it back to WAIT by the time it reports
    // Finished; otherwise the next walk would be handled as a teleport.
    switch (matQuadBlackForShunkanIdou.Step(state, Time::deltaTime())) {
      case ShunkanIdouEvent::Jump:
        SetCamZ(TargetZ());
        if (SoundManager2nd* s = soundManager.get()) s->SeShunkanIdou();
        break;
      case ShunkanIdouEvent::Finished:
        Arrive();
        break;
      case ShunkanIdouEvent::None:
        break;
    }
    return;
  }
  Transform* c = cam.get();
  // Without a camera the move ends at once, so isMoving does not stay set with the markers hidden.
  if (!c) {
    Arrive();
    return;
  }
  // Walks to area 2 and back from area 3 go towards +z, the others towards -z. This needs AREA3_Z
  // < AREA1_Z < AREA2_Z; with another order a walk would count as past its target on its first
  // frame.
  bool forward = moveType == MOVE_TYPE_12 || moveType == MOVE_TYPE_31;
  float z = c->position().z + (forward ? WALK_SPEED : -WALK_SPEED) * Time::deltaTime();
  float target = TargetZ();
  // A step beyond the target is pulled back onto it: with a target of 5, a forward step to 5.02
  // ends at 5. A step landing exactly on it arrives one frame later.
  if (forward ? z > target : z < target) {
    SetCamZ(target);
    Arrive();
    return;
  }
  SetCamZ(z);
}

void Mover::Arrive() {
  isMoving = false;
  switch (moveType) {
    case MOVE_TYPE_12:
      SetActiveIfSet(spot12, true);
      SetActiveIfSet(mover2to1, true);
      break;
    case MOVE_TYPE_13:
      SetActiveIfSet(spot13, true);
      SetActiveIfSet(mover3to1, true);
      break;
    default:  // back in area 1
      SetActiveIfSet(spot12, true);
      SetActiveIfSet(mover1to2, true);
      // The way to area 3 is offered from area 1 only once shatterOpenFlg is set.
      if (shatterOpenFlg) {
        SetActiveIfSet(spot13, true);
        SetActiveIfSet(mover1to3, true);
      }
      break;
  }
}

}  // namespace mk
