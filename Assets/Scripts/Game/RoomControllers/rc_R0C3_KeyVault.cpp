#include "Game/RoomControllers/rc_R0C3_KeyVault.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/GameGlobals.h"

ENG_REGISTER_COMPONENT(rc_R0C3_KeyVault)

void rc_R0C3_KeyVault::Describe(eng::Fields<rc_R0C3_KeyVault>& f) {
    auto base = f.As<RoomControllerBase>();
    RoomControllerBase::Describe(base);
    f.Field("m_goKeyPrefab", &rc_R0C3_KeyVault::m_goKeyPrefab);
    f.Field("m_vKeyPosition", &rc_R0C3_KeyVault::m_vKeyPosition, eng::Range(-10000, 10000));
}

void rc_R0C3_KeyVault::OnRoomEnter() {
    RoomControllerBase::OnRoomEnter();
    GAssert::Assert(m_goKeyPrefab.IsValid(), "KeyVault: no key template set!");
    if (GameGlobals::TestGameEvent(Types::s_iGE_ExitKey) || m_goKey || !m_goKeyPrefab) return;
    const eng::Vec3 p = transform().Position();
    m_goKey = eng::Instantiate(m_goKeyPrefab, eng::Vec3{p.x + m_vKeyPosition.x, p.y + m_vKeyPosition.y, p.z});
}

void rc_R0C3_KeyVault::OnRoomExit() {
    RoomControllerBase::OnRoomExit();
    eng::GameObject* key = m_goKey.Get();
    if (key && !key->IsDestroying() && eng::World::HasCurrent()) eng::World::Current().Destroy(key);
    m_goKey.Reset();
}
