#pragma once
// World units <-> Box2D metres, and degrees <-> radians. Only the adapter sees metres.
#include <box2d/box2d.h>

#include "Engine/Core/Math.h"

namespace eng::physics_detail {

struct PhysicsScale {
    float metresPerUnit = 10.0f;
    float unitsPerMetre = 0.1f;

    explicit PhysicsScale(float metres = 10.0f) : metresPerUnit(metres), unitsPerMetre(1.0f / metres) {}
    b2Vec2 ToB2(Vec2 v) const { return {v.x * metresPerUnit, v.y * metresPerUnit}; }
    Vec2 FromB2(b2Vec2 v) const { return {v.x * unitsPerMetre, v.y * unitsPerMetre}; }
    float ToB2(float length) const { return length * metresPerUnit; }
    float FromB2(float length) const { return length * unitsPerMetre; }
    static float ToRadians(float degrees) { return degrees * kDeg2Rad; }
    static float ToDegrees(float radians) { return radians * kRad2Deg; }
    static Vec2 Plain(b2Vec2 v) { return {v.x, v.y}; }  // unit vectors need no scaling
};

}  // namespace eng::physics_detail
