#pragma once
// The game's camera. It frames exactly one room at a time: it rests over the active room,
// eases over to the next room when the player passes a doorway, jumps for teleports, and
// shakes when things explode. Its resting origin is also the room origin of the game rules
// (the game mode reads vCameraOrigin), so every bounds test follows the camera.
//
// The component moves its own object, which carries the engine's Camera2D. The origins are
// static: there is one game camera at a time, and the rules ask for the room origin even
// between games.
//
// In a scene file, on the object with the Camera2D:
//   { "type": "GameCamera" }
#include <cstdint>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Global/Core/Types.h"

class GameCamera : public eng::Component {
public:
    enum class ECameraState : int32_t { _IDLE = 0, _TRANSITIONING = 1 };

    /// Shake at most this much in total; a shake of 1 moves the camera up to 0.08 units.
    static constexpr float s_fMaxShake = 1.0f;

    float m_fCamShakeAmplitude = 0.0f;  // 0..1
    ECameraState m_iState = ECameraState::_IDLE;
    float m_fTransitionEventTime = 0.0f;  // game-clock time the current transition began

    /// Where the camera rests (read-only: the origin changes only through the operations below).
    static eng::Vec3 vCameraOrigin() { return m_vCameraOrigin; }
    static eng::Vec3 vOldCameraOrigin() { return m_vOldCameraOrigin; }
    /// The resting origin for a room object at p: 0.04 below its centre, at the camera's depth.
    static eng::Vec3 RestingOriginFor(eng::Vec3 vRoomPosition);

    /// Every game start: origin over a room at (0, 0), camera there, no shake.
    void SetDefaults();
    /// Starts the 0.35 s ease-in glide to the room at vNewOrigin; cancels any shake and
    /// broadcasts "_BEGIN_ROOM_TRANSITION".
    void BeginRoomTransition(eng::Vec3 vNewOrigin);
    /// Jumps at once to vNewOrigin exactly as given (no vertical offset, no depth change).
    void BeginTeleport(eng::Vec3 vNewOrigin);
    /// Jumps at once to rest over the room at vPos.
    void WarpToPosition(eng::Vec3 vPos);
    /// shake = clamp(shake + fAmount, 0, 1).
    void AddShake(float fAmount);

    /// Where the camera is placed this frame when idle with shake `fShake`, given a random
    /// point inside the unit sphere (pure, for tests and the frame step alike).
    static eng::Vec3 ShakenPosition(eng::Vec3 vOrigin, float fShake, eng::Vec3 vUnitSpherePoint);

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    /// The live game camera (the one made last), or null.
    static GameCamera* Current();

    static void Describe(eng::Fields<GameCamera>& f);

    /// Back to the origins of process start (tests).
    static void ResetStatics();

private:
    void PlaceCamera(eng::Vec3 vPos);
    void UpdateTransition();
    void UpdateShake();

    inline static eng::Vec3 m_vCameraOrigin{};
    inline static eng::Vec3 m_vOldCameraOrigin{};
    inline static eng::Ref<GameCamera> s_gcCurrent;
};

/// Carried by objects that shake the camera when they are destroyed (bullets, enemies with
/// hit points): AddShakeToCamera adds the shake of its size class to the game camera.
class AddCameraShake : public eng::Component {
public:
    ECamShakeAmount m_iAmount = ECamShakeAmount::_SMALL_ENEMY;

    void AddShakeToCamera();

    static void Describe(eng::Fields<AddCameraShake>& f) { f.Field("m_iAmount", &AddCameraShake::m_iAmount); }
};
