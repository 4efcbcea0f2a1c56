#pragma once
// A shootable wall switch that works once. While the player is in its room a player bullet
// flips it: it takes on its spent look, tells every responder (each component of the listed
// objects that answers IRoom_SwitchResponder) that it flipped, and stays spent for good. Out
// of its room it waits, so a shot from the next room does nothing.
//
// States follow the room: 0/1 in the room (flip or flop flavour), 2/3 out of it, 4 used up.
// Both flavours send a flip.
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Render/Sprite.h"
#include "Global/Core/Types.h"

class Switch_OneTime : public eng::Component, public IRoom_EnemyObject {
public:
    const eng::Sprite* m_iM_Inactive = nullptr;            // the look once used
    std::vector<eng::Ref<eng::GameObject>> m_aResponders;  // told of the flip, in order
    ESWitchState m_iState = ESWitchState::_IDLE_EXROOM_ACTIVE_FLIP;

    void OnRoomEnter() override;
    void OnRoomExit() override;
    void OnPlayerHasDied() override;
    void OnPlayerRespawn() override;
    void OnReset() override {}

    /// A hit by a player bullet: flips the switch when it can be shot.
    void OnContactEnter(const eng::Contact& contact) override;
    void OnTriggerEnter(const eng::Contact& contact) override { OnContactEnter(contact); }
    /// The flip itself (what a bullet hit does in states 0 and 1); false when it could not flip.
    bool Flip();
    bool CanBeShot() const {
        return m_iState == ESWitchState::_IDLE_INROOM_ACTIVE_FLIP || m_iState == ESWitchState::_IDLE_INROOM_ACTIVE_FLOP;
    }

    static void Describe(eng::Fields<Switch_OneTime>& f);

private:
    void ToInRoom();
    void ToOutOfRoom();
};
