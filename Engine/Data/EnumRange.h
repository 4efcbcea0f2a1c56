#pragma once
// The valid values of an enumeration that scene and template files give only as numbers (one
// that files name declares its names instead, EnumNames.h). Declared
// beside the enumeration, found by argument-dependent lookup, so the loader refuses any other
// number before it can index a table:
//   constexpr eng::EnumRange EnumRangeOf(EDirection) { return {0, 5}; }
// (inside a class, for an enumeration of that class: `friend constexpr ...`).
#include <cstdint>

namespace eng {

struct EnumRange {
    int64_t first, last;
};

}  // namespace eng
