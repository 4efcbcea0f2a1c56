#pragma once
// A wanderer: heads for a random point near itself, turning back into the room when the
// point falls outside it, and re-aims every 1.5 to 7 s of game time or as soon as it bumps
// into something (except a player bullet, which leaves it on its heading).
#include <cstdint>

#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Physics/Rigidbody.h"

class MoveTowardRandomPointInRoom : public eng::Component {
public:
    float m_fMovementSpeed = 0.15f;
    float m_fRandomPointDistance = 1.0f;
    eng::Vec3 m_vTraj{};
    eng::Ref<eng::Rigidbody> m_gcRgdBdy;
    uint64_t m_iTimerHandle = 0;
    bool m_bIsActive = false;

    void OnStart() override;
    /// Back from its template's pool: the state a new copy starts with.
    void OnReuse() override {
        m_vTraj = {};
        m_iTimerHandle = 0;
        m_bIsActive = false;
    }
    void OnFixedStep() override;
    void OnDisable() override;
    void OnContactEnter(const eng::Contact& contact) override;

    /// Re-aims (only while active) and schedules the next re-aim.
    void GetRandomPoint();
    void SetIsUpdating(bool bState) { m_bIsActive = bState; }

    /// The aim point for a raw random target: a target beyond the room's full bounds is
    /// folded back across the room's origin, one axis check after the other.
    static eng::Vec3 FoldTargetIntoRoom(eng::Vec3 target, eng::Vec2 roomOrigin);

    static void Describe(eng::Fields<MoveTowardRandomPointInRoom>& f);

protected:
    void FindBody(const char* sSource);
    void CancelTimer();
    /// The position this step moves to; the room member keeps it inside the room.
    virtual eng::Vec2 NextPosition(eng::Vec2 step);
    virtual bool MayMove() const;
};
