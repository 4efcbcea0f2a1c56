#pragma once
// The rules that tie the player, the camera and the rooms together. This is the part the
// application flow needs: the start in the spawn room, pausing, the end-of-frame death check
// and the achievement unlock. Room transitions, teleports, the warp to level 2, respawns and
// the completion sequence belong to the games and arrive with them.
#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Global/Core/Types.h"

/// Until the games bring their room controllers, the spawn room of each level carries this:
/// a room that reacts to nothing.
class rc_StandInRoom : public eng::Component {
public:
    virtual void OnRoomEnter() {}
    virtual void OnRoomExit() {}
    virtual void OnPlayerHasDied(uint32_t iLives) {}
    virtual void BeginPlayerRespawn() {}
    virtual void EndPlayerRespawn() {}
};

class GameMode {
public:
    GameMode() = delete;

    static void SetCanPause(bool bState) { m_bCanPause = bState; }
    static bool CanPause() { return m_bCanPause; }
    /// The room the player is in; null until the first room entry.
    static eng::Component* GetRoomController() { return m_gcActiveRoomController.Get(); }

    /// Start of a game: pausing allowed; the room controller of "ROOM_SpawnRoom" becomes the
    /// active room and hears OnRoomEnter; in game A the player is placed 2 s later.
    static void TransitionToDefaultRoom();
    static void EndTransitionToDefaultRoom();
    /// Only while pausing is allowed: on-screen controls off, game clock stopped, "_HIDE_HUD"
    /// then "_SHOW_PAUSE".
    static void PauseGame();
    /// Only while pausing is allowed: on-screen controls on, game clock running, "_RESET_HUD"
    /// then "_HIDE_PAUSE".
    static void UnPauseGame();
    static void ToggleDevMenu() {}
    /// After all per-frame work: carries out a death marked during the frame.
    static void DoLateUpdatePlayerDeathCheck();
    /// The one place achievements unlock: stored once, then its icon pops up.
    static void AchievementUnlocked(EAchievementIdentifier iAchievementID);

private:
    inline static bool m_bCanPause = false;
    inline static eng::Ref<eng::Component> m_gcActiveRoomController;
};
