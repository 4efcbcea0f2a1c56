#include "Game/DoorsTeleportsBarriers/Switch_OneTime.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Global/Core/GAssert.h"
#include "Global/GameAudioManager.h"
#include "Global/GameContext.h"

ENG_REGISTER_COMPONENT(Switch_OneTime)

void Switch_OneTime::Describe(eng::Fields<Switch_OneTime>& f) {
    f.Field("m_iM_Inactive", &Switch_OneTime::m_iM_Inactive);
    f.Field("m_aResponders", &Switch_OneTime::m_aResponders);
    f.Field("m_iState", &Switch_OneTime::m_iState);
}

void Switch_OneTime::ToInRoom() {
    if (m_iState == ESWitchState::_IDLE_EXROOM_ACTIVE_FLIP) m_iState = ESWitchState::_IDLE_INROOM_ACTIVE_FLIP;
    else if (m_iState == ESWitchState::_IDLE_EXROOM_ACTIVE_FLOP) m_iState = ESWitchState::_IDLE_INROOM_ACTIVE_FLOP;
}

void Switch_OneTime::ToOutOfRoom() {
    if (m_iState == ESWitchState::_IDLE_INROOM_ACTIVE_FLIP) m_iState = ESWitchState::_IDLE_EXROOM_ACTIVE_FLIP;
    else if (m_iState == ESWitchState::_IDLE_INROOM_ACTIVE_FLOP) m_iState = ESWitchState::_IDLE_EXROOM_ACTIVE_FLOP;
}

void Switch_OneTime::OnRoomEnter() {
    ToInRoom();
    GAssert::Assert(!m_aResponders.empty(), "Switch setup with no switch responders!");
}

void Switch_OneTime::OnPlayerRespawn() { ToInRoom(); }
void Switch_OneTime::OnRoomExit() { ToOutOfRoom(); }
void Switch_OneTime::OnPlayerHasDied() { ToOutOfRoom(); }

void Switch_OneTime::OnContactEnter(const eng::Contact& contact) {
    if (!contact.other || !contact.other->CompareTag(Types::s_sTag_PlayerBullets)) return;
    Flip();
}

bool Switch_OneTime::Flip() {
    if (!CanBeShot()) return false;
    auto* renderer = GetComponent<eng::SpriteRenderer>();
    GAssert::Assert(renderer != nullptr, "Switch: No sprite renderer attached to this object!");
    if (renderer && m_iM_Inactive) renderer->SetSprite(m_iM_Inactive);
    // State first: a responder that asks the switch back finds it used.
    m_iState = ESWitchState::_IDLE_INACTIVE;
    for (size_t i = 0; i < m_aResponders.size(); ++i) {
        eng::GameObject* go = m_aResponders[i].Get();
        if (!go) continue;
        const auto& components = go->Components();
        for (size_t k = 0; k < components.size(); ++k)
            if (auto* responder = dynamic_cast<IRoom_SwitchResponder*>(components[k].get())) responder->OnSwitchFlip();
    }
    if (GameAudioManager* audio = GameContext::Get().Audio())
        audio->PlayAudioAtLocation(transform().Position(), EGameSFX::_SFX_SWITCH_TOGGLED);
    SetEnabled(false);
    return true;
}
