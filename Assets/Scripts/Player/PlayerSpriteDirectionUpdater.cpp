#include "Player/PlayerSpriteDirectionUpdater.h"

#include "Global/Core/GAssert.h"

ENG_REGISTER_COMPONENT(PlayerSpriteDirectionUpdater)

void PlayerSpriteDirectionUpdater::OnStart() {
    GAssert::Assert(m_gcE != nullptr && m_gcW != nullptr, "Sprites not setup!");
    if (!m_gcSpriteRenderer) m_gcSpriteRenderer = GetComponent<eng::SpriteRenderer>();
    GAssert::Assert(static_cast<bool>(m_gcSpriteRenderer), "PlayerSpriteDirectionUpdater: no sprite renderer");
    // The ship starts facing east: only the east trail may run.
    if (eng::ParticleSystem* west = m_gcTrailRight.Get()) west->Pause();
}

void PlayerSpriteDirectionUpdater::OnFrame() {
    if (m_vTrajectory.Length() < s_fMinTurnLength) return;
    eng::SpriteRenderer* sr = m_gcSpriteRenderer.Get();
    eng::ParticleSystem* east = m_gcTrailLeft.Get();
    eng::ParticleSystem* west = m_gcTrailRight.Get();
    if (m_vTrajectory.x > 0.0f) {
        if (sr && m_gcE) sr->SetSprite(m_gcE);
        if (east && !east->IsPlaying()) east->Play();
        if (west && west->IsEmitting()) west->Stop();  // its puffs live out
    } else if (m_vTrajectory.x < 0.0f) {
        if (sr && m_gcW) sr->SetSprite(m_gcW);
        if (east && east->IsEmitting()) east->Stop();
        if (west && !west->IsPlaying()) west->Play();
    }
}

void PlayerSpriteDirectionUpdater::Describe(eng::Fields<PlayerSpriteDirectionUpdater>& f) {
    f.Field("m_gcE", &PlayerSpriteDirectionUpdater::m_gcE);
    f.Field("m_gcW", &PlayerSpriteDirectionUpdater::m_gcW);
    f.Field("m_gcTrailLeft", &PlayerSpriteDirectionUpdater::m_gcTrailLeft);
    f.Field("m_gcTrailRight", &PlayerSpriteDirectionUpdater::m_gcTrailRight);
    f.Field("m_gcSpriteRenderer", &PlayerSpriteDirectionUpdater::m_gcSpriteRenderer);
    f.Field("m_vTrajectory", &PlayerSpriteDirectionUpdater::m_vTrajectory, eng::Range(-10000, 10000));
}
