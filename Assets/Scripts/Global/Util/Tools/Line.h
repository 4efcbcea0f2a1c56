#pragma once
// Two ends of a straight line, placed relative to the line's own object, for the movers that
// shuttle along it.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"

class Line : public eng::Component {
public:
    eng::Vec3 vStart{};
    eng::Vec3 vEnd{1.0f, 0.0f, 0.0f};

    eng::Vec3 GetStart() const { return transform().Position() + vStart; }
    eng::Vec3 GetEnd() const { return transform().Position() + vEnd; }

    static void Describe(eng::Fields<Line>& f) {
        f.Field("vStart", &Line::vStart, eng::Range(-10000, 10000));
        f.Field("vEnd", &Line::vEnd, eng::Range(-10000, 10000));
    }
};
