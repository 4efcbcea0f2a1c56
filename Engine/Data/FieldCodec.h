#pragma once
// How a field of each C++ type is read from JSON. Modules add codecs for their own asset
// types (sprites, clips, fonts) by specialising FieldCodec<T> with:
//   static const char* Expected();                       // "a sprite name"
//   static bool Read(const Json&, T& out, LoadContext&, std::string& error);
#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Core/Entity.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Data/EnumNames.h"
#include "Engine/Data/EnumRange.h"

namespace eng {

using Json = nlohmann::json;
class GameObject;
class Component;
struct TemplateSource;
struct ComponentType;

/// What a codec may ask of the file being loaded: references by path, resolved once every
/// object of the file exists, and templates by name.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    /// Runs after all objects of the file are built; return false with an error to fail the load.
    virtual void Defer(std::function<bool(LoadContext&, std::string& error)> fn) = 0;
    /// An object of this file by path ("Root/Child", or "." for a template's root).
    virtual GameObject* ResolvePath(std::string_view path) const = 0;
    /// A template by name (loaded and cached on first use), or null with an error.
    virtual const TemplateSource* FindTemplate(std::string_view name, std::string& error) = 0;
    /// The registered component type by class name, or null.
    virtual const ComponentType* FindType(std::string_view name) const = 0;
};

template <class T, class Enable = void>
struct FieldCodec;

/// What every number and list in a scene or template file keeps to, whatever its field: no
/// value of this game comes near, and larger ones break the physics and drawing maths.
/// Fields that need tighter bounds declare them (FieldLimits.h).
struct DataLimits {
    static constexpr double kMaxMagnitude = 1e6;
    static constexpr size_t kMaxListItems = 10000;
};

/// A value for an error message, cut short: "[1, 2, ..." (never the whole of a deep value).
std::string DescribeJson(const Json& j);
/// A number for an error message: "12", "0.25", "1e+30".
std::string DescribeNumber(double v);
/// False with an error unless `v` is finite and within DataLimits::kMaxMagnitude.
bool CheckNumber(double v, std::string& error);

/// An enumeration read from files only as a number declares its values (EnumRange.h).
template <class T>
concept HasEnumRange = requires(T t) {
    { EnumRangeOf(t) } -> std::same_as<EnumRange>;
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static const char* Expected() { return "a whole number"; }
    static bool Read(const Json& j, T& out, LoadContext&, std::string& error) {
        if (j.is_number_integer() || j.is_number_unsigned()) {
            if (j.is_number_unsigned()) {
                auto v = j.get<uint64_t>();
                if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) {
                    error = "number out of range";
                    return false;
                }
                out = static_cast<T>(v);
            } else {
                auto v = j.get<int64_t>();
                if constexpr (std::is_unsigned_v<T>) {
                    if (v < 0) {
                        error = "expected a non-negative whole number, got " + DescribeJson(j);
                        return false;
                    }
                }
                if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                    (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max()))) {
                    error = "number out of range";
                    return false;
                }
                out = static_cast<T>(v);
            }
            return true;
        }
        error = std::string("expected ") + Expected() + ", got " + DescribeJson(j);
        return false;
    }
};

/// Names of a named enumeration for an error message: "_A, _B or _C".
std::string ListEnumNames(const std::string_view* names, size_t count);

/// An enumeration: by name where it declares names (EnumNames.h), or, in files from before the
/// names, by number; enumerations without names only by number within their EnumRange.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static_assert(HasEnumNames<T> || HasEnumRange<T>,
                  "an enumeration read from files declares its names (EnumNamesOf) or its values (EnumRangeOf)");
    static const char* Expected() {
        if constexpr (HasEnumNames<T>) return "a name of the enumeration's values";
        return "a whole number (enumeration value)";
    }
    static bool Read(const Json& j, T& out, LoadContext& ctx, std::string& error) {
        if constexpr (HasEnumNames<T>) {
            static_assert(AreDistinctNames(EnumNamesOf(T{})), "every value has its own name");
            if (j.is_string()) {
                if (EnumFromName(j.get_ref<const std::string&>(), out)) return true;
                constexpr auto names = EnumNamesOf(T{});
                std::string kind;
                if constexpr (HasEnumKind<T>) kind = std::string(EnumKindOf(T{})) + ": ";
                error = "unknown name " + DescribeJson(j) + " (expected " + kind +
                        ListEnumNames(names.data(), names.size()) + ")";
                return false;
            }
        }
        std::underlying_type_t<T> v{};
        const EnumRange range = Range();
        if (!FieldCodec<std::underlying_type_t<T>>::Read(j, v, ctx, error) || v < range.first || v > range.last) {
            error = std::string("expected a whole number (enumeration value) from ") + std::to_string(range.first) +
                    " to " + std::to_string(range.last) + ", got " + DescribeJson(j);
            return false;
        }
        out = static_cast<T>(v);
        return true;
    }
    /// What a file holds for `value`: its name where the enumeration has names, else its number.
    static Json Write(T value) {
        if constexpr (HasEnumNames<T>) {
            if (const std::string_view name = EnumName(value); !name.empty()) return std::string(name);
        }
        return static_cast<int64_t>(value);
    }

private:
    static constexpr EnumRange Range() {
        if constexpr (HasEnumNames<T>) return {0, static_cast<int64_t>(EnumNamesOf(T{}).size()) - 1};
        else return EnumRangeOf(T{});
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static const char* Expected() { return "a number"; }
    static bool Read(const Json& j, T& out, LoadContext&, std::string& error) {
        if (!j.is_number()) {
            error = std::string("expected a number, got ") + DescribeJson(j);
            return false;
        }
        const double v = j.get<double>();
        if (!CheckNumber(v, error)) return false;
        out = static_cast<T>(v);
        return true;
    }
};

