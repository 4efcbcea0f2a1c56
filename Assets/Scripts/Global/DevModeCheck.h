#pragma once
// The marker (object "P_SceneID") in every level scene that lets the level be opened on its
// own during development: when the level is the only scene loaded and development start is
// allowed, it remembers the level, survives the switch and has the root scene loaded, whose
// state machine then starts that level directly. In a normal run it removes itself at once.
//
// Development start is allowed by the development tools (the level opened alone); the
// command line's --game option reaches the same state directly through GameStateManager.
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"

class DevModeCheck : public eng::Component {
public:
    static constexpr std::string_view s_sMarkerName = "P_SceneID";
    static constexpr std::string_view s_sRootScene = "Root";

    std::string m_sSceneName;
    /// Set in the level scene: the level belongs to game B.
    bool m_bIsBrakkus = false;

    void OnCreate() override;

    /// Off unless development tooling switches it on.
    static void SetDevelopmentStartAllowed(bool bAllowed) { s_bAllowed = bAllowed; }
    static bool IsDevelopmentStartAllowed() { return s_bAllowed; }

    static void Describe(eng::Fields<DevModeCheck>& f);

private:
    inline static bool s_bAllowed = false;
};
