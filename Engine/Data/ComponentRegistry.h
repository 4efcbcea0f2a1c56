#pragma once
// Every component class registers its type name, its fields and its scene-callable operations
// once. Scene and template files then name classes, set only the fields they list, and wire
// button handlers and animation events to operations by name.
//
//   class PlayerGun : public GunBase {
//   public:
//       float m_fFiringPauseSeconds = 0.1f;
//       eng::Prefab m_goBulletPrefab;
//       static void Describe(eng::Fields<PlayerGun>& f) {
//           auto base = f.As<GunBase>();                  // inherited fields and operations
//           GunBase::Describe(base);                      // (As() returns a temporary)
//           f.Field("m_fFiringPauseSeconds", &PlayerGun::m_fFiringPauseSeconds);
//           f.Field("m_goBulletPrefab", &PlayerGun::m_goBulletPrefab);
//           f.Field("m_iBulletPoolSize", &PlayerGun::m_iBulletPoolSize, eng::Range(1, 256));
//           f.Operation("Fire", &PlayerGun::Fire);
//       }
//   };
//   ENG_REGISTER_COMPONENT(PlayerGun)          // in the .cpp
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Data/FieldCodec.h"
#include "Engine/Data/FieldLimits.h"

namespace eng {

using Json = nlohmann::json;
class LoadContext;

/// The argument an operation is called with: none, or a value fixed in the file, or one the
/// caller passes (a slider's new value).
using OpArg = std::variant<std::monostate, int, float, bool, std::string>;

struct FieldInfo {
    std::string name;
    std::string expected;  // "a number", "a template name", ... for error messages
    std::function<bool(Component*, const Json&, LoadContext&, std::string& error)> read;
    /// Copies the field's value from one component of the type to another (a pooled copy taking
    /// its template's values back). Null for references: a copy's references point at its own
    /// parts or at the scene, and keep doing so.
    std::function<void(Component* to, const Component* from)> copy;
    /// For a reference to an object: points it at `now` if it held `former` (a pooled copy whose
    /// handle was renewed keeps its references to itself). Null for other fields.
    std::function<void(Component*, EntityId former, GameObject* now)> retarget;
    /// Where the field's value holds enumeration names (EnumShapeOf); null for most fields.
    Json enumShape;
};

/// Which parts of a value of type T a file writes as enumeration names, for the tools that
/// rewrite files: a named enumeration gives its list of names, a list of such {"each": shape},
/// a record whose codec declares `static Json EnumShape()` {"fields": {"key": shape, ...}};
/// anything else null.
template <class T>
Json EnumShapeOf() {
    if constexpr (HasEnumNames<T>) {
        constexpr auto names = EnumNamesOf(T{});
        Json list = Json::array();
        for (std::string_view name : names) list.push_back(std::string(name));
        return list;
    } else if constexpr (requires { FieldCodec<T>::EnumShape(); }) {
        return FieldCodec<T>::EnumShape();
    } else if constexpr (kIsList<T>) {
        Json each = EnumShapeOf<typename T::value_type>();
        return each.is_null() ? Json() : Json::object({{"each", each}});
    } else {
        return nullptr;
    }
}

template <class M>
inline constexpr bool kIsReference = false;
template <class T>
inline constexpr bool kIsReference<Ref<T>> = true;
template <class T>
inline constexpr bool kIsReference<std::vector<Ref<T>>> = true;

struct OperationInfo {
    std::string name;
    std::function<void(Component*, const OpArg&)> call;
};

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::function<bool(const Component*)> isInstance;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    const FieldInfo* FindField(std::string_view n) const;
    const OperationInfo* FindOperation(std::string_view n) const;
};

template <class T>
class Fields {
public:
    explicit Fields(ComponentType& type) : m_type(type) {}

