#pragma once
// Bounds of a field, declared once with the field and checked as a file is read, so that a value
// physics or drawing cannot take stops the load with the file, object, component and field:
//
//   f.Field("radius", &CircleCollider::radius, Range(0.001, 100));
//   f.Field("points", &PolygonCollider::points, ListSize(3, 8), Range(-100, 100));
//
// A range applies to a number, to each number of a vector and to each item of a list; ListSize
// bounds a list's length. Every number also keeps to the engine-wide limits of FieldCodec.h
// (finite, at most DataLimits::kMaxMagnitude in size), and every list to kMaxListItems.
#include <array>
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Data/FieldCodec.h"

namespace eng {

struct Range {
    double min, max;
    constexpr Range(double lo, double hi) : min(lo), max(hi) {}
};

struct ListSize {
    size_t min, max;
    constexpr ListSize(size_t lo, size_t hi) : min(lo), max(hi) {}
};

template <class T>
inline constexpr bool kIsList = false;
template <class T>
inline constexpr bool kIsList<std::vector<T>> = true;
template <class T, size_t N>
inline constexpr bool kIsList<std::array<T, N>> = true;

/// Checks `value` against one declared limit; false with an error on a value outside it.
template <class T>
bool CheckLimit(const T& value, const Range& r, std::string& error) {
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        double v;
        if constexpr (std::is_enum_v<T>) v = static_cast<double>(static_cast<std::underlying_type_t<T>>(value));
        else v = static_cast<double>(value);
        if (v >= r.min && v <= r.max) return true;
        const bool whole = std::is_integral_v<T> || std::is_enum_v<T>;
        error = std::string("expected ") + (whole ? "a whole number" : "a number") + " from " + DescribeNumber(r.min) +
                " to " + DescribeNumber(r.max) + ", got " + DescribeNumber(v);
        return false;
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return CheckLimit(value.x, r, error) && CheckLimit(value.y, r, error);
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return CheckLimit(value.x, r, error) && CheckLimit(value.y, r, error) && CheckLimit(value.z, r, error);
    } else if constexpr (kIsList<T>) {
        for (size_t i = 0; i < value.size(); ++i)
            if (!CheckLimit(value[i], r, error)) {
                error = "item " + std::to_string(i) + ": " + error;
                return false;
            }
        return true;
    } else {
        static_assert(sizeof(T) == 0, "a Range bounds numbers, vectors of numbers and lists of them");
    }
}

template <class T>
bool CheckLimit(const T& value, const ListSize& n, std::string& error) {
    static_assert(kIsList<T>, "ListSize bounds the length of a list");
    if (value.size() >= n.min && value.size() <= n.max) return true;
    error = "expected a list of " + std::to_string(n.min) + (n.min == n.max ? "" : " to " + std::to_string(n.max)) +
            " items, got " + std::to_string(value.size());
    return false;
}

}  // namespace eng
