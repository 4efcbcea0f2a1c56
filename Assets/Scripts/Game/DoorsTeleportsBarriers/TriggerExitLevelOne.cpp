#include "Game/DoorsTeleportsBarriers/TriggerExitLevelOne.h"

#include "Engine/Core/GameObject.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/GameGlobals.h"
#include "Global/Core/TimerManager.h"
#include "Global/GameMode.h"
#include "Player/PlayerState.h"

ENG_REGISTER_COMPONENT(TriggerExitLevelOne)

void TriggerExitLevelOne::Describe(eng::Fields<TriggerExitLevelOne>& f) {
    f.Field("m_goSpawnEffect", &TriggerExitLevelOne::m_goSpawnEffect);
}

void TriggerExitLevelOne::OnTriggerEnter(const eng::Contact& contact) {
    if (contact.other && contact.other->CompareTag(Types::s_sTag_Player)) UseExit(*contact.other);
}

bool TriggerExitLevelOne::UseExit(eng::GameObject& player) {
    if (!GameGlobals::TestGameEvent(Types::s_iGE_Zentrak4)) return false;
    PlayerState* state = player.GetComponent<PlayerState>();
    GAssert::Assert(state != nullptr, "Unable to get the player state!");
    if (state) {
        state->m_bCanAdd = false;  // no scoring while it warps
        state->SetPlayerCanFire(false);
        state->SetPlayerCanMove(false);
        state->DespawnExitKey();
    }
    GAssert::Assert(m_goSpawnEffect.IsValid(), "TriggerExitLevelOne: no spawn effect set!");
    if (m_goSpawnEffect) {
        const eng::Vec3 p = player.transform().Position();
        eng::Instantiate(m_goSpawnEffect, eng::Vec3{p.x, p.y, p.z + s_fEffectDepth});
    }
    m_iTimerHandle = TimerManager::AddTimer(s_fWarpDelay, this, &TriggerExitLevelOne::BeginWarpToLevel2);
    return true;
}

void TriggerExitLevelOne::BeginWarpToLevel2() {
    m_iTimerHandle = 0;
    GameMode::WarpPlayerToLevel2();
}
