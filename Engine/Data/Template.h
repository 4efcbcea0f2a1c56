#pragma once
// Templates (prefabs): object trees kept as file data and instantiated on demand. A field of
// type Prefab names a template in a file: {"prefab": "Bullet_Shot"}.
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Core/Math.h"
#include "Engine/Data/FieldCodec.h"
#include "Engine/Data/TemplateSource.h"

namespace eng {

class GameObject;

class Prefab {
public:
    Prefab() = default;
    explicit Prefab(const TemplateSource* s) : m_source(s) {}
    bool IsValid() const { return m_source != nullptr; }
    explicit operator bool() const { return IsValid(); }
    const TemplateSource* Source() const { return m_source; }
    const std::string& Name() const;
    bool operator==(const Prefab&) const = default;

    /// Loads Assets/Prefabs/<name>.prefab.json (cached). Invalid, with an error, on failure.
    static Prefab Load(std::string_view name, std::string* error = nullptr);

private:
    const TemplateSource* m_source = nullptr;
};

/// Builds a copy of the template at a world position and rotation, in the active scene or
/// under `parent`. References inside the template point at the copy's own parts. Returns null
/// (and logs the file, object, component and field) when the template's data is broken.
GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation = {}, GameObject* parent = nullptr);
/// Under a parent, keeping the template's own local pose.
GameObject* Instantiate(const Prefab& prefab, GameObject* parent);
/// A copy of a loaded object as its file describes it.
GameObject* Instantiate(const GameObject* original, Vec3 position, Quat rotation = {}, GameObject* parent = nullptr);

template <>
struct FieldCodec<Prefab> {
    static const char* Expected() { return "{\"prefab\": \"TemplateName\"} or null"; }
    static bool Read(const Json& j, Prefab& out, LoadContext& ctx, std::string& error);
};

}  // namespace eng
