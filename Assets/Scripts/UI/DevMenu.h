#pragma once
// The developer overlay of game A: switches for god mode, never-drop and muting, and a
// scrolling list of buttons that jump the ship to either side of any doorway of the level.
//
// A shipped build keeps it hidden and inert: nothing opens it, OnShow does nothing and the
// room list stays empty. It comes alive only in a development run: a development build
// (QUELLAN_DEVELOPMENT) started with the environment variable QUELLAN_DEV set. Its value is a
// comma list of what to switch on at every game start:
//   god     the ship cannot die          nodrop   deaths drop no power-ups
//   mute    music and effects off        pilot    the built-in player flies game A
// and F1 opens and closes the overlay (any value, even "1", allows that).
#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Core/Math.h"
#include "Engine/Data/ComponentRegistry.h"

class UI_DevMenu_ButtonResponders;

class DevMenu : public eng::Component {
public:
    static constexpr float s_fFirstButtonOffset = -12.0f;
    static constexpr float s_fButtonSpacing = 20.0f;

    eng::Ref<eng::GameObject> m_goEventSystem;
    eng::Ref<eng::GameObject> m_goCanvas;
    eng::Ref<eng::GameObject> m_gcScrollListContent;  // parent of the room buttons
    eng::Ref<eng::GameObject> m_goScrollListButton;   // hidden template of one room button
    float m_fScrollListOffset = s_fFirstButtonOffset;

    // ---- the development run ------------------------------------------------------------------
    /// True in a development build started with QUELLAN_DEV set (read once), unless a test
    /// said otherwise.
    static bool IsDevelopmentRun();
    /// Whether QUELLAN_DEV names `option`; always false outside a development run.
    static bool DevOption(std::string_view option);
    /// Tests: the development run and its option list, as if read from the environment.
    static void OverrideDevelopmentRun(bool bDevelopment, std::string_view sOptions);
    static void ClearDevelopmentOverride();

    // ---- the overlay ----------------------------------------------------------------------------
    void SetDefaults() { OnHide(); }
    /// Opens the overlay in a development run (filling the room list); does nothing otherwise.
    void OnShow();
    void OnHide();
    void Toggle();
    bool IsShown() const { return m_bShown; }
    void PopulateRoomList();
    void DepopulateRoomList();
    /// Buttons in the room list.
    int RoomButtonCount() const;

    void OnStart() override;
    void OnFrame() override;
    int ExecutionOrder() const override { return 900; }

    static void Describe(eng::Fields<DevMenu>& f);

private:
    void ApplyDevOptionsToNewPlayer();
    void KeepSelectionInView();
    UI_DevMenu_ButtonResponders* Responders() const;
    bool m_bShown = false;
    bool m_bKeyWasDown = false;
    eng::EntityId m_iPlayerSeen{};
};

/// What the overlay's controls call. Each switch acts on the current player or the audio
/// manager, found through the game instance.
class UI_DevMenu_ButtonResponders : public eng::Component {
public:
    void OnGodPressed(bool bState);
    void OnGiveAllPressed(bool bState);
    void OnGiveSomePressed(bool bState);
    void OnNeverDropPressed(bool bState);
    void OnMuteMusicPressed(bool bState);
    void OnMuteSFXPressed(bool bState);
    void OnVolumeSlider(float) {}
    void OnSFXSlider(float) {}
    void OnMusicSlider(float) {}
    /// Teleports the ship to vPos in the room object's room, then closes the overlay.
    void RoomJumpButtonResponder(eng::Vec3 vPos, eng::GameObject* goRoomController);

    static void Describe(eng::Fields<UI_DevMenu_ButtonResponders>& f);
};

/// On each room button: where it jumps to, and which room.
class UI_SetDevModeButtonClickParams : public eng::Component {
public:
    eng::Vec3 m_vPos{};
    eng::Ref<eng::GameObject> m_goRoomController;

    /// Stores the jump and makes the button's click call the responder with it.
    void SetParams(eng::Vec3 vPos, eng::GameObject* go, UI_DevMenu_ButtonResponders* responder);

    static void Describe(eng::Fields<UI_SetDevModeButtonClickParams>& f);
};
