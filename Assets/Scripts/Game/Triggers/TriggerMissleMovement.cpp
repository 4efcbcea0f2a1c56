#include "Game/Triggers/TriggerMissleMovement.h"

#include "Game/Misc/MissleMovement.h"
#include "Game/NPC/EnemyContext.h"
#include "Global/Core/GAssert.h"

ENG_REGISTER_COMPONENT(TriggerMissleMovement)

void TriggerMissleMovement::Describe(eng::Fields<TriggerMissleMovement>& f) {
    auto base = f.As<TriggerInRangeOfPlayer>();
    TriggerInRangeOfPlayer::Describe(base);
}

void TriggerMissleMovement::OnFrame() {
    if (!RangeTest()) return;
    MissleMovement* missile = GetComponent<MissleMovement>();
    GAssert::Assert(missile != nullptr, "Unable to get missile movement component!");
    if (missile) missile->StartMovement();
    EnemyContext::CallOperation(EnemyContext::FindByTypeName(gameObject(), "Anim_PingPong"), "StartAnimation");
    ShowActiveMaterial();
    SetEnabled(false);
}
