#pragma once
// The pixel shatter: a dying sprite bursts into its own pixels. Every bright pixel of the
// sprite's rectangle becomes one particle of one pixel's size and colour, flying out from the
// centre at a speed that grows with its distance from it, so the picture grows as it scatters.
#include <span>

#include "Engine/Core/Math.h"
#include "Engine/Data/Template.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Sprite.h"
#include "Global/Core/Types.h"

namespace eng {
class GameObject;
}

class SpriteToParticleSystem {
public:
    SpriteToParticleSystem() = delete;

    /// Makes the effect template at vPos and fills its particle system with the burst. Returns
    /// the effect object (null when the template or its particle system is missing).
    static eng::GameObject* ExplodeSprite(eng::Vec2 vPos, float fParticleSpeed, const eng::Prefab& goPixelShatterPrefab,
                                          const eng::Sprite* gcSprite, EPixelShatterLife iTTL);

    /// The burst of a sprite as particles, in the particle system's space about the sprite's
    /// centre, written to `out` (cleared first). A pixel counts when alpha x (r + g + b) >= 1.
    static void BuildBurst(const eng::Sprite& sprite, float fParticleSpeed, float fLifetime,
                           std::vector<eng::Particle>& out);
};
