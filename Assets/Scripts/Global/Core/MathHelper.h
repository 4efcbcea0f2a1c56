#pragma once
// Angle constants and a double-precision lerp.

class MathHelper {
public:
    MathHelper() = delete;

    static constexpr float Pi = 3.1415927f;
    static constexpr float HalfPi = 1.5707964f;

    /// (to - from) x step + from, worked in double; step is not clamped.
    static float Lerp(double from, double to, double step);
};
