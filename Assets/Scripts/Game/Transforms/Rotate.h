#pragma once
// Spins its object about its own axes by `rotation` degrees per second of the engine's frame
// time, so it keeps spinning while the game clock is paused (menus, title art).
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"

class Rotate : public eng::Component {
public:
    eng::Vec3 rotation{10.0f, -15.0f, 7.5f};

    void OnFrame() override;

    static void Describe(eng::Fields<Rotate>& f) { f.Field("rotation", &Rotate::rotation, eng::Range(-10000, 10000)); }
};
