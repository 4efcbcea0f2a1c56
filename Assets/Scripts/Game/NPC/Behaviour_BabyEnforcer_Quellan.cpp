#include "Game/NPC/Behaviour_BabyEnforcer_Quellan.h"

#include "Game/NPC/EnemyContext.h"
#include "Game/Transforms/MoverContext.h"
#include "Global/Core/MathUtil.h"
#include "Global/Core/TimerManager.h"

ENG_REGISTER_COMPONENT(Behaviour_BabyEnforcer_Quellan)

namespace {
// Margin kept from the room's walls while charging.
constexpr float kRoomMargin = 0.08f;
}  // namespace

void Behaviour_BabyEnforcer_Quellan::Describe(eng::Fields<Behaviour_BabyEnforcer_Quellan>& f) {
    auto base = f.As<Behaviour_BabyEnforcer>();
    Behaviour_BabyEnforcer::Describe(base);
}

void Behaviour_BabyEnforcer_Quellan::OnStart() { m_vInitPosition = transform().Position(); }

void Behaviour_BabyEnforcer_Quellan::OnRoomEnter() {
    Behaviour_BabyEnforcer::OnRoomEnter();
    TakeParts();
    m_gcPlayerState = MoverContext::PlayerState();
    MoveEnemyTo(m_vInitPosition);
    DrawNextEventTime(1.0f, 2.0f);
}

void Behaviour_BabyEnforcer_Quellan::OnPlayerHasDied() { m_bBehaviourCanUpdate = false; }

void Behaviour_BabyEnforcer_Quellan::OnPlayerRespawn() {
    DrawNextEventTime(1.0f, 2.0f);
    m_bBehaviourCanUpdate = true;
    SetRendererEnabled(true);
}

void Behaviour_BabyEnforcer_Quellan::OnFixedStep() {
    if (!m_bThisComponentUpdatesMovement || TimerManager::IsPaused() || !EnemyContext::PlayerStateSaysAlive()) return;
    if (m_fNextEventTime < TimerManager::fGameTime()) BehaviourUpdate();
    MoveBodyTo(MathUtil::GetBoundsCheckedVector(NextAngryPosition(), kRoomMargin).xy());
}
