#include "Player/PlayerInventory.h"

#include <array>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/World.h"
#include "Game/Guns/GunBase.h"
#include "Global/Core/GAssert.h"
#include "Global/GameContext.h"
#include "Player/PlayerState.h"

ENG_REGISTER_COMPONENT(PlayerInventory)

uint32_t PlayerInventory::SpeedLevelFor(uint64_t iMask) {
    if (iMask & Types::s_iINV_Speed2) return 2;
    if (iMask & Types::s_iINV_Speed1) return 1;
    return 0;
}

bool PlayerInventory::IsFullPowerMask(uint64_t iMask) {
    constexpr uint64_t kFull = Types::s_iINV_Laser_Triple | Types::s_iINV_Option | Types::s_iINV_Speed2;
    return (iMask & kFull) == kFull;
}

int PlayerInventory::WeaponIndexFor(uint64_t iMask) {
    // Weapon bits never combine: the best one held wins.
    if (iMask & Types::s_iINV_Laser_Triple) return 5;
    if (iMask & Types::s_iINV_Laser_Double) return 4;
    if (iMask & Types::s_iINV_Laser_Single) return 3;
    if (iMask & Types::s_iINV_Shot_Triple) return 2;
    if (iMask & Types::s_iINV_Shot_Double) return 1;
    return 0;
}

std::string_view PlayerInventory::WeaponNameAt(int iIndex) {
    switch (iIndex) {
        case 1: return "DOUBLE SHOT";
        case 2: return "TRIPLE SHOT";
        case 3: return "LASER";
        case 4: return "DOUBLE LASER";
        case 5: return "TRIPLE LASER";
        default: return "SHOT";
    }
}

GunBase* PlayerInventory::WeaponAt(int iIndex) const {
    switch (iIndex) {
        case 1: return m_gcWeapon_ShotDouble.Get();
        case 2: return m_gcWeapon_ShotTriple.Get();
        case 3: return m_gcWeapon_LaserSingle.Get();
        case 4: return m_gcWeapon_LaserDouble.Get();
        case 5: return m_gcWeapon_LaserTriple.Get();
        default: return m_gcWeapon_ShotSingle.Get();
    }
}

GunBase* PlayerInventory::GetEquippedWeapon() const { return WeaponAt(WeaponIndexFor(m_iInventoryItems)); }
uint32_t PlayerInventory::GetSpeedMultiplier() const { return SpeedLevelFor(m_iInventoryItems); }
bool PlayerInventory::IsFullPower() const { return IsFullPowerMask(m_iInventoryItems); }

void PlayerInventory::SetOptionActive(bool bActive) {
    if (eng::GameObject* option = m_goOption.Get()) option->SetActive(bActive);
}

void PlayerInventory::StopAllGuns() {
    for (int i = 0; i < 6; ++i)
        if (GunBase* gun = WeaponAt(i)) gun->SetCanFire(false, -1.0f, true);
}

void PlayerInventory::SetDefaults() {
    m_iInventoryItems = 0;
    SetOptionActive(false);
    StopAllGuns();
}

void PlayerInventory::AddAll() {
    m_iInventoryItems = Types::s_iINV_ALL;
    SetOptionActive(true);
}

