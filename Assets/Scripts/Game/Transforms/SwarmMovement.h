#pragma once
// One agent of a swarm. Each physics step it steers by three flocking rules over the agents of
// its hive: keep apart from close neighbours, line up with them, close in on their centre (the
// hive's position always counts as part of that centre). Its heading turns smoothly toward the
// wanted one and its speed wanders with Perlin noise, so the cloud moves as one living thing
// rather than jittering. The heading is a rotation applied to the forward axis (0, 0, 1); the
// body moves in x and y only.
#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Core/Math.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Physics/Rigidbody.h"

class SwarmController;

class SwarmMovement : public eng::Component {
public:
    /// The agents move by this much of their speed each physics step.
    static constexpr float s_fStepDelta = 0.016666668f;
    static constexpr float s_fAlignmentWeight = 0.3f;

    eng::Ref<SwarmController> m_gcSwarmController;
    eng::Quat m_qTrajectory{};
    float m_fPerlinSeed = 0.0f;
    eng::Ref<eng::Rigidbody> m_gcRgdBdy;

    /// Push away from another agent: strongest close by, nothing at the neighbour radius.
    eng::Vec3 GetSeparationVector(const eng::GameObject& other) const;
    /// The agent's heading applied to the forward axis.
    eng::Vec3 Heading() const { return m_qTrajectory.Rotate({0.0f, 0.0f, 1.0f}); }
    /// The speed this step: base speed x 2 x noise in about 0..1.
    float CurrentSpeed(float fGameTime) const;
    /// One step of steering; returns the wanted move in world units (also applied to the body).
    eng::Vec3 Steer(float fDeltaSeconds);

    void OnStart() override;
    void OnFixedStep() override;

    static void Describe(eng::Fields<SwarmMovement>&) {}

    // Small rotation and noise helpers of the flock, public for tests.
    static float PerlinNoise(float x, float y);
    static eng::Quat Slerp(eng::Quat a, eng::Quat b, float t);
    /// The shortest rotation that turns (0, 0, 1) onto the unit vector vDir.
    static eng::Quat RotationFromForward(eng::Vec3 vDir);
    /// A rotation drawn uniformly from all rotations, from three uniform numbers in 0..1.
    static eng::Quat UniformRotation(float u1, float u2, float u3);

private:
    bool m_bStarted = false;
    void EnsureStarted();
};
