#include "Support/Floors.h"

#include <SDL.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace floors {

namespace {
constexpr int kPictureWidth = 384, kPictureHeight = 216, kSpriteSide = 16;
constexpr float kPixelsPerUnit = 100.0f;
constexpr float kMetresPerUnit = 10.0f;  // as the engine's physics adapter scales
constexpr float kStep = 1.0f / 60.0f;

using Clock = std::chrono::steady_clock;
double MicrosecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}
}  // namespace

std::vector<uint32_t> TestSpritePixels() {
    std::vector<uint32_t> pixels(kSpriteSide * kSpriteSide);
    for (int y = 0; y < kSpriteSide; ++y)
        for (int x = 0; x < kSpriteSide; ++x) {
            const int edge = std::min(std::min(x, kSpriteSide - 1 - x), std::min(y, kSpriteSide - 1 - y));
            const uint32_t r = 255, g = 120 + 8 * x, b = 60 + 10 * y, a = edge == 0 ? 96 : 255;
            pixels[y * kSpriteSide + x] = r | g << 8 | b << 16 | a << 24;  // RGBA bytes in memory order
        }
    return pixels;
}

eng::Vec2 SpriteGridPosition(int i) {
    return {-1.84f + 3.68f * float(i % 50) / 49.0f, -1.0f + 2.0f * float(i / 50) / 39.0f};
}

// ---- drawing ---------------------------------------------------------------------------------

SpriteCopyFloor::~SpriteCopyFloor() {
    if (m_texture) SDL_DestroyTexture(m_texture);
    if (m_sdl) SDL_DestroyRenderer(m_sdl);
    if (m_surface) SDL_FreeSurface(m_surface);
}

bool SpriteCopyFloor::Init(int sprites) {
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, kPictureWidth, kPictureHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!m_surface) return false;
    m_sdl = SDL_CreateSoftwareRenderer(m_surface);
    if (!m_sdl) return false;
    // The format the engine's textures take.
    m_texture = SDL_CreateTexture(m_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSpriteSide, kSpriteSide);
    if (!m_texture) return false;
    std::vector<uint32_t> pixels = TestSpritePixels();
    for (uint32_t& p : pixels) p = (p & 0xFF000000u) | (p & 0xFFu) << 16 | (p & 0xFF00u) | (p >> 16 & 0xFFu);
    SDL_UpdateTexture(m_texture, nullptr, pixels.data(), kSpriteSide * 4);
    SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_BLEND);
    m_topLeft.clear();
    for (int i = 0; i < sprites; ++i) {
        const eng::Vec2 w = SpriteGridPosition(i);
        // The engine's camera: the origin at the picture's centre, y up; the sprite's pivot at its centre.
        m_topLeft.push_back({std::round(kPictureWidth * 0.5f + w.x * kPixelsPerUnit - kSpriteSide * 0.5f),
                             std::round(kPictureHeight * 0.5f - w.y * kPixelsPerUnit - kSpriteSide * 0.5f)});
    }
    return true;
}

double SpriteCopyFloor::Frame() {
    const auto start = Clock::now();
    SDL_SetRenderDrawColor(m_sdl, 0, 0, 0, 255);
    SDL_RenderClear(m_sdl);
    for (const eng::Vec2& p : m_topLeft) {
        const SDL_Rect dst{static_cast<int>(p.x), static_cast<int>(p.y), kSpriteSide, kSpriteSide};
        SDL_RenderCopy(m_sdl, m_texture, nullptr, &dst);
    }
    SDL_RenderFlush(m_sdl);
    return MicrosecondsSince(start);
}

// ---- logic and physics -----------------------------------------------------------------------

namespace {
class CountHits final : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture*) override {
        ++hits;
        return true;
    }
    int64_t hits = 0;
};
}  // namespace

QueryFloor::QueryFloor() : m_world(std::make_unique<b2World>(b2Vec2{0, 0})) {}
QueryFloor::~QueryFloor() = default;

double QueryFloor::Step(const std::vector<FloorBody>& bodies, const std::vector<FloorBody>& bullets) {
    // Bodies come and go with the wave; make or drop the difference before the clock starts.
    while (m_bodies.size() > bodies.size()) {
        m_world->DestroyBody(m_bodies.back());
        m_bodies.pop_back();
        m_radii.pop_back();
    }
    for (size_t i = 0; i < bodies.size(); ++i) {
        if (i < m_bodies.size() && m_radii[i] == bodies[i].radius) continue;
        if (i < m_bodies.size()) m_world->DestroyBody(m_bodies[i]);
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.fixedRotation = true;
        b2Body* body = m_world->CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = bodies[i].radius * kMetresPerUnit;
        body->CreateFixture(&circle, 1.0f);
        if (i < m_bodies.size()) m_bodies[i] = body, m_radii[i] = bodies[i].radius;
        else m_bodies.push_back(body), m_radii.push_back(bodies[i].radius);
    }

    const auto start = Clock::now();
    for (size_t i = 0; i < bodies.size(); ++i) {
        const FloorBody& b = bodies[i];
        m_bodies[i]->SetTransform(b2Vec2{b.position.x * kMetresPerUnit, b.position.y * kMetresPerUnit}, 0);
        m_bodies[i]->SetLinearVelocity(b2Vec2{b.velocity.x * kMetresPerUnit, b.velocity.y * kMetresPerUnit});
    }
    m_world->Step(kStep, 8, 3);  // the engine's iteration counts
    CountHits hits;
    for (const FloorBody& q : bullets) {
        // The sweep of this step: from a step back along the velocity to where the bullet is.
        const eng::Vec2 from = q.position - q.velocity * kStep;
        b2AABB box;
        box.lowerBound = b2Vec2{(std::min(from.x, q.position.x) - q.radius) * kMetresPerUnit,
                                (std::min(from.y, q.position.y) - q.radius) * kMetresPerUnit};
        box.upperBound = b2Vec2{(std::max(from.x, q.position.x) + q.radius) * kMetresPerUnit,
                                (std::max(from.y, q.position.y) + q.radius) * kMetresPerUnit};
        m_world->QueryAABB(&hits, box);
    }
    m_hits += hits.hits;
    return MicrosecondsSince(start);
}

}  // namespace floors
