#include "Player/PlayerGun_TripleShot_Spread.h"

ENG_REGISTER_COMPONENT(PlayerGun_TripleShot_Spread)

void PlayerGun_TripleShot_Spread::Describe(eng::Fields<PlayerGun_TripleShot_Spread>& f) {
    auto base = f.As<PlayerGun>();
    PlayerGun::Describe(base);
}

void PlayerGun_TripleShot_Spread::FireBullets() {
    const eng::Vec3 vOrigin = ShotOrigin();
    const float fSpread = Types::s_fPLAYER_TripleShotSpreadDegrees;
    LaunchNextBullet(vOrigin, m_vFireDirection.Rotated(fSpread));  // counter-clockwise
    LaunchNextBullet(vOrigin, m_vFireDirection);
    LaunchNextBullet(vOrigin, m_vFireDirection.Rotated(-fSpread));
}
