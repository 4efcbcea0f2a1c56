#include "Global/Core/MathUtil.h"

#include "Global/Core/Types.h"
#include "Global/GameContext.h"

namespace {

eng::Vec2 DefaultRoomOrigin() { return GameContext::Get().RoomOrigin(); }
eng::Vec2 DefaultBrakkusRoomOrigin() { return {0.0f, -0.08f}; }

MathUtil::RoomOriginSource s_pRoomOriginSource = &DefaultRoomOrigin;
MathUtil::RoomOriginSource s_pBrakkusRoomOriginSource = &DefaultBrakkusRoomOrigin;

// Clamp into [lo, hi]; when an object is wider than the room (lo > hi) it sits at the centre.
float ClampInto(float v, float lo, float hi, float centre) {
    if (lo > hi) return centre;
    return v < lo ? lo : (v > hi ? hi : v);
}

// The three rules of the wall normal, with the tests written against the same limits the
// clamp uses (x + fudge > o + half is x > o + half - fudge), so a clamped position is inside.
eng::Vec2 WallNormal(eng::Vec2 p, float fFudge, eng::Vec2 o, float fHalfX, float fHalfY) {
    eng::Vec2 n;
    if (p.x < o.x - fHalfX + fFudge) n.x = 1.0f;
    else if (p.x > o.x + fHalfX - fFudge) n.x = -1.0f;
    if (p.y < o.y - fHalfY + fFudge) n.y = -1.0f;
    else if (p.y > o.y + fHalfY - fFudge) n.y = 1.0f;
    return n;
}

}  // namespace

uint32_t MathUtil::Clamp01(int32_t value) { return value > 0 ? 1u : 0u; }
uint32_t MathUtil::Clamp01(uint32_t value) { return value != 0 ? 1u : 0u; }

uint32_t MathUtil::Clamp(int32_t value, uint32_t min, uint32_t max) {
    const int64_t v = value;
    if (v < static_cast<int64_t>(min)) return min;
    if (v > static_cast<int64_t>(max)) return max;
    return static_cast<uint32_t>(value);
}

uint32_t MathUtil::Clamp(uint32_t value, uint32_t min, uint32_t max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

uint64_t MathUtil::Clamp(uint64_t value, uint64_t min, uint64_t max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

eng::Vec3 MathUtil::GetCurvePoint(eng::Vec3 p0, eng::Vec3 p1, eng::Vec3 p2, float t) {
    const float c = eng::Clamp01(t);
    return eng::Vec3::Lerp(eng::Vec3::Lerp(p0, p1, c), eng::Vec3::Lerp(p1, p2, c), c);
}

eng::Vec3 MathUtil::GetBezierCurvePoint(eng::Vec3 p0, eng::Vec3 p1, eng::Vec3 p2, eng::Vec3 p3, float t) {
    const float c = eng::Clamp01(t);
    const float d = 1.0f - c;
    return p0 * (d * d * d) + p1 * (3.0f * d * d * c) + p2 * (3.0f * d * c * c) + p3 * (c * c * c);
}

eng::Vec3 MathUtil::GetBoundsCheckedVector(eng::Vec2 position, float fFudge) {
    return GetBoundsCheckedVector(position, fFudge, s_pRoomOriginSource());
}

eng::Vec3 MathUtil::GetBoundsCheckedVector(eng::Vec2 p, float fFudge, eng::Vec2 o) {
    constexpr float hx = Types::s_fRoomCollisionBoundsX, hy = Types::s_fRoomCollisionBoundsY;
    return {ClampInto(p.x, o.x - hx + fFudge, o.x + hx - fFudge, o.x),
            ClampInto(p.y, o.y - hy + fFudge, o.y + hy - fFudge, o.y), 0.0f};
}

eng::Vec2 MathUtil::GetReflectionVectorFromBoundsCheck(eng::Vec2 position, float fFudge) {
    return GetReflectionVectorFromBoundsCheck(position, fFudge, s_pRoomOriginSource());
}

eng::Vec2 MathUtil::GetReflectionVectorFromBoundsCheck(eng::Vec2 position, float fFudge, eng::Vec2 roomOrigin) {
    return WallNormal(position, fFudge, roomOrigin, Types::s_fRoomCollisionBoundsX, Types::s_fRoomCollisionBoundsY);
}

eng::Vec2 MathUtil::GetReflectionVectorFromBrakkusBoundsCheck(eng::Vec2 position, float fFudge) {
    return GetReflectionVectorFromBrakkusBoundsCheck(position, fFudge, s_pBrakkusRoomOriginSource());
}

eng::Vec2 MathUtil::GetReflectionVectorFromBrakkusBoundsCheck(eng::Vec2 position, float fFudge, eng::Vec2 arenaOrigin) {
    return WallNormal(position, fFudge, arenaOrigin, Types::s_fBrakkusRoomCollisionBoundsX,
                      Types::s_fBrakkusRoomCollisionBoundsY);
}

void MathUtil::SetRoomOriginSource(RoomOriginSource source) {
    s_pRoomOriginSource = source ? source : &DefaultRoomOrigin;
}

void MathUtil::SetBrakkusRoomOriginSource(RoomOriginSource source) {
    s_pBrakkusRoomOriginSource = source ? source : &DefaultBrakkusRoomOrigin;
}
