#pragma once
// A gun emplacement that turns its barrel toward the player within an arc above itself (or
// below, when it hangs from a ceiling) and fires along its aim every firing pause. Its gun
// body is a separate destructible object; once that is destroyed the emplacement shuts down
// for good and removes its barrel.
#include "Engine/Core/Entity.h"
#include "Game/Guns/GunBase.h"

class TrackingEmplacement : public GunBase {
public:
    // ---- set by the template -----------------------------------------------------------------
    eng::Ref<eng::GameObject> m_goGun;         // the destructible gun body
    eng::Ref<eng::GameObject> m_goGunTurret;   // the barrel sprite moved round the pivot
    float m_fTrackingRotationDegrees = 80.0f;  // half-width of the arc
    float m_fTurrentVertOffset = -0.03f;       // pivot below the emplacement's origin
    float m_fTurrentDistance = 0.1f;           // barrel distance from the pivot
    bool m_bInverted = false;                  // hangs from a ceiling, tracks below itself
    bool m_bRandomiseInit = true;              // randomise the first-shot delay

    // ---- state -------------------------------------------------------------------------------
    eng::Ref<eng::GameObject> m_goPlayerObject;
    eng::Vec3 m_vTurrentPositionOffset{};  // the pivot in world coordinates
    float m_fAimDegrees = 90.0f;           // the last aim, kept while the player is out of the arc

    void OnRoomEnter() override;
    void OnRoomExit() override;
    void OnPlayerHasDied() override;
    void OnPlayerRespawn() override;

    void OnFrame() override;

    /// The aim for a player seen at fAngle degrees from the pivot: unchanged (fLastAim) while
    /// the player is on the far side of the emplacement, else clamped into the arc.
    static float AimFor(float fAngle, float fLastAim, bool bInverted, float fHalfArc);

    static void Describe(eng::Fields<TrackingEmplacement>& f);

private:
    float FirstShotDelay() const;
    void ShutDown();
    float m_fFirstShotDelay = 1.0f;
};
