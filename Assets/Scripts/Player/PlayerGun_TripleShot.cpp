#include "Player/PlayerGun_TripleShot.h"

ENG_REGISTER_COMPONENT(PlayerGun_TripleShot)

void PlayerGun_TripleShot::Describe(eng::Fields<PlayerGun_TripleShot>& f) {
    auto base = f.As<PlayerGun>();
    PlayerGun::Describe(base);
    f.Field("m_fBulletSpread", &PlayerGun_TripleShot::m_fBulletSpread, eng::Range(-1000, 1000));
}

void PlayerGun_TripleShot::FireBullets() {
    const eng::Vec3 vOrigin = ShotOrigin();
    const eng::Vec2 a = SidewaysAxis(m_vFireDirection) * m_fBulletSpread;
    const eng::Vec3 vAcross{a.x, a.y, 0.0f};
    LaunchNextBullet(vOrigin - vAcross, m_vFireDirection);
    LaunchNextBullet(vOrigin, m_vFireDirection);
    LaunchNextBullet(vOrigin + vAcross, m_vFireDirection);
}