template <>
struct FieldCodec<bool> {
    static const char* Expected() { return "true or false"; }
    static bool Read(const Json& j, bool& out, LoadContext&, std::string& error) {
        if (j.is_boolean()) {
            out = j.get<bool>();
            return true;
        }
        if (j.is_number_integer()) {
            out = j.get<int64_t>() != 0;
            return true;
        }
        error = std::string("expected true or false, got ") + DescribeJson(j);
        return false;
    }
};

template <>
struct FieldCodec<std::string> {
    static const char* Expected() { return "a text"; }
    static bool Read(const Json& j, std::string& out, LoadContext&, std::string& error) {
        if (!j.is_string()) {
            error = std::string("expected a text, got ") + DescribeJson(j);
            return false;
        }
        out = j.get<std::string>();
        return true;
    }
};

bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, const char* keys, std::string& error);

template <>
struct FieldCodec<Vec2> {
    static const char* Expected() { return "[x, y]"; }
    static bool Read(const Json& j, Vec2& out, LoadContext&, std::string& error) {
        float v[2] = {out.x, out.y};
        if (!ReadFloats(j, v, 2, 2, "xy", error)) return false;
        out = {v[0], v[1]};
        return true;
    }
};

template <>
struct FieldCodec<Vec3> {
    static const char* Expected() { return "[x, y] or [x, y, z]"; }
    static bool Read(const Json& j, Vec3& out, LoadContext&, std::string& error) {
        float v[3] = {out.x, out.y, out.z};
        if (!ReadFloats(j, v, 2, 3, "xyz", error)) return false;
        out = {v[0], v[1], v[2]};
        return true;
    }
};

template <>
struct FieldCodec<Quat> {
    static const char* Expected() { return "degrees about z, or [x, y, z] Euler degrees"; }
    static bool Read(const Json& j, Quat& out, LoadContext&, std::string& error) {
        if (j.is_number()) {
            if (!CheckNumber(j.get<double>(), error)) return false;
            out = Quat::FromZDegrees(j.get<float>());
            return true;
        }
        float v[3] = {0, 0, 0};
        if (!ReadFloats(j, v, 3, 3, "xyz", error)) return false;
        out = Quat::Euler(v[0], v[1], v[2]);
        return true;
    }
};

template <>
struct FieldCodec<Color> {
    static const char* Expected() { return "\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] in 0..1"; }
    static bool Read(const Json& j, Color& out, LoadContext&, std::string& error);
};

template <>
struct FieldCodec<Rect> {
    static const char* Expected() { return "[x, y, w, h]"; }
    static bool Read(const Json& j, Rect& out, LoadContext&, std::string& error) {
        float v[4] = {out.x, out.y, out.w, out.h};
        if (!ReadFloats(j, v, 4, 4, "xywh", error)) return false;
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static const char* Expected() { return "a list"; }
    static bool Read(const Json& j, std::vector<T>& out, LoadContext& ctx, std::string& error) {
        if (!j.is_array()) {
            error = std::string("expected a list, got ") + DescribeJson(j);
            return false;
        }
        if (j.size() > DataLimits::kMaxListItems) {
            error = "expected a list of at most " + std::to_string(DataLimits::kMaxListItems) + " items, got " +
                    std::to_string(j.size());
            return false;
        }
        out.clear();
        out.resize(j.size());  // sized first: deferred references keep the element addresses
        for (size_t i = 0; i < j.size(); ++i)
            if (!FieldCodec<T>::Read(j[i], out[i], ctx, error)) {
                error = "item " + std::to_string(i) + ": " + error;
                return false;
            }
        return true;
    }
};

template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
    static const char* Expected() { return "a list"; }
    static bool Read(const Json& j, std::array<T, N>& out, LoadContext& ctx, std::string& error) {
        if (!j.is_array() || j.size() > N) {
            error = "expected a list of at most " + std::to_string(N) + " items, got " + DescribeJson(j);
            return false;
        }
        for (size_t i = 0; i < j.size(); ++i)
            if (!FieldCodec<T>::Read(j[i], out[i], ctx, error)) {
                error = "item " + std::to_string(i) + ": " + error;
                return false;
            }
        return true;
    }
};

/// References to objects or components of the same file: {"ref": "Path/To/Object"}; a
/// component reference takes the first component of the field's type on that object.
/// null clears the reference.
bool ReadObjectRef(const Json& j, LoadContext& ctx, std::string& error,
                   std::function<bool(GameObject*, std::string&)> assign);

template <class T>
struct FieldCodec<Ref<T>> {
    static const char* Expected() { return "{\"ref\": \"Path/To/Object\"} or null"; }
    static bool Read(const Json& j, Ref<T>& out, LoadContext& ctx, std::string& error) {
        Ref<T>* target = &out;
        return ReadObjectRef(j, ctx, error, [target](GameObject* o, std::string& err) {
            if (!o) {
                target->Reset();
                return true;
            }
            if constexpr (std::is_same_v<T, GameObject>) {
                *target = o;
                return true;
            } else {
                T* c = o->template GetComponent<T>();
                if (!c) {
                    err = "object '" + o->Path() + "' has no component of the field's type";
                    return false;
                }
                *target = c;
                return true;
            }
        });
    }
};

}  // namespace eng
