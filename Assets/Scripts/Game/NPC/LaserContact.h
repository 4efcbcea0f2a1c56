#pragma once
// Lethal areas that switch on (barriers, floating-laser beams) over a body at rest: physics
// lets a resting body sleep, and a sleeping body never starts a contact with a collider that
// appears around it. Waking the bodies inside the area as it switches on makes its trigger
// report them in the next physics step, so a ship that sits still is not spared.
namespace eng {
class BoxCollider;
}

class LaserContact {
public:
    LaserContact() = delete;

    /// Wakes every body whose collider overlaps the box collider's area now.
    static void WakeBodiesInside(const eng::BoxCollider& area);
};
