#pragma once
// Puts the selection on a chosen button without its selection sound: when enabled (its
// object is the menu's UI input object) and whenever a menu asks.
#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"

class UI_ForceEventSystem_FirstButton : public eng::Component {
public:
    eng::Ref<eng::GameObject> m_goButton;

    void OnEnable() override { ForceNewButton(m_goButton.Get()); }
    void ForceNewButton(eng::GameObject* goButton);

    static void Describe(eng::Fields<UI_ForceEventSystem_FirstButton>& f);
};
