#pragma once
// The running game as the parts below the game instance and the game mode reach it: guns,
// bullets, hit points and death payouts, enemies and movers, pick-ups and the player's own
// components. They see three small faces and never the classes behind them:
//
//   IGamePlayer   the player state's flags and score (the player state answers)
//   IGameServices the player's objects, the audio manager, the camera, which game runs
//                 (the game instance answers, from its creation to its end)
//   IGameRules    what only the rules of the game decide: the room origin, deaths, the
//                 completion, achievements, pausing and the arena's wave (the game modes answer)
//
// The game instance and the game mode fill in the one context; until they do every question
// reads as "no player, no game" (tests, tools), and what the rules would do is nothing.
#include <cstdint>

#include "Engine/Core/Math.h"
#include "Global/Core/Types.h"

namespace eng {
class Component;
class GameObject;
}  // namespace eng
class GameAudioManager;
class PlayerController;
class PlayerState;

/// What the player state tells the parts that must not know its class.
class IGamePlayer {
public:
    virtual bool PlayerIsAlive() const = 0;
    /// False while a room transition or a respawn holds the ship.
    virtual bool GetPlayerCanMove() const = 0;
    virtual float GetPlayerMovementSpeed() const = 0;
    /// Points times the multiplier; false while scoring is locked.
    virtual bool AddScore(uint32_t iScore) = 0;
    virtual bool DecMultiplier(uint32_t iAmount) = 0;

protected:
    ~IGamePlayer() = default;
};

/// What the game instance offers while it lives.
class IGameServices {
public:
    virtual eng::GameObject* GetPlayerObject() const = 0;
    virtual PlayerState* GetPlayerState() const = 0;
    /// The same player state, by its face for the lower parts.
    virtual IGamePlayer* GetPlayer() const = 0;
    virtual PlayerController* GetPlayerController() const = 0;
    virtual eng::Vec2 GetPlayerTrajectory() const = 0;
    virtual bool m_bIsQuellan() const = 0;
    virtual GameAudioManager* GetAudioManager() const = 0;
    /// The game camera's object.
    virtual eng::GameObject* GetGameCamera() const = 0;

protected:
    ~IGameServices() = default;
};

/// What the rules of the game decide for the parts below them.
class IGameRules {
public:
    /// The camera's resting origin: the centre of every bounds test.
    virtual eng::Vec2 RoomOrigin() const = 0;
    /// A hit: the player is marked for death unless invulnerable.
    virtual void OnPlayerHasDied() = 0;
    virtual void BeginCompletionSequence() = 0;
    virtual void AchievementUnlocked(EAchievementIdentifier iAchievementID) = 0;
    virtual void SetCanPause(bool bState) = 0;
    virtual void PauseGame() = 0;
    virtual void UnPauseGame() = 0;
    virtual void ToggleDevMenu() = 0;
    /// Game B's wave takes a spawned object; anywhere else it is woken as a room would.
    virtual void AddToWave(eng::GameObject* go) = 0;
    /// False while the running wave's list is full; true when no wave runs.
    virtual bool WaveTakesMore() const = 0;
    /// A player bullet touched an arena enemy at this position.
    virtual void CheckFirstSecondKill(eng::Vec3 vPos) = 0;

protected:
    ~IGameRules() = default;
};

class GameContext {
public:
    /// The one context of the process.
    static GameContext& Get();

    /// The game instance, from its creation to its end.
    IGameServices* services = nullptr;
    /// The game modes' rules: in place from the game instance's creation, every game start and
    /// every reset of what a game leaves behind.
    IGameRules* rules = nullptr;
    /// Set at every game start by the game mode: from then on the movers read the player
    /// state's flags and the rules' room rather than the ship object and the clamp helpers.
    bool gameStarted = false;

    // ---- null-safe answers ------------------------------------------------------------------
    eng::GameObject* PlayerObject() const { return services ? services->GetPlayerObject() : nullptr; }
    IGamePlayer* Player() const { return services ? services->GetPlayer() : nullptr; }
    /// True while game A runs (and when no game instance says otherwise).
    bool IsQuellan() const { return services ? services->m_bIsQuellan() : true; }
    GameAudioManager* Audio() const { return services ? services->GetAudioManager() : nullptr; }
    /// The room the game mode names from the first game start on; (0, 0) before.
    eng::Vec2 RoomOrigin() const { return gameStarted && rules ? rules->RoomOrigin() : eng::Vec2{}; }
    /// A player state exists and says it is alive (movement locks do not count).
    bool PlayerStateSaysAlive() const;
    /// A player state exists, is alive and may move (enemies treat a locked player as absent).
    bool PlayerMayMove() const;
    void AchievementUnlocked(EAchievementIdentifier iAchievementID) const {
        if (rules) rules->AchievementUnlocked(iAchievementID);
    }
};
