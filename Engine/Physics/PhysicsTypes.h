#pragma once
// Plain definition and result records of the physics adapter. Everything here is in world
// units (1 unit = 100 pixels) and degrees; the adapter scales to Box2D metres and radians.
#include <array>
#include <cstdint>

#include "Engine/Core/Math.h"
#include "Engine/Data/EnumNames.h"
#include "Engine/Physics/PhysicsId.h"

namespace eng {

enum class BodyType : uint8_t { Static, Kinematic, Dynamic };
constexpr auto EnumNamesOf(BodyType) { return EnumNames("static", "kinematic", "dynamic"); }
enum class ShapeType : uint8_t { Box, Circle, Polygon };
// A query shape is a box or a circle: files name no polygon.
constexpr auto EnumNamesOf(ShapeType) { return EnumNames("box", "circle"); }

constexpr int kMaxPolygonPoints = 8;  // Box2D's limit for one convex polygon
constexpr int kPhysicsLayerCount = 32;
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

struct WorldDef {
    Vec2 gravity{0, 0};  // units per second squared; the games fly in space
    /// Shapes are a few pixels across, which sits near Box2D's contact tolerances at 1 unit =
    /// 1 metre. Scaled up, a 4-pixel bullet is 0.4 m. The cost: Box2D caps a body's travel at
    /// 2 m per step, so bodies move at most 120 / metresPerUnit units per second (12 at 10).
    float metresPerUnit = 10.0f;
    int velocityIterations = 8;
    int positionIterations = 3;
    // Reserved up front so that steady play never grows a buffer.
    uint32_t bodyCapacity = 1024;
    uint32_t colliderCapacity = 2048;
    uint32_t queryColliderCapacity = 1024;
    uint32_t eventCapacity = 4096;
};

struct BodyDef {
    BodyType type = BodyType::Dynamic;
    Vec2 position;
    float angleDegrees = 0;
    Vec2 velocity;
    /// Driven body: moved with MoveTo each step (velocity = (target - position) / step), and
    /// stopped (velocity 0) in every step that has no MoveTo, so nothing drifts while paused. A
    /// driven dynamic body also gets gravity scale 0 and fixed rotation. Use it for everything
    /// that is "moved to a position": ships, enemies, sparks. Kinematic bodies synced from a
    /// transform are driven kinematic bodies.
    bool moveToPosition = false;
    bool fixedRotation = false;
    float gravityScale = 1;
    float linearDamping = 0;
    float angularDamping = 0;
    bool continuous = false;  // Box2D "bullet": swept against other dynamic bodies too
    bool allowSleep = true;
    bool awake = true;
    bool enabled = true;
    uint64_t userData = 0;
};

struct ColliderDef {
    ShapeType shape = ShapeType::Box;
    Vec2 size{1, 1};         // box: full width and height
    float radius = 0.5f;     // circle
    Vec2 offset;             // box and circle centre in body space
    float angleDegrees = 0;  // box rotation in body space
    /// Polygon corners in body space. Box2D needs one convex polygon of 3..8 points; concave
    /// input is replaced by its convex hull (with a warning).
    std::array<Vec2, kMaxPolygonPoints> points{};
    int pointCount = 0;
    bool isTrigger = false;
    bool enabled = true;
    uint8_t layer = 0;           // 0..31
    uint32_t mask = kAllLayers;  // layers this collider touches; both sides must agree
    float density = 1;
    float friction = 0;  // ships and bullets slide along walls
    float restitution = 0;
    uint64_t userData = 0;
};

/// A light collider that is not a Box2D body (bullets): each step it asks the broad-phase tree
/// what its swept shape touched since the last step, so fast small shapes never tunnel through
/// thin walls, and it receives the same contact events as colliders on bodies. It never pushes
/// anything and is never pushed.
struct QueryColliderDef {
    ShapeType shape = ShapeType::Circle;  // Circle or Box
    float radius = 0.02f;
    Vec2 size{0.04f, 0.04f};
    Vec2 offset;  // in the collider's own frame (rotates with it)
    Vec2 position;
    float angleDegrees = 0;
    bool isTrigger = false;
    bool enabled = true;
    uint8_t layer = 0;
    uint32_t mask = kAllLayers;
    uint64_t userData = 0;
};

/// One side of a contact, resolved at dispatch time.
struct ColliderRef {
    ColliderId collider;
    BodyId body;            // empty for query colliders
    uint64_t userData = 0;  // the collider's user data
};

enum class ContactKind : uint8_t {
    Enter,         // two solid colliders began touching
    Stay,          // still touching at the end of a later step
    Exit,          // stopped touching
    TriggerEnter,  // overlap with a trigger (either side) began
    TriggerStay,   // still overlapping at the end of a later step
    TriggerExit,   // that overlap ended
};

constexpr bool IsTriggerKind(ContactKind k) {
    return k == ContactKind::TriggerEnter || k == ContactKind::TriggerStay || k == ContactKind::TriggerExit;
}

struct ContactEvent {
    ContactKind kind = ContactKind::Enter;
    ColliderRef self;
    ColliderRef other;
    /// First contact point (world units). Trigger pairs and exits carry an estimate: the point
    /// between the two shapes' bounds (Box2D computes no manifold for sensors).
    Vec2 point;
    Vec2 normal;  // unit, pointing from this collider toward the other
};

struct RayHit {
    ColliderRef collider;
    Vec2 point;
    Vec2 normal;         // surface normal of the hit collider (facing the ray)
    float distance = 0;  // from the ray origin, world units
};

}  // namespace eng
