#pragma once
// Shows a second frame for a moment each time it is asked (a gun's muzzle flash), then the
// base frame again, on the game clock. A request during a flick reverts at once.
#include <cstdint>

#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Render/SpriteField.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Global/Core/Types.h"

class Anim_FlickFrameOnRequest : public eng::Component {
public:
    float m_fFlickDuration = 0.16f;
    const eng::Sprite* m_gcFrame1 = nullptr;  // base frame
    const eng::Sprite* m_gcFrame2 = nullptr;  // flick frame
    uint64_t m_iTimerHandle = 0;
    eng::Ref<eng::SpriteRenderer> m_gcRenderer;
    EFlickFrameState m_iState = EFlickFrameState::_FLICK;

    void OnCreate() override;
    void OnDisable() override;

    void FlickAnim();

    static void Describe(eng::Fields<Anim_FlickFrameOnRequest>& f);
};
