#pragma once
#include <cstdint>

namespace eng {

/// How a drawn thing combines with what is under it: ordinary alpha blending, or additive
/// (light: glows, lasers, sparks).
enum class BlendMode : uint8_t { Alpha, Additive };

}  // namespace eng
