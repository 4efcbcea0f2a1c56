#include "Game/Transforms/AttractToPlayer.h"

#include <limits>

#include "Game/Transforms/MoverContext.h"
#include "Global/Core/Messenger.h"
#include "Global/Core/Types.h"

ENG_REGISTER_COMPONENT(AttractToPlayer)

void AttractToPlayer::Describe(eng::Fields<AttractToPlayer>& f) {
    f.Field("m_fAtttractionDistance", &AttractToPlayer::m_fAtttractionDistance, eng::Range(-1000, 1000));
    f.Field("m_fMaxSpeed", &AttractToPlayer::m_fMaxSpeed, eng::Range(-1000, 1000));
}

void AttractToPlayer::OnStart() {
    m_goPlayer = MoverContext::PlayerObject();
    Messenger::AddListener(Types::s_sGF_BeginRoomTransition, this, &AttractToPlayer::StopUpdate);
    m_bListening = true;
    if (m_goPlayer) Measure();
}

void AttractToPlayer::OnReuse() {
    OnDestroy();
    m_goPlayer = {};
    m_vTrajectory = {};
    m_fDistanceFromPlayer = 0.0f;
    m_bCanUpdate = true;
    m_bMeasured = false;
}

void AttractToPlayer::OnDestroy() {
    if (m_bListening) Messenger::RemoveListener(Types::s_sGF_BeginRoomTransition, this, &AttractToPlayer::StopUpdate);
    m_bListening = false;
}

float AttractToPlayer::GetDistanceFromPlayer() const {
    return m_bMeasured ? m_fDistanceFromPlayer : std::numeric_limits<float>::max();
}

void AttractToPlayer::Measure() {
    m_fDistanceFromPlayer = eng::Vec3::Distance(transform().Position(), m_goPlayer->transform().Position());
    m_bMeasured = true;
}

void AttractToPlayer::OnFrame() {
    if (!m_goPlayer || !m_bCanUpdate) return;
    Measure();
    if (m_fDistanceFromPlayer >= m_fAtttractionDistance) return;
    float closeness = 1.0f - m_fDistanceFromPlayer / m_fAtttractionDistance;
    float speed = m_fMaxSpeed * closeness * closeness * closeness * closeness * closeness;
    eng::Vec3 pos = transform().Position();
    m_vTrajectory = (m_goPlayer->transform().Position() - pos).Normalized() * (speed * MoverContext::GameDelta());
    transform().SetPosition(pos + m_vTrajectory);
}
