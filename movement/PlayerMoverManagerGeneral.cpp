#include "movement/PlayerMoverManagerGeneral.h"

#include <cmath>

#include "core/GeneralParam.h"
#include "core/Util.h"
#include "core/UtilForExtra3.h"
#include "movement/PlayerMoverGeneral.h"
#include "movement/SmoothWalk.h"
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
  moveType = SmoothWalk::MoveTypeOf(mv);  // equal x and z counts as a move along z
  OnStartMovingProcess();
}

void PlayerMoverManagerGeneral::ShunkanIdouStep() {
  StepShunkanIdou(matQuadBlackForShunkanIdou, state, Time::deltaTime(), player.get(), moveEndPosition,
                  soundMng.get(), [this] { FinishMove(); });
}

void PlayerMoverManagerGeneral::NamerakaIdouStep() {
  static_assert(MOVE_TYPE_X_PLUS == SmoothWalk::X_PLUS && MOVE_TYPE_X_MINUS == SmoothWalk::X_MINUS &&
                MOVE_TYPE_Z_PLUS == SmoothWalk::Z_PLUS && MOVE_TYPE_Z_MINUS == SmoothWalk::Z_MINUS);
  Transform* p = player.get();
  if (!p) {
    // Nothing to carry: end the move rather than leave the spots hidden for good.
    if (SoundManagerGeneral* s = soundMng.get()) s->ashiotoSeRepeat.isRepeating = false;
    FinishMove();
    return;
  }
  bool arrived = SmoothWalk::Step(*p, *transform(), normalizedMoveVector, moveEndPosition, moveType,
                                  {moveSpeed, speedBreakDist, speedBreakVal, speedAccelVal}, moveSpeedChanged,
                                  Time::deltaTime());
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
