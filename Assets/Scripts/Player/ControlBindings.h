#pragma once
// The player's own choice of keys and pad controls for the actions the controls screen offers
// (move and fire four ways, pause, confirm, back), shared by every PlayerActions set: each new
// set starts with them and a change reaches every live set at once.
//
// Each action has one keyboard slot (its first key) and one gamepad slot (its first pad
// button or stick direction); rebinding replaces that slot only, so the D-pad keeps moving
// and the pad's extra pause and back buttons stay. A control another action already uses is
// swapped: that action takes the old control of the rebound slot.
//
// Stored under "InputBindings" as the input package's bindings text; no key (a file from
// before rebinding existed) means the defaults. "FIRE_TOWARD_MOVE_SETTING" (0 or 1) is the
// one-handed mode: with no fire input the ship fires the way it moves.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "Engine/Input/InputControl.h"

#include "Player/PlayerActions.h"

class ControlBindings {
public:
    ControlBindings() = delete;

    enum class EDevice { _KEYBOARD, _GAMEPAD };
    struct SAction {
        std::string_view _sName;   // the action's name in PlayerActions
        std::string_view _sLabel;  // what the controls screen calls it
    };
    static constexpr std::string_view s_sKEY_FireTowardMove = "FIRE_TOWARD_MOVE_SETTING";

    /// The rebindable actions in the controls screen's order.
    static std::span<const SAction> Actions();

    /// Reads the stored bindings and the one-handed mode, and gives the bindings to every
    /// live set. Text that does not read keeps the defaults (one warning) and stays stored.
    static void LoadPlayerPrefs();
    /// What a new PlayerActions does after its defaults: take the current bindings.
    static void ApplyTo(PlayerActions& set);

    /// The control in `device`'s slot of `action`; invalid when it has none.
    static eng::InputControl Bound(std::string_view action, EDevice device);
    /// Puts `control` in that slot (swapping with whichever rebindable action had it), applies
    /// it everywhere and stores it. False, changing nothing, for an unknown action or a
    /// control of the other device.
    static bool Rebind(std::string_view action, EDevice device, eng::InputControl control);
    /// The defaults back, everywhere, and the stored bindings removed.
    static void ResetToDefaults();

    static bool FireTowardMove() { return s_bFireTowardMove; }
    static void SetFireTowardMove(bool bOn);

    /// Short upper-case name for the screen and the hints: "W", "LEFT", "A", "L STICK UP".
    static std::string DisplayName(const eng::InputControl& control);
    /// The bound control's name of `action` for `device`, "-" when none.
    static std::string BoundName(std::string_view action, EDevice device);
    /// Bumps on every change, so the hints know when to write their words again.
    static uint32_t Generation() { return s_uGeneration; }

    /// A new process: defaults, one-handed mode off.
    static void ResetToProcessStart();

private:
    static PlayerActions& Current();
    static void Changed();

    inline static std::unique_ptr<PlayerActions> s_current;  // not attached to any input system
    inline static bool s_bFireTowardMove = false;
    inline static uint32_t s_uGeneration = 0;
};
