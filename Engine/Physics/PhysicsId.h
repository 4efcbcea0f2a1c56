#pragma once
// Small checked ids for physics bodies and colliders: a slot index plus the generation the slot
// had when the id was made. Destroying the thing bumps the slot's generation, so every old id
// reads as empty afterwards. Generation 0 is never handed out, so a default id is empty.
#include <cstdint>

namespace eng {

template <class Tag>
struct PhysicsId {
    uint32_t index = 0;
    uint32_t generation = 0;

    constexpr bool IsEmpty() const { return generation == 0; }
    constexpr explicit operator bool() const { return generation != 0; }
    constexpr bool operator==(const PhysicsId&) const = default;

    /// One 64-bit word, for user data and hashing.
    constexpr uint64_t Packed() const { return (uint64_t(generation) << 32) | index; }
    static constexpr PhysicsId FromPacked(uint64_t v) { return {uint32_t(v), uint32_t(v >> 32)}; }
};

struct BodyIdTag;
struct ColliderIdTag;
using BodyId = PhysicsId<BodyIdTag>;
/// Names a collider on a body or a query collider (bullets); both kinds share one id space,
/// so events, layers, enable and user data work the same for either.
using ColliderId = PhysicsId<ColliderIdTag>;

}  // namespace eng
