#include "Game/NPC/EnemyContext.h"

#include <concepts>

#include "Engine/Data/ComponentLookup.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Game/Guns/WeaponsGameLink.h"
#include "Game/Transforms/MoverContext.h"
#include "Global/Core/Types.h"

#include "Player/PlayerState.h"
#include "Global/GameMode_Brakkus.h"

namespace {

EnemyContext::Sources s_Sources;

// Only when the wave's game mode offers the registration and a wave controller is running;
// otherwise the fallbacks below.
template <class GM>
bool ModeHasWave() {
    if constexpr (requires { GM::GetController() != nullptr; }) return GM::GetController() != nullptr;
    else return false;
}

template <class GM>
bool ModeAddRoomObject(eng::GameObject* go) {
    if constexpr (requires { GM::AddRoomObjectToRoomController(go); }) {
        if (!ModeHasWave<GM>()) return false;
        GM::AddRoomObjectToRoomController(go);
        return true;
    } else {
        return false;
    }
}

template <class GM>
bool ModeCanAddRoomObject() {
    if constexpr (requires { { GM::CanSpawnRoomObject() } -> std::convertible_to<bool>; })
        return !ModeHasWave<GM>() || GM::CanSpawnRoomObject();
    else
        return true;
}

template <class PS>
float StateSpeed(PS* ps) {
    if constexpr (requires { { ps->GetPlayerMovementSpeed() } -> std::convertible_to<float>; })
        return ps ? ps->GetPlayerMovementSpeed() : 0.0f;
    else
        return 0.0f;
}

}  // namespace

void EnemyContext::SetSources(const Sources& sources) { s_Sources = sources; }
void EnemyContext::ResetSources() { s_Sources = {}; }

eng::GameObject* EnemyContext::PlayerObject() { return MoverContext::PlayerObject(); }
eng::Vec3 EnemyContext::PlayerPosition() { return MoverContext::PlayerPosition(); }
eng::Vec2 EnemyContext::PlayerTrajectory() { return MoverContext::PlayerTrajectory(); }

float EnemyContext::PlayerMovementSpeed() {
    if (s_Sources.playerMovementSpeed) return s_Sources.playerMovementSpeed();
    return StateSpeed(dynamic_cast<PlayerState*>(MoverContext::PlayerState()));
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
    if (ModeAddRoomObject<GameMode_Brakkus>(go)) return;
    ForEachRoomObject(go, [](IRoom_EnemyObject& ro) { ro.OnRoomEnter(); });
}

bool EnemyContext::CanAddRoomObject() {
    if (s_Sources.canAddRoomObject) return s_Sources.canAddRoomObject();
    return ModeCanAddRoomObject<GameMode_Brakkus>();
}

eng::Component* EnemyContext::FindByTypeName(const eng::GameObject* go, std::string_view sType) {
    if (!go) return nullptr;
    const eng::ComponentType* type = eng::ComponentRegistry::Get().Find(sType);
    return type ? eng::FirstComponentOfType(*go, *type) : nullptr;
}

bool EnemyContext::CallOperation(eng::Component* c, std::string_view sOperation) {
    return c && eng::ComponentRegistry::Get().Call(c, sOperation);
}
