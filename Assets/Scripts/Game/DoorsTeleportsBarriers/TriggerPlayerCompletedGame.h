#pragma once
// A trigger area that announces "_QUELLAN_COMPLETED" when the ship enters it carrying the
// exit key. Nothing in the game listens yet; it marks the way out for whoever wants to.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"

class TriggerPlayerCompletedGame : public eng::Component {
public:
    void OnTriggerEnter(const eng::Contact& contact) override;

    static void Describe(eng::Fields<TriggerPlayerCompletedGame>&) {}
};
