#include "Engine/Data/Template.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Data/FileCache.h"
#include "Engine/Data/ObjectBuilder.h"
#include "Engine/Data/TemplatePool.h"

namespace eng {
namespace {
const std::string kEmpty;

// A component that makes a copy of its own template while it is made (a spawner spawning its
// own kind) would recurse without end; a chain this deep is that mistake.
constexpr int kMaxNestedInstantiate = 32;
int g_nestedInstantiate = 0;

/// `parkedIn`: build the copy inactive in that scene (a pool's copy), not in the active one.
GameObject* Build(const TemplateSource* src, GameObject* parent, bool place, Vec3 position, Quat rotation,
                  const GameObject* original = nullptr, Scene* parkedIn = nullptr) {
    if (!src || !src->node) {
        Log::Error("Instantiate: no template given");
        return nullptr;
    }
    World& world = World::Current();
    if (g_nestedInstantiate >= kMaxNestedInstantiate) {
        world.Fatal("Instantiate '" + src->name + "': templates made while being made, more than " +
                    std::to_string(kMaxNestedInstantiate) + " deep (does a component make its own template?)");
        return nullptr;
    }
    struct Nesting {
        Nesting() { ++g_nestedInstantiate; }
        ~Nesting() { --g_nestedInstantiate; }
    } nesting;
    Scene* scene = parkedIn ? parkedIn : parent ? parent->GetScene() : world.ActiveScene();
    if (!scene) scene = world.CreateScene("Untitled");
    const bool pooled = !original && !parent && !parkedIn;
    if (pooled)
        if (GameObject* o = TemplatePool::Take(src, scene, place ? &position : nullptr, rotation)) {
            o->SetActive(true);
            return o;
        }
    ObjectBuilder builder(src->file, scene, true);
    if (original) {
        const GameObject* p = original->transform().Parent();
        builder.SetOrigin(original->GetScene(), p ? p->Path() : std::string());
    }
    std::string error;
    GameObject* o = builder.BuildInstance(*src->node, parent, error);
    if (!o) {
        // Broken content met during play stops the game with its reason, as a broken scene does
        // at load: carrying on would be a game without its ship, bullets or enemies.
        world.Fatal("Instantiate '" + src->name + "': " + error);
        return nullptr;
    }
    if (place) {
        o->transform().SetPosition(position);
        o->transform().SetRotation(rotation);
    }
    if (parkedIn) o->SetActive(false);  // before the batch closes: OnCreate only, no OnEnable
    world.EndConstruction();
    if (pooled) TemplatePool::Adopt(o, src, scene);
    return o;
}
}  // namespace

const std::string& Prefab::Name() const { return m_source ? m_source->name : kEmpty; }

Prefab Prefab::Load(std::string_view name, std::string* error) {
    std::string err;
    const TemplateSource* s = FileCache::FindTemplate(name, err);
    if (!s && error) *error = err;
    return Prefab(s);
}

GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, GameObject* parent) {
    return Build(prefab.Source(), parent, true, position, rotation);
}

GameObject* Instantiate(const Prefab& prefab, GameObject* parent) {
    return Build(prefab.Source(), parent, false, {}, {});
}

GameObject* Instantiate(const GameObject* original, Vec3 position, Quat rotation, GameObject* parent) {
    if (!original || !original->Source()) {
        Log::Error("Instantiate: the original was not built from a file and cannot be copied");
        return nullptr;
    }
    return Build(original->Source(), parent, true, position, rotation, original);
}

GameObject* InstantiateParked(const Prefab& prefab, Scene* scene) {
    return Build(prefab.Source(), nullptr, false, {}, {}, nullptr, scene);
}

bool FieldCodec<Prefab>::Read(const Json& j, Prefab& out, LoadContext& ctx, std::string& error) {
    if (j.is_null()) {
        out = Prefab();
        return true;
    }
    if (!j.is_object() || !j.contains("prefab") || !j["prefab"].is_string() || j.size() != 1) {
        error = std::string("expected ") + Expected() + ", got " + DescribeJson(j);
        return false;
    }
    const TemplateSource* s = ctx.FindTemplate(j["prefab"].get<std::string>(), error);
    if (!s) return false;
    out = Prefab(s);
    return true;
}

}  // namespace eng
