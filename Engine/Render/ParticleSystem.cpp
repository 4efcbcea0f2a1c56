/*
 * Ages and moves a pool of particles and spawns new ones from a cycle clock. OnFrame passes a time
 * step to Simulate, which updates the living, removes the dead and then lets RunEmitter fire
 * bursts and the steady rate through Emit. Play resets the clock that RunEmitter advances; the
 * paused flag halts both, while stopping ends only emission. Random draws come from one sequence
 * per system, so their order is part of an effect's look.
 */
#include "Engine/Render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"

namespace eng {

bool FieldCodec<ParticleEmitterSettings>::Read(const Json& j, ParticleEmitterSettings& out, LoadContext&,
                                               std::string& error) {
    std::string why;
    if (!out.ReadJsonValue(j, &why)) {
        error = why;
        return false;
    }
    return true;
}

ParticleSystem::ParticleSystem() = default;

// The reserve uses the limit at creation. If maxParticles is raised later, push_back may
// reallocate and invalidate spans from Particles() or MutableParticles().
void ParticleSystem::OnCreate() {
    // The whole pool up front: emitting and shattering never allocate during play.
    m_particles.reserve(static_cast<size_t>(std::max(1, settings.maxParticles)));
}

// A system already started by a Play() call is not restarted here.
void ParticleSystem::OnStart() {
    if (settings.playOnStart && !m_playing) Play();
}

void ParticleSystem::OnReuse() {
    // A pooled copy starts empty and idle, as a new one; playOnStart plays it again.
    Stop(true);
    // Stop leaves the clock as it was. The random state is not reset either, so a reused copy
    // carries on its sequence.
    m_cycleTime = 0;
}

void ParticleSystem::OnFrame() {
    if (!World::HasCurrent()) return;
    const Time& t = World::Current().time();
    Simulate(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void ParticleSystem::Play() {
    if (m_paused) {
        m_paused = false;
        // Resumes mid-cycle. Without a pause, Play on a running system restarts the cycle and
        // keeps the live particles.
        if (m_playing) return;
    }
    m_playing = true;
    m_emitting = true;
    m_cycleTime = 0;
    // The delay runs once per Play; looping does not repeat it.
    m_delayLeft = settings.startDelay;
    m_rateCarry = 0;
    m_nextBurst = 0;
}

void ParticleSystem::Pause() { m_paused = true; }

// Clearing the pause as well lets the remaining particles run out, since Simulate does nothing
// while paused.
void ParticleSystem::Stop(bool clear) {
    m_emitting = false;
    m_playing = false;
    m_paused = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { m_particles.clear(); }

float ParticleSystem::NextFloat() {
    // Seeding waits for the first draw, so a seed loaded after construction counts; changing it
    // after that draw has no effect.
    if (!m_rngSeeded) {
        // Same seed, same creation order: the same sparks every run.
        m_rng = (uint64_t(settings.seed) << 32) ^ (CreationSequence() * 0x9E3779B97F4A7C15ull) ^ 0x5DEECE66Dull;
        m_rngSeeded = true;
    }
    // splitmix64
    uint64_t z = (m_rng += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, and dividing by 2^24 - 1 makes both 0 and 1 reachable.
    return static_cast<float>(z >> 40) / static_cast<float>((1u << 24) - 1);
}

// Adding, removing or reordering NextFloat calls here changes how every seeded effect looks.
Particle ParticleSystem::MakeParticle() {
    const ParticleEmitterSettings& s = settings;
    Particle p;
    Vec2 offset;
    switch (s.shape) {
        case EmitterShape::Point: break;
        case EmitterShape::Circle: {
            // The square root spreads points evenly over the disc: a draw of 0.25 gives half the
            // radius, which encloses a quarter of the area.
            float angle = NextFloat() * 2 * kPi, r = s.radius * std::sqrt(NextFloat());
            offset = {std::cos(angle) * r, std::sin(angle) * r};
            break;
        }
        case EmitterShape::Box:
            offset = {(NextFloat() - 0.5f) * s.boxSize.x, (NextFloat() - 0.5f) * s.boxSize.y};
            break;
    }
    // The spread is centred on the direction: 90 with a spread of 60 gives 60 to 120 degrees.
    float degrees = s.directionDegrees + (NextFloat() - 0.5f) * s.spreadDegrees;
    Vec2 velocity = Vec2::FromAngleDegrees(degrees) * RangeValue(s.speedMin, s.speedMax);
    // World particles take the object's transform once, at birth, and do not follow it later.
    // Local ones stay relative, and ToWorld converts them.
    if (s.space == ParticleSpace::World && gameObject()) {
        const Transform& t = gameObject()->transform();
        p.position = t.TransformPoint(Vec3{offset, 0});
        p.velocity = t.TransformDirection(Vec3{velocity, 0});
        p.position.z = t.Position().z;
    } else {
        p.position = Vec3{offset, 0};
        p.velocity = Vec3{velocity, 0};
    }
    p.color = Color::Lerp(s.color, s.color2, NextFloat());
    p.size = RangeValue(s.sizeMin, s.sizeMax);
    p.lifetime = p.remaining = RangeValue(s.lifetimeMin, s.lifetimeMax);
    return p;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && ParticleCount() < settings.maxParticles; ++i) {
        Particle p = MakeParticle();
        // A lifetime range may include 0; such a particle is dropped but still uses up one of
        // `count`.
        if (p.remaining > 0) m_particles.push_back(p);
    }
}

// Also returns false for a particle with no time left.
bool ParticleSystem::Emit(const Particle& p) {
    if (ParticleCount() >= settings.maxParticles || p.remaining <= 0) return false;
    m_particles.push_back(p);
    return true;
}

// An index out of range is ignored. A particle with no time left is accepted and goes at the next
// Simulate that advances time.
void ParticleSystem::SetParticle(int index, const Particle& p) {
    if (index < 0 || index >= ParticleCount()) return;
    m_particles[static_cast<size_t>(index)] = p;
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out.assign(m_particles.begin(), m_particles.end());
    return ParticleCount();
}

void ParticleSystem::SetParticles(std::span<const Particle> ps) {
    // Happens before `ps` is read, so `ps` must not view this system's own pool.
    m_particles.clear();
    for (const Particle& p : ps) {
        if (ParticleCount() >= settings.maxParticles) break;
        if (p.remaining > 0) m_particles.push_back(p);
    }
}

Vec3 ParticleSystem::ToWorld(Vec3 particlePosition) const {
    if (settings.space == ParticleSpace::World || !gameObject()) return particlePosition;
    return gameObject()->transform().TransformPoint(particlePosition);
}

void ParticleSystem::RunEmitter(float dt) {
    // Time beyond the delay still emits: a delay of 0.5 and a step of 0.6 leave 0.1.
    if (m_delayLeft > 0) {
        float used = std::min(m_delayLeft, dt);
        m_delayLeft -= used;
        dt -= used;
        if (dt <= 0) return;
    }
    // Code can set a duration of 0 directly; without this floor a looping system would never use
    // up `dt`.
    const float duration = std::max(settings.duration, 1e-3f);
    while (dt > 0 && m_emitting) {
        float step = std::min(dt, duration - m_cycleTime);
        float end = m_cycleTime + step;
        const bool cycleEnds = end >= duration;
        // A burst exactly at the end of a step waits for the next one, except at the cycle's end,
        // where no later step would reach it. Bursts timed past the duration do not fire.
        while (m_nextBurst < settings.bursts.size() && (settings.bursts[m_nextBurst].time < end ||
                                                        (cycleEnds && settings.bursts[m_nextBurst].time <= duration))) {
            Emit(settings.bursts[m_nextBurst].count);
            ++m_nextBurst;
        }
        // At rate 20 a step of 0.016 s adds 0.32, so the fourth step reaches 1.28, emits one and
        // carries 0.28.
        m_rateCarry += settings.rateOverTime * step;
        int whole = static_cast<int>(m_rateCarry + 1e-4f);  // float sums fall just short
        if (whole > 0) {
            Emit(whole);
            // Subtracted even when a full pool turned particles away, so no backlog bursts out
            // later.
            m_rateCarry -= static_cast<float>(whole);
        }
        dt -= step;
        m_cycleTime = end;
        if (cycleEnds) {
            if (settings.looping) {
                m_cycleTime = 0;
                m_nextBurst = 0;
            } else {
                m_emitting = false;
            }
        }
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (m_paused) return;
    const float dt = seconds * simulationSpeed;
    if (dt <= 0) return;
    const Vec3 gravity{settings.gravity, 0};
    // Floored at 0 because a strong drag over a long step would otherwise reverse the velocity:
    // drag 100 over 0.016 s gives -0.6.
    const float keep = std::max(0.0f, 1.0f - settings.drag * dt);
    for (Particle& p : m_particles) {
        p.remaining -= dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.remaining <= 0; });
    // Emission follows the update, so new particles are first aged and moved in the next step.
    if (m_emitting) RunEmitter(dt);
    // Playback ends only when emission is over and the last particle has died.
    if (m_playing && !m_emitting && m_particles.empty()) m_playing = false;
}

ENG_REGISTER_COMPONENT(ParticleSystem)

}  // namespace eng
