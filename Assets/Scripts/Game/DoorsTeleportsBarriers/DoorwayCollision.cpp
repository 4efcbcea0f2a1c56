#include "Game/DoorsTeleportsBarriers/DoorwayCollision.h"

#include "Engine/Core/Transform.h"
#include "Global/Core/Easing.h"
#include "Global/Core/TimerManager.h"
#include "Global/GameAudioManager.h"

ENG_REGISTER_COMPONENT(DoorwayCollision)

void DoorwayCollision::Describe(eng::Fields<DoorwayCollision>& f) { f.Field("m_iDir", &DoorwayCollision::m_iDir); }

void DoorwayCollision::Init(EDirection iDir) {
    m_iDir = iDir;
    m_vClosedPosition = transform().Position();
    m_vOpenPosition = m_vClosedPosition;
    if (iDir == EDirection::_VERTICAL)
        m_vOpenPosition = m_vClosedPosition + eng::Vec3{s_fSlideDistance, 0.0f, s_fOpenDepthOffset};
    else if (iDir == EDirection::_HORIZONTAL)
        m_vOpenPosition = m_vClosedPosition + eng::Vec3{0.0f, s_fSlideDistance, s_fOpenDepthOffset};
    m_bInitialised = true;
    OpenInstant();
}

void DoorwayCollision::Open() { BeginSlide(EDoorwayCollisionState::_OPENING, EGameSFX::_SFX_DOOR_SLIDE_UP); }
void DoorwayCollision::Close() { BeginSlide(EDoorwayCollisionState::_CLOSING, EGameSFX::_SFX_DOOR_SLIDE_DOWN); }

void DoorwayCollision::OpenInstant() { transform().SetPosition(m_vOpenPosition); }
void DoorwayCollision::CloseInstant() { transform().SetPosition(m_vClosedPosition); }

void DoorwayCollision::BeginSlide(EDoorwayCollisionState iState, EGameSFX iSound) {
    m_fEventTime = TimerManager::fGameTime();
    m_iState = iState;
    // The slide starts from its own far end, even when it interrupts the other one.
    transform().SetPosition(SlidePosition(iState == EDoorwayCollisionState::_OPENING, 0.0f));
    PlaySound(iSound);
}

eng::Vec3 DoorwayCollision::SlidePosition(bool bOpening, float fElapsed) const {
    // The step is clamped before easing: a long frame lands the panel exactly at its end
    // instead of a little short of it.
    const float t = eng::Clamp01(fElapsed / Types::s_fDUR_DoorCloseDuration);
    const float k = eng::Clamp01(Easing::EaseOut(t, EEasingType::Quartic));
    return bOpening ? eng::Vec3::Lerp(m_vClosedPosition, m_vOpenPosition, k)
                    : eng::Vec3::Lerp(m_vOpenPosition, m_vClosedPosition, k);
}

void DoorwayCollision::OnFrame() {
    const bool bOpening = m_iState == EDoorwayCollisionState::_OPENING;
    if (!bOpening && m_iState != EDoorwayCollisionState::_CLOSING) return;
    const float fElapsed = TimerManager::fGameTime() - m_fEventTime;
    transform().SetPosition(SlidePosition(bOpening, fElapsed));
    if (fElapsed / Types::s_fDUR_DoorCloseDuration >= 1.0f) {
        m_iState = bOpening ? EDoorwayCollisionState::_IDLE_OPEN : EDoorwayCollisionState::_IDLE_CLOSED;
        PlaySound(EGameSFX::_SFX_DOOR_SHUT);
    }
}

void DoorwayCollision::PlaySound(EGameSFX iSound) const {
    if (GameAudioManager* audio = GameAudioManager::Current())
        audio->PlayAudioAtLocation(transform().Position(), iSound);
}
