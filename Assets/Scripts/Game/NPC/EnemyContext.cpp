#include "Game/NPC/EnemyContext.h"

#include "Engine/Data/ComponentLookup.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Game/Guns/WeaponsGameLink.h"
#include "Game/Transforms/MoverContext.h"
#include "Global/Core/Types.h"
#include "Global/GameContext.h"

namespace {

EnemyContext::Sources s_Sources;

GameContext& Game() { return GameContext::Get(); }

}  // namespace

void EnemyContext::SetSources(const Sources& sources) { s_Sources = sources; }
void EnemyContext::ResetSources() { s_Sources = {}; }

eng::GameObject* EnemyContext::PlayerObject() { return MoverContext::PlayerObject(); }
eng::Vec3 EnemyContext::PlayerPosition() { return MoverContext::PlayerPosition(); }
eng::Vec2 EnemyContext::PlayerTrajectory() { return MoverContext::PlayerTrajectory(); }

float EnemyContext::PlayerMovementSpeed() {
    if (s_Sources.playerMovementSpeed) return s_Sources.playerMovementSpeed();
    const IGamePlayer* player = dynamic_cast<IGamePlayer*>(MoverContext::PlayerState());
    return player ? player->GetPlayerMovementSpeed() : 0.0f;
}

bool EnemyContext::PlayerIsAlive() {
    if (s_Sources.playerIsAlive) return s_Sources.playerIsAlive();
    return WeaponsGameLink::PlayerIsAlive();
}

bool EnemyContext::PlayerStateSaysAlive() { return MoverContext::PlayerIsAlive(); }
bool EnemyContext::IsQuellan() { return MoverContext::IsQuellan(); }

bool EnemyContext::BoundsCheckPosition(eng::Vec2 vPos, float fFudge) {
    return WeaponsGameLink::BoundsCheckPosition(vPos, fFudge);
}

void EnemyContext::PlaySfxAt(eng::Vec3 vPos, EGameSFX iSFX) { MoverContext::PlaySfxAt(vPos, iSFX); }
void EnemyContext::AddCameraShake(float fAmount) { WeaponsGameLink::AddCameraShake(fAmount); }

void EnemyContext::AddRoomObjectToRoomController(eng::GameObject* go) {
    if (!go) return;
    if (s_Sources.addRoomObject) {
        s_Sources.addRoomObject(go);
        return;
    }
    if (IGameRules* rules = Game().rules) {
        rules->AddToWave(go);
        return;
    }
    ForEachRoomObject(go, [](IRoom_EnemyObject& ro) { ro.OnRoomEnter(); });
}

bool EnemyContext::CanAddRoomObject() {
    if (s_Sources.canAddRoomObject) return s_Sources.canAddRoomObject();
    const IGameRules* rules = Game().rules;
    return !rules || rules->WaveTakesMore();
}

eng::Component* EnemyContext::FindByTypeName(const eng::GameObject* go, std::string_view sType) {
    if (!go) return nullptr;
    const eng::ComponentType* type = eng::ComponentRegistry::Get().Find(sType);
    return type ? eng::FirstComponentOfType(*go, *type) : nullptr;
}

bool EnemyContext::CallOperation(eng::Component* c, std::string_view sOperation) {
    return c && eng::ComponentRegistry::Get().Call(c, sOperation);
}