void PlayerInventory::DropInventory() {
    const bool bQuellan = GameContext::Get().IsQuellan();
    const PlayerState* ps = GetComponent<PlayerState>();
    if (bQuellan && (!ps || ps->m_bCanDrop)) {
        // Held power-ups in listing order; the last one listed always drops.
        const std::array<std::pair<uint64_t, const eng::Prefab*>, 8> kListing = {{
            {Types::s_iINV_Laser_Triple, &m_gcPowerup_LaserTriple},
            {Types::s_iINV_Laser_Double, &m_gcPowerup_LaserDouble},
            {Types::s_iINV_Laser_Single, &m_gcPowerup_LaserSingle},
            {Types::s_iINV_Shot_Triple, &m_gcPowerup_ShotTriple},
            {Types::s_iINV_Shot_Double, &m_gcPowerup_ShotDouble},
            {Types::s_iINV_Speed2, &m_gcPowerup_Speed2},
            {Types::s_iINV_Speed1, &m_gcPowerup_Speed1},
            {Types::s_iINV_Option, &m_goPowerup_Option},
        }};
        std::array<const eng::Prefab*, 8> held{};
        int iCount = 0;
        for (const auto& [bit, prefab] : kListing)
            if (HasInventoryItem(bit)) held[static_cast<size_t>(iCount++)] = prefab;
        const eng::Vec3 vAt = transform().Position();
        auto drop = [&](const eng::Prefab* prefab) {
            if (!prefab || !prefab->IsValid()) return;
            const eng::Vec2 vOffset = eng::Random::Global().InsideUnitCircle() * m_fSpawnRadius;
            eng::Instantiate(*prefab, eng::Vec3{vAt.x + vOffset.x, vAt.y + vOffset.y, 0.0f});
        };
        if (iCount == 1) {
            drop(held[0]);
        } else if (iCount >= 2) {
            // Never swaps an entry with itself, so the last entry always moves and drops.
            for (int i = iCount - 1; i >= 1; --i)
                std::swap(held[static_cast<size_t>(i)], held[static_cast<size_t>(eng::Random::Global().Range(0, i))]);
            for (int i = 0; i < iCount - 1; ++i) drop(held[static_cast<size_t>(i)]);
        }
    }
    SetDefaults();
}

void PlayerInventory::SpawnExitKey() {
    GAssert::Assert(m_goExitKeyPrefab.IsValid(), "PlayerInventory: exit key template not set");
    if (m_goSpawnedExitKey || !m_goExitKeyPrefab.IsValid()) return;
    m_goSpawnedExitKey = eng::Instantiate(m_goExitKeyPrefab, transform().Position());
    GameContext::Get().AchievementUnlocked(EAchievementIdentifier::_GotTheKey);
}

void PlayerInventory::DespawnExitKey() {
    if (eng::GameObject* key = m_goSpawnedExitKey.Get()) eng::World::Current().Destroy(key);
    m_goSpawnedExitKey.Reset();
}

void PlayerInventory::Describe(eng::Fields<PlayerInventory>& f) {
    f.Field("m_iInventoryItems", &PlayerInventory::m_iInventoryItems);
    f.Field("m_gcWeapon_ShotSingle", &PlayerInventory::m_gcWeapon_ShotSingle);
    f.Field("m_gcWeapon_ShotDouble", &PlayerInventory::m_gcWeapon_ShotDouble);
    f.Field("m_gcWeapon_ShotTriple", &PlayerInventory::m_gcWeapon_ShotTriple);
    f.Field("m_gcWeapon_LaserSingle", &PlayerInventory::m_gcWeapon_LaserSingle);
    f.Field("m_gcWeapon_LaserDouble", &PlayerInventory::m_gcWeapon_LaserDouble);
    f.Field("m_gcWeapon_LaserTriple", &PlayerInventory::m_gcWeapon_LaserTriple);
    f.Field("m_goOption", &PlayerInventory::m_goOption);
    f.Field("m_gcPowerup_ShotDouble", &PlayerInventory::m_gcPowerup_ShotDouble);
    f.Field("m_gcPowerup_ShotTriple", &PlayerInventory::m_gcPowerup_ShotTriple);
    f.Field("m_gcPowerup_LaserSingle", &PlayerInventory::m_gcPowerup_LaserSingle);
    f.Field("m_gcPowerup_LaserDouble", &PlayerInventory::m_gcPowerup_LaserDouble);
    f.Field("m_gcPowerup_LaserTriple", &PlayerInventory::m_gcPowerup_LaserTriple);
    f.Field("m_gcPowerup_Speed2", &PlayerInventory::m_gcPowerup_Speed2);
    f.Field("m_gcPowerup_Speed1", &PlayerInventory::m_gcPowerup_Speed1);
    f.Field("m_goPowerup_Option", &PlayerInventory::m_goPowerup_Option);
    f.Field("m_fSpawnRadius", &PlayerInventory::m_fSpawnRadius, eng::Range(-1000, 1000));
    f.Field("m_goExitKeyPrefab", &PlayerInventory::m_goExitKeyPrefab);
}
