#pragma once
// The names scene and template files give an enumeration's values, declared once beside the
// enumeration and found by argument-dependent lookup. The n-th name is the value n:
//   constexpr auto EnumNamesOf(EDirection) { return eng::EnumNames("_HORIZONTAL_L2R", "_HORIZONTAL_R2L"); }
// (inside a class, for an enumeration of that class: `friend constexpr auto ...`). Files write
// the name; older files that give the number still load. No other name or number loads.
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace eng {

template <class... Names>
constexpr auto EnumNames(Names... names) {
    return std::array<std::string_view, sizeof...(Names)>{std::string_view(names)...};
}

/// An enumeration may also say what its values are, for error messages ("a mixer group"):
///   constexpr std::string_view EnumKindOf(AudioGroup) { return "a mixer group"; }
template <class E>
concept HasEnumKind = requires(E e) {
    { EnumKindOf(e) } -> std::convertible_to<std::string_view>;
};

template <class E>
concept HasEnumNames = std::is_enum_v<E> && requires(E e) {
    { EnumNamesOf(e).size() } -> std::convertible_to<size_t>;
    { EnumNamesOf(e)[0] } -> std::convertible_to<std::string_view>;
};

/// True when every name is given and no two are the same (checked where a table is used).
template <size_t N>
constexpr bool AreDistinctNames(const std::array<std::string_view, N>& names) {
    for (size_t i = 0; i < N; ++i) {
        if (names[i].empty()) return false;
        for (size_t k = 0; k < i; ++k)
            if (names[k] == names[i]) return false;
    }
    return true;
}

/// The name a file writes for `value`; empty for a value outside the table.
template <HasEnumNames E>
constexpr std::string_view EnumName(E value) {
    constexpr auto names = EnumNamesOf(E{});
    const auto i = static_cast<int64_t>(value);
    return i >= 0 && i < static_cast<int64_t>(names.size()) ? names[static_cast<size_t>(i)] : std::string_view{};
}

/// The value of a name, exactly as spelt in the table; false for any other text.
template <HasEnumNames E>
constexpr bool EnumFromName(std::string_view name, E& out) {
    constexpr auto names = EnumNamesOf(E{});
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) {
            out = static_cast<E>(i);
            return true;
        }
    return false;
}

}  // namespace eng
