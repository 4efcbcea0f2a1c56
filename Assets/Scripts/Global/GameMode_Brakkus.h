#pragma once
// The static front of game B's arena: other components reach the arena's controller, the wave
// number and the hold on the player between waves through it. The wave rules themselves are
// the controller's (Game/RoomControllers/rc_BrakkusController); deaths, respawn timing and
// pausing are the common game mode's.
#include <cstdint>

#include "Engine/Core/Entity.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"

class rc_BrakkusController;

class GameMode_Brakkus {
public:
    GameMode_Brakkus() = delete;

    /// The arena is centred a little below the screen's centre, under the HUD line.
    static constexpr eng::Vec2 s_vArenaOrigin{0.0f, -0.08f};
    /// Shown by the HUD as "W:" and the number; 0 during the first announcement.
    inline static uint32_t s_iWaveNumber = 1;

    static void SetControllerReference(rc_BrakkusController* gc);
    static rc_BrakkusController* GetController();
    static eng::Vec2 GetRoomOrigin() { return s_vArenaOrigin; }
    static void SetCanPause(bool bState);
    /// Invulnerable and unable to move or fire.
    static void LockPlayer();
    static void UnlockPlayer();
    /// To the arena's centre with the starting weapons: double shot, speed 1, multiplier 1.
    static void ResetPlayer();

    // Registrations with the arena's controller; without a controller they do nothing and
    // return 0 (the object is left alone).
    static int32_t AddRoomObjectToRoomController(eng::GameObject* go);
    static int32_t AddRoomItemToRoomController(eng::GameObject* go);
    static int32_t AddRoomObstacleToRoomController(eng::GameObject* go);
    /// Whether a spawner may add another enemy or item to the wave (false with no controller).
    static bool CanSpawnRoomObject();
    static bool CanSpawnItem();
    static void CheckFirstSecondKill(eng::Vec3 vPos);

private:
    inline static eng::Ref<rc_BrakkusController> m_gcActiveRoomController;
};
