/*
 * Places the game's camera with a two-state frame step: idle frames put it at the resting origin
 * plus a decaying shake, transitioning frames glide it from the old origin to the new one. Room
 * changes, teleports and warps set the static origins, and the frame step works from those, so a
 * position written to the transform alone lasts only until the next frame. AddCameraShake feeds
 * the amplitude through AddShake. The glide and the decay both run on the TimerManager's game
 * clock.
 */
#include "Global/GameCamera.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Global/Core/ComfortSettings.h"
#include "Global/Core/Easing.h"
#include "Global/Core/Messenger.h"
#include "Global/Core/TimerManager.h"
#include "Global/GameContext.h"

ENG_REGISTER_COMPONENT(GameCamera)
ENG_REGISTER_COMPONENT(AddCameraShake)

eng::Vec3 GameCamera::RestingOriginFor(eng::Vec3 vRoomPosition) {
    return {vRoomPosition.x, vRoomPosition.y - Types::s_fCAM_VerticalPixelOffset, Types::s_fCAM_ZOffset};
}

eng::Vec3 GameCamera::ShakenPosition(eng::Vec3 vOrigin, float fShake, eng::Vec3 vUnitSpherePoint) {
    // Small shakes stay under the dead zone so a single small explosion never jolts the view.
    if (fShake <= Types::s_fCAM_ShakeDeadzone) return vOrigin;
    // A full shake of 1 reaches 0.08 units, so a shake of 0.5 moves the view at most 0.04. Depth
    // is left alone.
    const float fReach = fShake * Types::s_fCAM_ShakeDistanceScale;
    return {vOrigin.x + vUnitSpherePoint.x * fReach, vOrigin.y + vUnitSpherePoint.y * fReach, vOrigin.z};
}

void GameCamera::OnCreate() { s_gcCurrent = this; }

void GameCamera::OnDestroy() {
    // A newer camera may already have taken the reference; destroying the older one must not clear
    // it.
    if (s_gcCurrent.Get() == this) s_gcCurrent.Reset();
}

GameCamera* GameCamera::Current() { return s_gcCurrent.Get(); }

void GameCamera::ResetStatics() {
    m_vCameraOrigin = {};
    m_vOldCameraOrigin = {};
}

void GameCamera::PlaceCamera(eng::Vec3 vPos) { transform().SetPosition(vPos); }

void GameCamera::SetDefaults() {
    m_vCameraOrigin = RestingOriginFor({0, 0, 0});
    m_vOldCameraOrigin = m_vCameraOrigin;
    m_iState = ECameraState::_IDLE;
    m_fTransitionEventTime = 0.0f;
    PlaceCamera(m_vCameraOrigin);
    m_fCamShakeAmplitude = 0.0f;
}

void GameCamera::BeginRoomTransition(eng::Vec3 vNewOrigin) {
    // UpdateShake does not run during a glide, so a leftover shake would wait undecayed and resume
    // on arrival.
    m_fCamShakeAmplitude = 0.0f;
    m_vOldCameraOrigin = m_vCameraOrigin;
    m_vCameraOrigin = RestingOriginFor(vNewOrigin);
    m_fTransitionEventTime = TimerManager::fGameTime();
    m_iState = ECameraState::_TRANSITIONING;
    // Sent last, so listeners already read the new room's origin and the transitioning state.
    Messenger::Invoke(Types::s_sGF_BeginRoomTransition);
}

void GameCamera::BeginTeleport(eng::Vec3 vNewOrigin) {
    m_fCamShakeAmplitude = 0.0f;
    m_vOldCameraOrigin = m_vCameraOrigin;
    m_vCameraOrigin = vNewOrigin;
    PlaceCamera(m_vCameraOrigin);
}

void GameCamera::WarpToPosition(eng::Vec3 vPos) {
    m_vCameraOrigin = RestingOriginFor(vPos);
    m_fCamShakeAmplitude = 0.0f;
    PlaceCamera(m_vCameraOrigin);
}

void GameCamera::AddShake(float fAmount) {
    ComfortSettings::RumbleForHit(fAmount);
    m_fCamShakeAmplitude = std::clamp(m_fCamShakeAmplitude + fAmount, 0.0f, s_fMaxShake);
}

void GameCamera::OnFrame() {
    if (m_iState == ECameraState::_TRANSITIONING) UpdateTransition();
    else UpdateShake();
}

void GameCamera::UpdateTransition() {
    // Ease-in: slow at first, fast at the end, while the ship eases in and out over the same time.
    const float t = (TimerManager::fGameTime() - m_fTransitionEventTime) / Types::s_fCAM_RoomTransitionDuration;
    // Landing on the exact target here keeps the end position independent of the frame rate: with
    // a 0.35 s glide, a frame at 0.36 s gives t of about 1.03 and snaps.
    if (t >= 1.0f) {
        PlaceCamera(m_vCameraOrigin);
        m_iState = ECameraState::_IDLE;
        m_fTransitionEventTime = 0.0f;
        return;
    }
    const float k = eng::Clamp01(Easing::EaseIn(t, EEasingType::Quintic));
    PlaceCamera(eng::Vec3::Lerp(m_vOldCameraOrigin, m_vCameraOrigin, k));
}

void GameCamera::UpdateShake() {
    // The random point is drawn at every setting, so the game's random numbers do not depend
    // on how much of the shake the player wants to see.
    const eng::Vec3 vJitter =
        m_fCamShakeAmplitude > Types::s_fCAM_ShakeDeadzone ? eng::Random::Global().InsideUnitSphere() : eng::Vec3{};
    const float fShown = ComfortSettings::ShakeScale(ComfortSettings::s_iScreenShake);
    // The comfort scale goes on the jitter, not on the amplitude, so the dead zone and the decay
    // behave the same at every setting.
    PlaceCamera(ShakenPosition(m_vCameraOrigin, m_fCamShakeAmplitude, vJitter * fShown));
    // Game-clock decay: a shake freezes with the game while paused.
    m_fCamShakeAmplitude =
        std::clamp(m_fCamShakeAmplitude - TimerManager::fGameDeltaTime() * Types::s_fCAM_ShakeDecay, 0.0f, s_fMaxShake);
}

void GameCamera::Describe(eng::Fields<GameCamera>& f) {
    f.Field("m_fCamShakeAmplitude", &GameCamera::m_fCamShakeAmplitude);
}

void AddCameraShake::AddShakeToCamera() {
    GameCamera* camera = nullptr;
    if (const IGameServices* game = GameContext::Get().services)
        if (eng::GameObject* go = game->GetGameCamera()) camera = go->GetComponent<GameCamera>();
    // Covers a missing game instance as well as one whose camera object is unset or has no
    // GameCamera.
    if (!camera) camera = GameCamera::Current();
    if (camera) camera->AddShake(Types::GetCamShakeAmount(m_iAmount));
}
