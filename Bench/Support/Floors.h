#pragma once
// Floors: the least any engine could spend on the same work, measured in the same run as the
// engine's figure so that a busy machine slows both alike. A benchmark prints its figure as a
// multiple of its floor ("1.4x floor").
//
// - SpriteCopyFloor: the same 16 x 16 alpha sprites copied into a 384 x 216 picture by a bare
//   SDL software-renderer loop (clear, one SDL_RenderCopy per sprite), no engine in between.
// - QueryFloor: the stress arena's bodies as bare Box2D circles and its bullets as bare
//   broad-phase tree queries over each bullet's sweep: one Box2D step and one query per bullet.
#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Core/Math.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
class b2World;
class b2Body;

namespace floors {

/// The 16 x 16 test sprite's pixels (RGBA, top row first): opaque inside, a half-transparent rim.
std::vector<uint32_t> TestSpritePixels();
/// Where sprite i of the sprite benches stands, in world units (the camera at the origin, 100
/// pixels per unit): a 50-wide grid over the whole picture.
eng::Vec2 SpriteGridPosition(int i);

class SpriteCopyFloor {
public:
    SpriteCopyFloor() = default;
    ~SpriteCopyFloor();
    SpriteCopyFloor(const SpriteCopyFloor&) = delete;
    SpriteCopyFloor& operator=(const SpriteCopyFloor&) = delete;

    bool Init(int sprites);
    /// One picture; returns its time in microseconds.
    double Frame();

private:
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_sdl = nullptr;
    SDL_Texture* m_texture = nullptr;
    std::vector<eng::Vec2> m_topLeft;  // in pixels
};

/// One body or bullet of the floor, in world units.
struct FloorBody {
    eng::Vec2 position;
    eng::Vec2 velocity;  // units per second
    float radius;
};

class QueryFloor {
public:
    QueryFloor();
    ~QueryFloor();
    QueryFloor(const QueryFloor&) = delete;
    QueryFloor& operator=(const QueryFloor&) = delete;

    /// One fixed step of 1/60 s: bodies teleported to where the arena has them and stepped,
    /// then every bullet's sweep queried against the tree. Returns microseconds.
    double Step(const std::vector<FloorBody>& bodies, const std::vector<FloorBody>& bullets);
    int64_t Hits() const { return m_hits; }

private:
    std::unique_ptr<b2World> m_world;
    std::vector<b2Body*> m_bodies;
    std::vector<float> m_radii;
    int64_t m_hits = 0;  // kept so the queries cannot be optimised away
};

/// figure / floor, 0 without a floor figure.
inline double Ratio(double figure, double floor) { return floor > 0 ? figure / floor : 0.0; }

}  // namespace floors
