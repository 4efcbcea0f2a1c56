#include "Global/Core/MathHelper.h"

float MathHelper::Lerp(double from, double to, double step) { return static_cast<float>((to - from) * step + from); }
