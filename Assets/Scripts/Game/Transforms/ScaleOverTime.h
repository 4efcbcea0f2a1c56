#pragma once
// Grows its object's x and y scale to m_fMaxScale over a duration of game time with an
// in-out easing, and stays at that scale.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Global/Core/Types.h"

class ScaleOverTime : public eng::Component {
public:
    float m_fMaxScale = 45.0f;
    float m_fScaleDuration = 3.0f;
    EEasingType m_iType = EEasingType::Quintic;
    eng::Vec3 m_vScaleStart{1, 1, 1};
    eng::Vec3 m_vScaleEnd{1, 1, 1};
    float m_fEventTime = 0.0f;

    void OnStart() override;
    void OnFrame() override;

    static void Describe(eng::Fields<ScaleOverTime>& f);
};
