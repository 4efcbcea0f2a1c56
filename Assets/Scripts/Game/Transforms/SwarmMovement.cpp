#include "Game/Transforms/SwarmMovement.h"

#include <cmath>
#include <cstdint>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Game/Transforms/SwarmController.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/TimerManager.h"

ENG_REGISTER_COMPONENT(SwarmMovement)

namespace {

constexpr eng::Vec3 kForward{0.0f, 0.0f, 1.0f};

eng::Vec3 Cross(eng::Vec3 a, eng::Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(const eng::Quat& a, const eng::Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

eng::Quat Normalised(eng::Quat q) {
    const float l = std::sqrt(Dot(q, q));
    if (l < 1e-9f) return eng::Quat::Identity();
    return {q.x / l, q.y / l, q.z / l, q.w / l};
}

// Ken Perlin's permutation, repeated so that lookups never wrap.
constexpr uint8_t kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

int Perm(int i) { return kPermutation[i & 255]; }

float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

float Grad(int hash, float x, float y) {
    // Eight gradient directions: the axes and the diagonals.
    switch (hash & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}

}  // namespace

// ---- helpers -----------------------------------------------------------------------------------

float SwarmMovement::PerlinNoise(float x, float y) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int xi = static_cast<int>(fx) & 255, yi = static_cast<int>(fy) & 255;
    const float xf = x - fx, yf = y - fy;
    const float u = Fade(xf), v = Fade(yf);
    const int aa = Perm(Perm(xi) + yi), ab = Perm(Perm(xi) + yi + 1);
    const int ba = Perm(Perm(xi + 1) + yi), bb = Perm(Perm(xi + 1) + yi + 1);
    const float x1 = eng::Lerp(Grad(aa, xf, yf), Grad(ba, xf - 1.0f, yf), u);
    const float x2 = eng::Lerp(Grad(ab, xf, yf - 1.0f), Grad(bb, xf - 1.0f, yf - 1.0f), u);
    // Gradient noise lies in about -1..1; the flock wants 0..1 with 0.5 at the lattice points.
    return eng::Clamp01(0.5f + 0.5f * eng::Lerp(x1, x2, v));
}

eng::Quat SwarmMovement::Slerp(eng::Quat a, eng::Quat b, float t) {
    t = eng::Clamp01(t);
    float cosTheta = Dot(a, b);
    if (cosTheta < 0.0f) {  // the shorter way round
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    if (cosTheta > 0.9995f)
        return Normalised({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
    const float theta = std::acos(cosTheta);
    const float s = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Normalised({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

eng::Quat SwarmMovement::RotationFromForward(eng::Vec3 vDir) {
    const float d = eng::Vec3::Dot(kForward, vDir);
    if (d < -0.999999f) return {0.0f, 1.0f, 0.0f, 0.0f};  // half a turn about y
    const eng::Vec3 axis = Cross(kForward, vDir);
    return Normalised({axis.x, axis.y, axis.z, 1.0f + d});
}

eng::Quat SwarmMovement::UniformRotation(float u1, float u2, float u3) {
    // Shoemake's method: uniform over the rotation group.
    const float r1 = std::sqrt(1.0f - u1), r2 = std::sqrt(u1);
    const float t1 = 2.0f * eng::kPi * u2, t2 = 2.0f * eng::kPi * u3;
    return Normalised({r1 * std::sin(t1), r1 * std::cos(t1), r2 * std::sin(t2), r2 * std::cos(t2)});
}

// ---- steering ----------------------------------------------------------------------------------

void SwarmMovement::OnStart() { EnsureStarted(); }

void SwarmMovement::EnsureStarted() {
    if (m_bStarted) return;
    m_bStarted = true;
    m_fPerlinSeed = eng::Random::Global().Range(0.0f, 1.0f) * 10.0f;
    m_gcRgdBdy = GetComponent<eng::Rigidbody>();
    GAssert::Assert(static_cast<bool>(m_gcRgdBdy), "SwarmMovement: agent template without a 2D rigid body", __LINE__,
                    "OnStart", "Assets/Scripts/Game/Transforms/SwarmMovement");
}

float SwarmMovement::CurrentSpeed(float fGameTime) const {
    const SwarmController* hive = m_gcSwarmController.Get();
    return hive ? hive->m_fAgentVelocity * 2.0f * PerlinNoise(fGameTime, m_fPerlinSeed) : 0.0f;
}

eng::Vec3 SwarmMovement::GetSeparationVector(const eng::GameObject& other) const {
    const SwarmController* hive = m_gcSwarmController.Get();
    const eng::Vec3 d = transform().Position() - other.transform().Position();
    const float m = d.Length();
    if (!hive || m < 1e-6f || hive->m_fAgentDistance <= 0.0f) return {};
    return d * (eng::Clamp01(1.0f - m / hive->m_fAgentDistance) / m);
}

eng::Vec3 SwarmMovement::Steer(float fDeltaSeconds) {
    EnsureStarted();
    const SwarmController* hive = m_gcSwarmController.Get();
    if (!hive) return {};
    const eng::Vec3 p = transform().Position();
    const float v = CurrentSpeed(TimerManager::fGameTime());

    const eng::Transform& hiveTransform = hive->transform();
    eng::Vec3 S{};
    eng::Vec3 A = hiveTransform.Rotation().Rotate(kForward);
    eng::Vec3 C = hiveTransform.Position();
    float n = 1.0f;
    const float fRadius = hive->m_fAgentDistance;
    for (size_t i = 0; i < hive->m_aSwarm.size(); ++i) {
        const eng::GameObject* other = hive->m_aSwarm[i].Get();
        if (!other || other == gameObject()) continue;
        const eng::Vec3 vOther = other->transform().Position();
        if (eng::Vec3::Distance(p, vOther) >= fRadius) continue;
        S += GetSeparationVector(*other);
        if (const SwarmMovement* mover = hive->m_aSwarmMovers[i].Get()) A += mover->Heading();
        C += vOther;
        n += 1.0f;
    }
    A = A / n;
    const eng::Vec3 H = (C / n - p).Normalized();
    const eng::Vec3 D = S + A * s_fAlignmentWeight + H;
    if (D.LengthSquared() > 1e-12f) {
        const eng::Quat R = RotationFromForward(D.Normalized());
        if (!(R == m_qTrajectory))
            m_qTrajectory = Slerp(R, m_qTrajectory, std::exp(-hive->m_fAgentRotationSpeed * fDeltaSeconds));
    }
    const eng::Vec3 step = Heading() * (v * s_fStepDelta);
    if (eng::Rigidbody* body = m_gcRgdBdy.Get()) body->MovePosition((p + step).xy());
    return step;
}

void SwarmMovement::OnFixedStep() {
    if (TimerManager::IsPaused()) return;
    Steer(TimerManager::fFixedDeltaTime());
}
