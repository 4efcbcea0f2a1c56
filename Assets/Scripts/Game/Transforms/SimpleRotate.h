#pragma once
// Turns its object about z by a fixed angle every frame (m_fRotateSpeed / 60 degrees), so its
// spin follows the frame rate rather than the clock.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"

class SimpleRotate : public eng::Component {
public:
    float m_fRotateSpeed = 0.0f;

    void OnFrame() override;

    static void Describe(eng::Fields<SimpleRotate>& f) {
        f.Field("m_fRotateSpeed", &SimpleRotate::m_fRotateSpeed, eng::Range(-100000, 100000));
    }
};
