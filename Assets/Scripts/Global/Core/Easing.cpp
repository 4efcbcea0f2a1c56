/*
 * Maps a progress value t to an eased value, where 0 gives 0 and 1 gives 1 for every known curve.
 * Ease picks one of three functions by which end is softened, and each of them picks the formula
 * by curve type. The work is done in double and narrowed to float on return. t is not clamped, so
 * a caller that passes a value outside 0 to 1 gets the formula's value there.
 */
#include "Global/Core/Easing.h"

#include <cmath>
#include <string>

#include "Engine/Core/Log.h"
#include "Global/Core/MathHelper.h"

namespace {

// The double values of the float constants, so that curves match the rest of the game's math.
constexpr double kPi = static_cast<double>(MathHelper::Pi);
constexpr double kHalfPi = static_cast<double>(MathHelper::HalfPi);

// Power of the polynomial curves, 0 for the others.
int PowerOf(EEasingType type) {
    switch (type) {
        case EEasingType::Quadratic: return 2;
        case EEasingType::Cubic: return 3;
        case EEasingType::Quartic: return 4;
        case EEasingType::Quintic: return 5;
        // The callers below ask only for the four polynomial types, so 0 never reaches pow, where
        // it would give a constant 1.
        default: return 0;
    }
}

// A value from outside the enumeration (bad scene data) is reported and eases linearly rather
// than stopping the fade that asked.
float UnknownType(double t, EEasingType type) {
    eng::Log::Error("Easing: unknown easing type " + std::to_string(static_cast<int>(type)));
    return static_cast<float>(t);
}

// Shared by all three functions, so a step jumps at the same place whichever end is eased; exactly
// 0.5 already gives 1.
float StepCurve(double t) { return t < 0.5 ? 0.0f : 1.0f; }

}  // namespace

float Easing::EaseIn(double t, EEasingType type) {
    switch (type) {
        case EEasingType::Step: return StepCurve(t);
        case EEasingType::Linear: return static_cast<float>(t);
        // The rising quarter of a sine from -1 to 0, lifted by 1: t = 0.5 gives about 0.293.
        case EEasingType::Sine: return static_cast<float>(std::sin(t * kHalfPi - kHalfPi) + 1.0);
        case EEasingType::Quadratic:
        case EEasingType::Cubic:
        case EEasingType::Quartic:
        case EEasingType::Quintic: return static_cast<float>(std::pow(t, PowerOf(type)));
    }
    return UnknownType(t, type);
}

float Easing::EaseOut(double t, EEasingType type) {
    switch (type) {
        case EEasingType::Step: return StepCurve(t);
        case EEasingType::Linear: return static_cast<float>(t);
        case EEasingType::Sine: return static_cast<float>(std::sin(t * kHalfPi));
        case EEasingType::Quadratic:
        case EEasingType::Cubic:
        case EEasingType::Quartic:
        case EEasingType::Quintic: {
            const int n = PowerOf(type);
            const double p = std::pow(t - 1.0, n);
            // t - 1 is negative before the end, so an even power comes out positive and is
            // subtracted, while an odd one stays negative and is added. At t = 0.5 quadratic gives
            // 1 - 0.25 = 0.75 and cubic 1 - 0.125 = 0.875.
            return static_cast<float>(n % 2 == 0 ? 1.0 - p : 1.0 + p);
        }
    }
    return UnknownType(t, type);
}

float Easing::EaseInOut(double t, EEasingType type) {
    switch (type) {
        case EEasingType::Step: return StepCurve(t);
        case EEasingType::Linear: return static_cast<float>(t);
        case EEasingType::Sine: return static_cast<float>((std::sin(t * kPi - kHalfPi) + 1.0) * 0.5);
        case EEasingType::Quadratic:
        case EEasingType::Cubic:
        case EEasingType::Quartic:
        case EEasingType::Quintic: {
            const int n = PowerOf(type);
            // Doubling t gives each half its own run of length 1. With cubic, t = 0.25 gives 0.5 *
            // 0.125 = 0.0625, and t = 0.75 gives 1 - 0.0625 = 0.9375; the halves meet at 0.5.
            const double u = 2.0 * t;
            if (u < 1.0) return static_cast<float>(0.5 * std::pow(u, n));
            const double p = std::pow(u - 2.0, n);
            return static_cast<float>(n % 2 == 0 ? 1.0 - 0.5 * p : 1.0 + 0.5 * p);
        }
    }
    return UnknownType(t, type);
}

float Easing::Ease(double t, EEasingType type, EEasingEnds ends) {
    switch (ends) {
        case EEasingEnds::_In: return EaseIn(t, type);
        case EEasingEnds::_InOut: return EaseInOut(t, type);
        case EEasingEnds::_Out: return EaseOut(t, type);
    }
    // An unknown end is logged and eased in, so the caller still gets a usable value.
    eng::Log::Error("Easing: unknown easing ends " + std::to_string(static_cast<int>(ends)));
    return EaseIn(t, type);
}
