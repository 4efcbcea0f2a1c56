#pragma once
// The named action set through which all game input is read: movement, firing, two gameplay
// actions nothing reads yet, and the four UI actions. Every screen and state that reads these
// makes its own copy; scripted input (autoplay, replays) reaches all copies by action name.
//
// Every new set starts with the default bindings, then takes the player's own (ControlBindings,
// stored under "InputBindings"); a rebinding reaches every live set.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Input/InputAction.h"
#include "Engine/Input/InputActionSet.h"

class PlayerActions : public eng::InputActionSet {
public:
    static constexpr std::string_view s_sSetName = "PlayerActions";
    static constexpr std::string_view s_sKEY_InputBindings = "InputBindings";
    // Action names inside the input package (what scripts and the bindings text use).
    static constexpr std::string_view s_sMoveLeft = "Move Left", s_sMoveRight = "Move Right";
    static constexpr std::string_view s_sMoveUp = "Move Up", s_sMoveDown = "Move Down";
    static constexpr std::string_view s_sMove = "Move";
    static constexpr std::string_view s_sFireLeft = "Fire Left", s_sFireRight = "Fire Right";
    static constexpr std::string_view s_sFireUp = "Fire Up", s_sFireDown = "Fire Down";
    static constexpr std::string_view s_sFire = "Fire";
    static constexpr std::string_view s_sBlink = "Ship blink", s_sBomb = "Bomb";
    static constexpr std::string_view s_sPause = "Pause", s_sBack = "Back", s_sConfirm = "Confirm";
    static constexpr std::string_view s_sDevMenu = "DevMenu";
    /// Holding a UI button never repeats it.
    static constexpr float s_fNoRepeatDelay = 9999.0f;

    PlayerActions();
    /// A set of no input system (it reads nothing): the holder of the player's bindings.
    explicit PlayerActions(eng::InputSystem* system);
    ~PlayerActions() override;
    PlayerActions(const PlayerActions&) = delete;
    PlayerActions& operator=(const PlayerActions&) = delete;

    /// Every set attached to an input system, oldest first.
    static std::span<PlayerActions* const> LiveSets() { return s_liveSets; }

    eng::InputAction* Move_Left = nullptr;
    eng::InputAction* Move_Right = nullptr;
    eng::InputAction* Move_Up = nullptr;
    eng::InputAction* Move_Down = nullptr;
    eng::InputAction* GE_Move = nullptr;
    eng::InputAction* Fire_Left = nullptr;
    eng::InputAction* Fire_Right = nullptr;
    eng::InputAction* Fire_Up = nullptr;
    eng::InputAction* Fire_Down = nullptr;
    eng::InputAction* GE_Fire = nullptr;
    eng::InputAction* GE_Blink = nullptr;
    eng::InputAction* GE_Bomb = nullptr;
    eng::InputAction* UI_Pause = nullptr;
    eng::InputAction* UI_Back = nullptr;
    eng::InputAction* UI_Confirm = nullptr;
    eng::InputAction* UI_DevMenu = nullptr;

    /// Logs "Setting input default bindings...", clears every action's bindings and adds the
    /// keyboard and gamepad defaults.
    void SetDefaultBindings();
    std::string GetCurrentBindingsString() const { return SaveBindings(); }
    /// Replaces the bindings from such a string; bad text keeps the current ones.
    bool LoadBindingsFromString(std::string_view sBindings) { return LoadBindings(sBindings); }
    /// Stores the bindings string under "InputBindings" and saves the preferences.
    void SaveCurrentBindings() const;

private:
    inline static std::vector<PlayerActions*> s_liveSets;
};
