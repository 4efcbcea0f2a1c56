#pragma once
// A small missile that waits until its trigger starts it, then accelerates along a fixed
// direction (t to the fifth power over its first second, full speed after) and is removed once
// it leaves the room.
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Data/Template.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Global/Core/Types.h"
#include "Global/GameAudioManager.h"

class MissleMovement : public eng::Component {
public:
    // ---- set by the template -----------------------------------------------------------------
    EGameSFX m_iSpawnEffect = EGameSFX::_SFX_PLAYER_BULLET_WEAK;
    eng::Prefab m_goSpawnParticleEffect;
    float m_fMovementSpeed = Types::s_fVEL_SmallMissleMovementVelocity;
    eng::Vec2 m_vTrajectory{};     // normalised at launch
    bool m_bStartOnSpawn = false;  // a launcher's missile flies from its first activation

    // ---- state -------------------------------------------------------------------------------
    bool m_bIsMoving = false;
    eng::Ref<eng::Rigidbody> m_gcRgdBdy;
    eng::Ref<eng::BoxCollider> m_gcCollider;
    float m_fEventTime = 0.0f;  // game time of launch

    void StartMovement();
    void OnStart() override;
    void OnFixedStep() override;

    /// The displacement of one step t seconds after launch.
    static eng::Vec2 StepDisplacement(eng::Vec2 vTraj, float fSpeed, float t, float fGameDelta, float fFixedDelta);

    static void Describe(eng::Fields<MissleMovement>& f);
};