    /// A field read from files, with optional bounds (Range, ListSize: see FieldLimits.h).
    template <class M, class C, class... Limits>
    Fields& Field(const char* name, M C::*member, Limits... limits) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        m_type.fields.push_back({name,
                                 FieldCodec<M>::Expected(),
                                 [member, limits...](Component* c, const Json& j, LoadContext& ctx, std::string& err) {
                                     M& value = static_cast<C*>(static_cast<T*>(c))->*member;
                                     return FieldCodec<M>::Read(j, value, ctx, err) &&
                                            (CheckLimit(value, limits, err) && ...);
                                 },
                                 {},
                                 {},
                                 EnumShapeOf<M>()});
        if constexpr (std::is_copy_assignable_v<M> && !kIsReference<M>)
            m_type.fields.back().copy = [member](Component* to, const Component* from) {
                static_cast<C*>(static_cast<T*>(to))->*member =
                    static_cast<const C*>(static_cast<const T*>(from))->*member;
            };
        if constexpr (std::is_same_v<M, Ref<GameObject>>)
            m_type.fields.back().retarget = [member](Component* c, EntityId former, GameObject* now) {
                Ref<GameObject>& r = static_cast<C*>(static_cast<T*>(c))->*member;
                if (r.Id() == former) r = now;
            };
        return *this;
    }

    template <class C>
    Fields& Operation(const char* name, void (C::*fn)()) {
        m_type.operations.push_back(
            {name, [fn](Component* c, const OpArg&) { (static_cast<C*>(static_cast<T*>(c))->*fn)(); }});
        return *this;
    }
    template <class C, class A>
    Fields& Operation(const char* name, void (C::*fn)(A)) {
        using Arg = std::decay_t<A>;
        m_type.operations.push_back({name, [fn](Component* c, const OpArg& arg) {
                                         (static_cast<C*>(static_cast<T*>(c))->*fn)(ConvertArg<Arg>(arg));
                                     }});
        return *this;
    }

    /// The same type seen as its base class, so a base's Describe adds its fields here.
    template <class B>
    Fields<B> As() {
        static_assert(std::is_base_of_v<B, T>);
        return Fields<B>(m_type);
    }

private:
    template <class Arg>
    static Arg ConvertArg(const OpArg& a) {
        if constexpr (std::is_same_v<Arg, std::string>) {
            if (auto* s = std::get_if<std::string>(&a)) return *s;
            return {};
        } else if constexpr (std::is_same_v<Arg, bool>) {
            if (auto* b = std::get_if<bool>(&a)) return *b;
            if (auto* i = std::get_if<int>(&a)) return *i != 0;
            if (auto* f = std::get_if<float>(&a)) return *f != 0.0f;
            return false;
        } else if constexpr (std::is_arithmetic_v<Arg> || std::is_enum_v<Arg>) {
            if (auto* i = std::get_if<int>(&a)) return static_cast<Arg>(*i);
            if (auto* f = std::get_if<float>(&a)) return static_cast<Arg>(*f);
            if (auto* b = std::get_if<bool>(&a)) return static_cast<Arg>(*b ? 1 : 0);
            return Arg{};
        } else {
            static_assert(sizeof(Arg) == 0, "operation arguments are int, float, bool, enum or string");
        }
    }
    ComponentType& m_type;
};

class ComponentRegistry {
public:
    static ComponentRegistry& Get();

    template <class T>
    const ComponentType& Register(const char* name) {
        auto type = std::make_unique<ComponentType>();
        type->name = name;
        ComponentType* raw = type.get();
        type->create = [raw]() {
            auto c = std::make_unique<T>();
            c->SetType(raw, raw->name.c_str());
            return std::unique_ptr<Component>(std::move(c));
        };
        type->isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
        if constexpr (requires(Fields<T> & f) { T::Describe(f); }) {
            Fields<T> f(*raw);
            T::Describe(f);
        }
        return Add(std::move(type));
    }

    const ComponentType* Find(std::string_view name) const;
    /// A new component of the named type, or null for an unknown name.
    std::unique_ptr<Component> Create(std::string_view name) const;
    /// Calls an operation by name on a component, looking in its registered type.
    bool Call(Component* c, std::string_view operation, const OpArg& arg = {}) const;
    std::vector<std::string> Names() const;

private:
    const ComponentType& Add(std::unique_ptr<ComponentType> t);
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> m_types;
};

template <class T>
struct AutoRegisterComponent {
    explicit AutoRegisterComponent(const char* name) { ComponentRegistry::Get().Register<T>(name); }
};

}  // namespace eng

#define ENG_REGISTER_COMPONENT(Class) \
    static const ::eng::AutoRegisterComponent<Class> s_engAutoRegister_##Class(#Class);
