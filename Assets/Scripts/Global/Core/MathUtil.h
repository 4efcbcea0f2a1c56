#pragma once
// Integer clamps, Bezier points, and clamping to and bouncing off the walls of the current room.
#include <cstdint>

#include "Engine/Core/Math.h"

class MathUtil {
public:
    MathUtil() = delete;

    /// 1 when value > 0, else 0.
    static uint32_t Clamp01(int32_t value);
    /// 1 when value is not 0, else 0.
    static uint32_t Clamp01(uint32_t value);
    /// min below min, max above max, else value. Compared as signed 64-bit numbers, so a
    /// negative value gives min.
    static uint32_t Clamp(int32_t value, uint32_t min, uint32_t max);
    static uint32_t Clamp(uint32_t value, uint32_t min, uint32_t max);
    static uint64_t Clamp(uint64_t value, uint64_t min, uint64_t max);

    /// Quadratic Bezier point; t is clamped to 0..1.
    static eng::Vec3 GetCurvePoint(eng::Vec3 p0, eng::Vec3 p1, eng::Vec3 p2, float t);
    /// Cubic Bezier point; t is clamped to 0..1.
    static eng::Vec3 GetBezierCurvePoint(eng::Vec3 p0, eng::Vec3 p1, eng::Vec3 p2, eng::Vec3 p3, float t);

    // Room bounds. The playable area of a room of game A is +-1.76 x +-0.8 around the room's
    // origin, game B's arena +-1.9 x +-1.0 around its own; fFudge is the object's radius or
    // margin. The two-argument forms read the origin of the current room from the source set
    // below; the others take it explicitly.

    /// The position clamped into the room, z = 0. A position the clamp returns always reads
    /// as inside to the reflection check.
    static eng::Vec3 GetBoundsCheckedVector(eng::Vec2 position, float fFudge);
    static eng::Vec3 GetBoundsCheckedVector(eng::Vec2 position, float fFudge, eng::Vec2 roomOrigin);

    /// The wall normal the position crosses, not normalised: x is -1 past the right wall and +1
    /// past the left (left wins), pointing back into the room; y is +1 past the top and -1 past
    /// the bottom (bottom wins), pointing outward. A reflection off one wall does not care about
    /// the sign; in a corner the two components are used with exactly these signs.
    static eng::Vec2 GetReflectionVectorFromBoundsCheck(eng::Vec2 position, float fFudge);
    static eng::Vec2 GetReflectionVectorFromBoundsCheck(eng::Vec2 position, float fFudge, eng::Vec2 roomOrigin);
    static eng::Vec2 GetReflectionVectorFromBrakkusBoundsCheck(eng::Vec2 position, float fFudge);
    static eng::Vec2 GetReflectionVectorFromBrakkusBoundsCheck(eng::Vec2 position, float fFudge, eng::Vec2 arenaOrigin);

    /// Where the two-argument forms get the current room's origin (tests stand in here). By
    /// default game A's room is the game context's (0, 0 until the first game start) and game
    /// B's arena sits at (0, -0.08). nullptr restores the default.
    using RoomOriginSource = eng::Vec2 (*)();
    static void SetRoomOriginSource(RoomOriginSource source);
    static void SetBrakkusRoomOriginSource(RoomOriginSource source);
};
