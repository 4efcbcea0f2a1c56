#pragma once
// Easing curves for glides, slides, fades and the volume curve. Each takes a linear step
// (normally 0..1, not clamped) and returns the eased step. The sine and power terms are worked
// in double precision and returned as float.
#include "Global/Core/Types.h"

class Easing {
public:
    Easing() = delete;

    static float EaseIn(double linearStep, EEasingType type);
    static float EaseOut(double linearStep, EEasingType type);
    static float EaseInOut(double linearStep, EEasingType type);
    /// Picks EaseIn, EaseInOut or EaseOut by `ends`.
    static float Ease(double linearStep, EEasingType type, EEasingEnds ends);
};
