#pragma once
// The game-over screen, with a new-high-score panel or a no-high-score panel.
#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"

class GameOverScreen : public eng::Component {
public:
    eng::Ref<eng::GameObject> m_gcCanvas;  // the canvas object
    eng::Ref<eng::GameObject> m_goNewHigh;
    eng::Ref<eng::GameObject> m_goNoHigh;

    void OnStart() override { OnHideInstant(); }
    void SetDefaults() { OnHideInstant(); }
    /// Shows the panel for the game just finished: new-high when its go made an entry.
    void OnShowInstant(bool bIsQuellan);
    void OnHideInstant();
    bool IsShowing() const;

    static void Describe(eng::Fields<GameOverScreen>& f);
};
