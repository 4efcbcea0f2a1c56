#pragma once
// Keeps a beam or barrier at the current room's centre height (less 0.07) while it follows
// its parent horizontally; runs after all per-frame work.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"

class VerticalStayAtOrigin : public eng::Component {
public:
    bool m_bTrackParent = true;
    float m_fZOffset = 0.1f;

    void OnLateFrame() override;

    static void Describe(eng::Fields<VerticalStayAtOrigin>& f) {
        f.Field("m_bTrackParent", &VerticalStayAtOrigin::m_bTrackParent);
        f.Field("m_fZOffset", &VerticalStayAtOrigin::m_fZOffset, eng::Range(-1000, 1000));
    }
};
