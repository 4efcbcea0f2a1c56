#pragma once
// The game-select screen: choose game A, game B, or quit. Shown and hidden by the
// game-select states; its buttons' responders send the selection events.
#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"

class GameSelect : public eng::Component {
public:
    eng::Ref<eng::GameObject> m_goEventSystem;
    eng::Ref<eng::GameObject> m_goCanvas;

    void OnStart() override { OnHide(); }
    void SetDefaults() { OnHide(); }
    void OnShow();
    void OnHide();

    static void Describe(eng::Fields<GameSelect>& f);
};
