#pragma once
// The hands of the attract mode in the arena of game B. While the built-in player (Autoplay)
// runs, this component on the arena's scene steers the ship through the same two-axis
// actions a pad drives ("Move" and "Fire"): it moves away from enemies and enemy bullets
// (and off the walls), and fires at the nearest enemy. Without the built-in player it does
// nothing, so the arena ships with it.
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Core/Math.h"
#include "Engine/Data/ComponentRegistry.h"

class Autoplay;

class AutoplayPilot : public eng::Component {
public:
    /// Threats closer than this push the ship away, the closer the harder.
    float m_fThreatRadius = 0.55f;
    /// The ship keeps about this far from the enemy it shoots at.
    float m_fPreferredRange = 0.7f;

    struct SSteer {
        eng::Vec2 _vMove;
        eng::Vec2 _vFire;
    };
    /// The decision for one frame, pure: ship position, enemy and bullet positions, arena
    /// bounds (min, max corners).
    static SSteer Decide(eng::Vec2 vShip, const std::vector<eng::Vec2>& aEnemies,
                         const std::vector<eng::Vec2>& aBullets, eng::Vec2 vMin, eng::Vec2 vMax, float fThreatRadius,
                         float fPreferredRange, float fTime);

    void OnStart() override;
    void OnFrame() override;

    static void Describe(eng::Fields<AutoplayPilot>& f);

private:
    eng::Ref<Autoplay> m_gcBot;
    bool m_bAnnounced = false;
    std::vector<eng::GameObject*> m_aFound;
    std::vector<eng::Vec2> m_aEnemies;
    std::vector<eng::Vec2> m_aBullets;
};
