#pragma once
// Circles its parent at a fixed radius (a ship's option pod). The turn direction follows the
// ship's horizontal movement: moving right turns it one way, left the other, and standing
// still keeps the last direction.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"

class OrbitTransform : public eng::Component {
public:
    float m_fDistanceFromTransform = 0.48f;
    float m_fOrbitSpeed = 10.0f;  // radians per second
    float m_fZLayer = -0.75f;
    float m_fAngle = 0.0f;
    float m_fAngleMod = 10.0f;

    void OnStart() override { m_fAngleMod = m_fOrbitSpeed; }
    void OnFrame() override;

    static void Describe(eng::Fields<OrbitTransform>& f);
};
