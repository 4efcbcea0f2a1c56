#pragma once
// A pool of particles and the emitter that feeds it (settings in ParticleEmitterSettings.h).
// The simulation runs in the frame step on scaled time times `simulationSpeed` (so particles
// freeze while the game clock stands still), or on real time with `useUnscaledTime`.
// Particles can also be read and written one by one (the pixel shatter builds a whole burst
// and hands it over with SetParticles).
//
// Positions are in the system's space: relative to its object (moved and rotated with it) for
// "local" systems, world positions for "world" ones. Sizes are world units (0.01 = one pixel).
//
// Scene fields: "emitter" (the settings object), "simulationSpeed", "useUnscaledTime",
// "sortingOrder".
#include <cstdint>
#include <span>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Render/ParticleEmitterSettings.h"
#include "Engine/Render/RenderList.h"

namespace eng {

struct Particle {
    Vec3 position;
    Vec3 velocity;                 // units per second
    Color color = Color::White();  // start colour; colour over life multiplies it
    float size = 0.01f;            // start size; size over life multiplies it
    float lifetime = 1;            // start lifetime, seconds
    float remaining = 1;           // seconds left; the particle dies at 0
    float Age01() const { return lifetime > 0 ? Clamp01(1.0f - remaining / lifetime) : 1.0f; }
};

template <>
struct FieldCodec<ParticleEmitterSettings> {
    static const char* Expected() { return "an emitter settings object"; }
    static bool Read(const Json& j, ParticleEmitterSettings& out, LoadContext&, std::string& error);
};

class ParticleSystem : public Component, public RenderList<ParticleSystem> {
public:
    ParticleSystem();

    ParticleEmitterSettings settings;
    float simulationSpeed = 1;
    bool useUnscaledTime = false;
    int sortingOrder = 0;

    // ---- playback ----------------------------------------------------------------------------
    /// Starts emitting (from the start of a cycle unless paused) and simulating.
    void Play();
    /// Freezes emission and every particle where they are.
    void Pause();
    /// Stops emitting; particles alive run out. `clear` removes them at once.
    void Stop(bool clear = false);
    /// Removes every particle (emission state unchanged).
    void Clear();
    bool IsPlaying() const { return m_playing && !m_paused; }
    bool IsPaused() const { return m_paused; }
    bool IsEmitting() const { return m_playing && m_emitting; }
    /// Playing, or particles still alive.
    bool IsAlive() const { return IsPlaying() || !m_particles.empty(); }

    /// Emits `count` particles now from the settings (playing or not); capped by maxParticles.
    void Emit(int count);
    /// Adds one particle as given. False when the pool is full.
    bool Emit(const Particle& p);

    // ---- particles one by one ----------------------------------------------------------------
    int ParticleCount() const { return static_cast<int>(m_particles.size()); }
    int MaxParticles() const { return settings.maxParticles; }
    const Particle& GetParticle(int index) const { return m_particles[static_cast<size_t>(index)]; }
    void SetParticle(int index, const Particle& p);
    std::span<const Particle> Particles() const { return m_particles; }
    std::span<Particle> MutableParticles() { return m_particles; }
    /// Copies the live particles into `out` (cleared first); returns the count.
    int GetParticles(std::vector<Particle>& out) const;
    /// Replaces every particle with these (beyond maxParticles the rest are dropped). Particles
    /// with no time left are skipped.
    void SetParticles(std::span<const Particle> ps);

    // ---- simulation --------------------------------------------------------------------------
    /// Advances by `seconds` x simulationSpeed (the frame step calls this).
    void Simulate(float seconds);
    /// A particle's position in world space.
    Vec3 ToWorld(Vec3 particlePosition) const;
    /// Colour and size a particle is drawn with now.
    Color DrawColor(const Particle& p) const { return p.color * settings.ColorAt(p.Age01()); }
    float DrawSize(const Particle& p) const { return p.size * settings.SizeAt(p.Age01()); }
    /// Seconds into the current emission cycle.
    float CycleTime() const { return m_cycleTime; }

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnReuse() override;

    static void Describe(Fields<ParticleSystem>& f) {
        f.Field("emitter", &ParticleSystem::settings);
        f.Field("simulationSpeed", &ParticleSystem::simulationSpeed, Range(0, 100));
        f.Field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
        f.Field("sortingOrder", &ParticleSystem::sortingOrder);
    }

private:
    Particle MakeParticle();
    float NextFloat();  // uniform [0, 1]
    float RangeValue(float lo, float hi) { return lo + (hi - lo) * NextFloat(); }
    void RunEmitter(float dt);

    std::vector<Particle> m_particles;
    bool m_playing = false, m_paused = false, m_emitting = false;
    float m_cycleTime = 0;  // seconds into the current cycle, start delay excluded
    float m_delayLeft = 0;
    float m_rateCarry = 0;  // fraction of a particle owed by the rate
    size_t m_nextBurst = 0;
    uint64_t m_rng = 0;
    bool m_rngSeeded = false;
};

}  // namespace eng
