#include "Player/PlayerGun_DoubleShot.h"

ENG_REGISTER_COMPONENT(PlayerGun_DoubleShot)

void PlayerGun_DoubleShot::Describe(eng::Fields<PlayerGun_DoubleShot>& f) {
    auto base = f.As<PlayerGun>();
    PlayerGun::Describe(base);
    f.Field("m_fBulletSpread", &PlayerGun_DoubleShot::m_fBulletSpread, eng::Range(-1000, 1000));
}

void PlayerGun_DoubleShot::FireBullets() {
    const eng::Vec3 vOrigin = ShotOrigin();
    const eng::Vec2 a = SidewaysAxis(m_vFireDirection) * m_fBulletSpread;
    const eng::Vec3 vAcross{a.x, a.y, 0.0f};
    LaunchNextBullet(vOrigin - vAcross, m_vFireDirection);
    LaunchNextBullet(vOrigin + vAcross, m_vFireDirection);
}
