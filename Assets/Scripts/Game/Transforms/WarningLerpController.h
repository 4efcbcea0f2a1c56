#pragma once
// A warning banner that slides through the room: it waits off-room, slides in, holds, slides
// out the other way and is removed 1.2975 s after it was made, wherever it then is. Its two
// LerpToPositionOverDuration components (set in the scene) carry the slides' durations.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Game/Transforms/LerpToPositionOverDuration.h"

class WarningLerpController : public eng::Component {
public:
    static constexpr float s_fInDelay = 0.2975f;
    static constexpr float s_fOutDelay = 1.0475f;
    static constexpr float s_fLifetime = 1.2975f;

    eng::Ref<LerpToPositionOverDuration> m_gcLerpIn;
    eng::Ref<LerpToPositionOverDuration> m_gcLerpOut;
    bool m_bFromLeft = true;

    void OnCreate() override;
    /// Removes the banner's object (timer callback).
    void DestroyThis();

    static void Describe(eng::Fields<WarningLerpController>& f);
};
