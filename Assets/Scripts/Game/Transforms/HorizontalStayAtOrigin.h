#pragma once
// Keeps a beam or barrier centred on the current room horizontally while it follows its
// parent vertically; runs after all per-frame work so it sees where the parent ended up.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"

class HorizontalStayAtOrigin : public eng::Component {
public:
    bool m_bTrackParent = true;
    float m_fZOffset = 0.1f;

    void OnLateFrame() override;

    static void Describe(eng::Fields<HorizontalStayAtOrigin>& f) {
        f.Field("m_bTrackParent", &HorizontalStayAtOrigin::m_bTrackParent);
        f.Field("m_fZOffset", &HorizontalStayAtOrigin::m_fZOffset, eng::Range(-1000, 1000));
    }
};
