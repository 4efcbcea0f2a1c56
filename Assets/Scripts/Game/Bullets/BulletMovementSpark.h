#pragma once
// A spark: an enemy bullet that bends toward an added vector and speeds up as it flies, and
// slides along walls (a driven body with a circle collider). Made on demand by its gun, not
// pooled: once it has flown, returning it destroys it, and 1.5 s after it first stays in
// touch with a wall or other solid it is destroyed even if it has left it since.
#include "Engine/Physics/Collider.h"
#include "Game/Bullets/BulletMovement.h"

class BulletMovementSpark : public BulletMovement {
public:
    float m_fSpeedModOverTime = 0.0f;      // speed added per second
    eng::Vec2 m_vTrajectoryAddOverTime{};  // added to the trajectory per second
    eng::Ref<eng::CircleCollider> m_gcCircCollider;
    bool m_bCheckToDie = false;  // the slide timer runs
    float m_fDieSeconds = 0.0f;  // game time at which a sliding spark goes

    void SparkInitBullet(eng::Vec3 vTraj, eng::Vec3 vTrajMod, float fMovementSpeed, float fMovementSpeedMod,
                         bool bPlayAudio);
    void DeInitBullet() override;

    void OnCreate() override;
    void OnReuse() override;
    void OnFixedStep() override;
    void OnContactEnter(const eng::Contact& contact) override;
    void OnContactStay(const eng::Contact& contact) override;

    static void Describe(eng::Fields<BulletMovementSpark>& f);

private:
    /// Player and player bullets put a spark out; anything else starts its slide.
    bool TouchesPlayerSide(const eng::Contact& contact) const;
    void StartSlideTimer();
};
