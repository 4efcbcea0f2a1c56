#include "Global/Util/ParticleSystems/SpriteToParticleSystem.h"

#include <vector>

#include "Engine/Core/GameObject.h"
#include "Global/Core/GAssert.h"

namespace {
constexpr const char* kSource = "Assets/Scripts/Global/Util/ParticleSystems/SpriteToParticleSystem";
}

void SpriteToParticleSystem::BuildBurst(const eng::Sprite& sprite, float v, float fLifetime,
                                        std::vector<eng::Particle>& out) {
    out.clear();
    const int w = sprite.rect.w, h = sprite.rect.h;
    if (w <= 0 || h <= 0) return;
    const float fPixel = Types::s_fPixelSize;
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < w; ++j) {
            const eng::Color c = sprite.PixelFromBottomLeft(j, i).ToColor();
            // Transparent and dark pixels stay out, but the velocity ramp still counts them.
            if (c.a * (c.r + c.g + c.b) < 1.0f) continue;
            eng::Particle p;
            p.position = {j * fPixel - w * fPixel * 0.5f, i * fPixel - h * fPixel * 0.5f, 0.0f};
            p.velocity = {-v + j * 2.0f * v / w, -v + i * 2.0f * v / h, 0.0f};
            p.size = fPixel;
            p.lifetime = fLifetime;
            p.remaining = fLifetime;
            p.color = c;
            out.push_back(p);
        }
    }
}

eng::GameObject* SpriteToParticleSystem::ExplodeSprite(eng::Vec2 vPos, float fParticleSpeed,
                                                       const eng::Prefab& goPixelShatterPrefab,
                                                       const eng::Sprite* gcSprite, EPixelShatterLife iTTL) {
    GAssert::Assert(static_cast<bool>(goPixelShatterPrefab), "Explode Sprite called with no pixel shatter prefab!",
                    __LINE__, __func__, kSource);
    GAssert::Assert(gcSprite != nullptr, "Explode Sprite called with no sprite!", __LINE__, __func__, kSource);
    if (!goPixelShatterPrefab || !gcSprite) return nullptr;

    const float fLifetime = Types::GetPixelShatterLifetime(iTTL);
    eng::GameObject* go = eng::Instantiate(goPixelShatterPrefab, eng::Vec3{vPos.x, vPos.y, 0.0f});
    if (!go) return nullptr;
    eng::ParticleSystem* ps = go->GetComponentInChildren<eng::ParticleSystem>(true);
    GAssert::Assert(ps != nullptr, "Pixel shatter prefab has no particle system!", __LINE__, __func__, kSource);
    if (!ps) return go;

    // One list for every burst of the run, grown to the largest sprite once.
    static std::vector<eng::Particle> s_aBurst;
    BuildBurst(*gcSprite, fParticleSpeed, fLifetime, s_aBurst);
    // Every pixel shows, whatever the template's particle limit.
    if (ps->settings.maxParticles < static_cast<int>(s_aBurst.size()))
        ps->settings.maxParticles = static_cast<int>(s_aBurst.size());
    ps->SetParticles(s_aBurst);
    return go;
}
