#pragma once
// The pause screen: resume and quit. Shown and hidden by "_SHOW_PAUSE" / "_HIDE_PAUSE".
#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"

class InGamePauseScreen : public eng::Component {
public:
    eng::Ref<eng::GameObject> m_goEventSystem;
    eng::Ref<eng::GameObject> m_goCanvas;

    void OnStart() override { OnHide(); }
    void OnDisable() override;

    /// Hides and listens for the two pause events (again after every game end).
    void SetDefaults();
    void OnShow();
    void OnHide();
    bool IsShowing() const;

    static void Describe(eng::Fields<InGamePauseScreen>& f);
};

/// The control reset of the pause and game-over screens: the on-screen controls go on, and
/// 0.01 s of real time later off again, so they are released while the screen is up.
void ResetOnScreenControls(eng::Component* owner);
