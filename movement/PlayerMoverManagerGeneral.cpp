#include "movement/PlayerMoverManagerGeneral.h"

#include <cmath>

#include "core/GeneralParam.h"
#include "core/Util.h"
#include "core/UtilForExtra3.h"
#include "movement/PlayerMoverGeneral.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "sound/SoundManagerGeneral.h"

namespace mk {

MK_REGISTER_TYPE(PlayerMoverManagerGeneral);

PlayerMoverManagerGeneral* PlayerMoverManagerGeneral::GetMoverManagerGeneral() {
  GameObject* go = GameObject::FindWithTag(Util::MOVER_MANAGER_TAG_NAME);
  return go ? go->GetComponent<PlayerMoverManagerGeneral>() : nullptr;
}

void PlayerMoverManagerGeneral::Start() {
  // Only spots active now are managed: a spot the scene left inactive is never shown.
  movers.clear();
  for (PlayerMoverGeneral* m : GetComponentsInChildren<PlayerMoverGeneral>(false)) movers.emplace_back(m);
  player = UtilForExtra3::GetPlayer();
  if (!soundMng) soundMng = SoundManagerGeneral::GetSoundManagerGeneral();
  SetActiveMoverByPosition();
  matQuadBlackForShunkanIdou.TakeMaterial(quadBlackForShunkanIdou.get());
}

void PlayerMoverManagerGeneral::Update() {
  if (!initFlg) {
    initFlg = true;
    InitProcess();
  }
  if (!isMoving) return;
  // A move keeps the mode it started in (a teleport runs its phases, a walk
  // has none), so a mode switched mid-move can neither strand nor dim it.
  if (state != ST::WAIT)
    ShunkanIdouStep();
  else
    NamerakaIdouStep();
}

void PlayerMoverManagerGeneral::SetActiveMoverByPosition() {
  Transform* p = player.get();
  for (auto& ref : movers) {
    PlayerMoverGeneral* m = ref.get();
    if (!m) continue;
    // Exact: every move ends by setting the player's position to the destination.
    bool show = p && p->position() == m->startPosition && m->dispFlg;
    m->gameObject()->SetActive(show);
  }
}

void PlayerMoverManagerGeneral::SetActiveFalseMover() {
  for (auto& ref : movers)
    if (PlayerMoverGeneral* m = ref.get()) m->gameObject()->SetActive(false);
}

void PlayerMoverManagerGeneral::StartMoving(Vector3 mv, Vector3 endPos, PlayerMoverGeneral* mover) {
  SetActiveFalseMover();
  moveVector = mv;
  normalizedMoveVector = mv.normalized();
  moveEndPosition = endPos;
  moverNowUsing = mover;
  isMoving = true;
  moveSpeedChanged = MOVE_SPEED_START;
  if (GeneralParam::isShunkanIdouMode) {
    state = ST::BEFORE_MOVING;
  } else if (SoundManagerGeneral* s = soundMng.get()) {
    s->ashiotoSeRepeat.StartSeRepeating();
  }
  if (mv.x == 0 && mv.z == 0)
    Debug::LogWarning("PlayerMoverManagerGeneral: a spot's move has no x or z change (check its start and end)");
  if (Collider* h = gazeHider.get()) h->SetEnabled(true);
  // Equal x and z counts as a move along z.
  if (std::fabs(mv.x) > std::fabs(mv.z))
    moveType = mv.x > 0 ? MOVE_TYPE_X_PLUS : MOVE_TYPE_X_MINUS;
  else
    moveType = mv.z > 0 ? MOVE_TYPE_Z_PLUS : MOVE_TYPE_Z_MINUS;
  OnStartMovingProcess();
}

void PlayerMoverManagerGeneral::ShunkanIdouStep() {
  switch (matQuadBlackForShunkanIdou.Step(state, Time::deltaTime())) {
    case ShunkanIdouEvent::Jump:
      if (Transform* p = player.get()) p->SetPosition(moveEndPosition);
      if (SoundManagerGeneral* s = soundMng.get()) s->SeShunkanIdou();
      break;
    case ShunkanIdouEvent::Finished:
      FinishMove();
      break;
    case ShunkanIdouEvent::None:
      break;
  }
}

void PlayerMoverManagerGeneral::NamerakaIdouStep() {
  Transform* p = player.get();
  if (!p) {
    // Nothing to carry: end the move rather than leave the spots hidden for good.
    if (SoundManagerGeneral* s = soundMng.get()) s->ashiotoSeRepeat.isRepeating = false;
    FinishMove();
    return;
  }
  float dt = Time::deltaTime();
  float d = Vector3::Distance(p->position(), moveEndPosition);
  if (d < speedBreakDist) {
    if (moveSpeedChanged > 1.0f) moveSpeedChanged = std::fmax(1.0f, moveSpeedChanged - dt * speedBreakVal);
  } else if (moveSpeedChanged < moveSpeed) {
    moveSpeedChanged = std::fmin(moveSpeed, moveSpeedChanged + dt * speedAccelVal);
  }
  p->SetPosition(p->position() + transform()->TransformDirection(normalizedMoveVector * (moveSpeedChanged * dt)));

  Vector3 pos = p->position();
  bool arrived = false;
  switch (moveType) {
    case MOVE_TYPE_X_PLUS: arrived = pos.x > moveEndPosition.x; break;
    case MOVE_TYPE_X_MINUS: arrived = pos.x < moveEndPosition.x; break;
    case MOVE_TYPE_Z_PLUS: arrived = pos.z > moveEndPosition.z; break;
    case MOVE_TYPE_Z_MINUS: arrived = pos.z < moveEndPosition.z; break;
    default: break;
  }
  if (!arrived && normalizedMoveVector.x == 0 && normalizedMoveVector.z == 0) {
    // The axis test needs an x or z change; a move along y alone (or none at
    // all) ends once it stops getting closer, instead of running for ever.
    arrived = !(Vector3::Distance(pos, moveEndPosition) < d);
  }
  if (!arrived) return;
  p->SetPosition(moveEndPosition);
  if (SoundManagerGeneral* s = soundMng.get()) s->ashiotoSeRepeat.isRepeating = false;
  FinishMove();
}

// The common end of both kinds of move; the player already stands on the destination.
void PlayerMoverManagerGeneral::FinishMove() {
  isMoving = false;
  SetActiveMoverByPosition();
  if (Collider* h = gazeHider.get()) h->SetEnabled(false);
  if (PlayerMoverGeneral* m = moverNowUsing.get()) m->ProcessAfterStop();
  AfterFinishingMovingProcess();
}

}  // namespace mk
