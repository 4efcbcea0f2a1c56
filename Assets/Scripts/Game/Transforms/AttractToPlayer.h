#pragma once
// Pulls a pick-up in once the ship comes near: nothing at the edge of the attraction circle,
// full speed at the ship (a quintic ease-in of the closeness). Stops for good when a room
// transition begins, so a half-pulled pick-up stays in the room it was dropped in.
//
// The pick-up compares GetDistanceFromPlayer with its pick-up distance each frame. Until the
// distance has been measured it reads as far away, and the measurement runs early in the
// frame, so a pick-up is never collected on a distance nobody measured.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"

class AttractToPlayer : public eng::Component {
public:
    float m_fAtttractionDistance = 0.2f;
    float m_fMaxSpeed = 1.0f;
    eng::Ref<eng::GameObject> m_goPlayer;
    eng::Vec3 m_vTrajectory{};
    float m_fDistanceFromPlayer = 0.0f;
    bool m_bCanUpdate = true;

    /// Before the pick-up components that read the distance.
    int ExecutionOrder() const override { return -10; }
    void OnStart() override;
    /// Back from its template's pool: as a new copy, not yet listening (OnStart listens again).
    void OnReuse() override;
    void OnFrame() override;
    void OnDestroy() override;

    float GetDistanceFromPlayer() const;
    bool HasMeasuredDistance() const { return m_bMeasured; }
    void StopUpdate() { m_bCanUpdate = false; }

    static void Describe(eng::Fields<AttractToPlayer>& f);

private:
    void Measure();
    bool m_bMeasured = false;
    bool m_bListening = false;
};
