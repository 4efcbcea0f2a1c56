#pragma once
// A pick-up giver: a game-event flag (the exit key of level 1).
#include <cstdint>

#include "Engine/Data/EnumNames.h"

#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"

class AddGameEvent : public eng::Component {
public:
    enum class EGameEvent : int32_t { _EXIT_KEY = 0 };
    friend constexpr auto EnumNamesOf(EGameEvent) { return eng::EnumNames("_EXIT_KEY"); }
    EGameEvent m_iEvent = EGameEvent::_EXIT_KEY;
    /// Sets the event's game-event flag; gives whenever a player exists.
    bool AddGameEventForPlayer();
    static void Describe(eng::Fields<AddGameEvent>& f);
};
