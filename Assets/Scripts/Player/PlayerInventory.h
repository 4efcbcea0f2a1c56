#pragma once
// What the player has collected: the 64-bit mask of held power-ups (bit 1 << n for power-up
// n), the six guns the mask chooses between, the option object, the pick-up templates a dying
// player scatters in game A, and the exit key.
//
// The six guns are separate templates instanced as children of the player's "Guns" object;
// the player template wires them here by path ({"ref": "Guns/Gun_ShotSingle"}).
#include <cstdint>
#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Data/Template.h"
#include "Player/EPowerUp.h"

class GunBase;

class PlayerInventory : public eng::Component {
public:
    uint64_t m_iInventoryItems = 0;
    eng::Ref<GunBase> m_gcWeapon_ShotSingle;
    eng::Ref<GunBase> m_gcWeapon_ShotDouble;
    eng::Ref<GunBase> m_gcWeapon_ShotTriple;
    eng::Ref<GunBase> m_gcWeapon_LaserSingle;
    eng::Ref<GunBase> m_gcWeapon_LaserDouble;
    eng::Ref<GunBase> m_gcWeapon_LaserTriple;
    eng::Ref<eng::GameObject> m_goOption;
    // Pick-up templates dropped on a death in game A, one per power-up.
    eng::Prefab m_gcPowerup_ShotDouble;
    eng::Prefab m_gcPowerup_ShotTriple;
    eng::Prefab m_gcPowerup_LaserSingle;
    eng::Prefab m_gcPowerup_LaserDouble;
    eng::Prefab m_gcPowerup_LaserTriple;
    eng::Prefab m_gcPowerup_Speed2;
    eng::Prefab m_gcPowerup_Speed1;
    eng::Prefab m_goPowerup_Option;
    float m_fSpawnRadius = 0.4f;  // drops land within this of the death point
    eng::Prefab m_goExitKeyPrefab;
    eng::Ref<eng::GameObject> m_goSpawnedExitKey;

    void SetInventoryItem(uint64_t iItem) { m_iInventoryItems |= iItem; }
    /// True when any bit of iItem is held.
    bool HasInventoryItem(uint64_t iItem) const { return (m_iInventoryItems & iItem) != 0; }
    void ClearInventoryItem(uint64_t iItem) { m_iInventoryItems &= ~iItem; }

    /// Empty mask, option off, all six guns stopped.
    void SetDefaults();
    /// Every power-up, option on (developer menu).
    void AddAll();
    /// The gun the mask selects: the best laser, else the best shot, else the single shot.
    GunBase* GetEquippedWeapon() const;
    /// 2 with speed 2, else 1 with speed 1, else 0.
    uint32_t GetSpeedMultiplier() const;
    eng::GameObject* GetPlayerOption() const { return m_goOption.Get(); }
    void SetOptionActive(bool bActive);
    /// Laser triple, option and speed 2 all held.
    bool IsFullPower() const;
    /// On a death: in game A all held power-ups but one are scattered as pick-ups around the
    /// ship; in both games the player then keeps nothing.
    void DropInventory();
    void SpawnExitKey();
    void DespawnExitKey();

    // The mask rules on their own (tests and the state's decisions).
    static uint32_t SpeedLevelFor(uint64_t iMask);
    static bool IsFullPowerMask(uint64_t iMask);
    /// Index 0..5 of the gun the mask selects: 0 single shot, 1 double, 2 triple, 3 laser
    /// single, 4 laser double, 5 laser triple.
    static int WeaponIndexFor(uint64_t iMask);
    /// The HUD's name of a gun index of WeaponIndexFor ("SHOT" .. "TRIPLE LASER").
    static std::string_view WeaponNameAt(int iIndex);
    std::string_view GetEquippedWeaponName() const { return WeaponNameAt(WeaponIndexFor(m_iInventoryItems)); }

    static void Describe(eng::Fields<PlayerInventory>& f);

private:
    GunBase* WeaponAt(int iIndex) const;
    void StopAllGuns();
};
