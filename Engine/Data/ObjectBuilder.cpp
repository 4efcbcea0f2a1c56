#include "Engine/Data/ObjectBuilder.h"

#include <cmath>

#include "Engine/Core/World.h"
#include "Engine/Data/ComponentLookup.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Data/FieldLimits.h"
#include "Engine/Data/FileCache.h"

namespace eng {
namespace {
const char* const kObjectKeys[] = {"name",     "tag",   "layer",      "active",   "position",
                                   "rotation", "scale", "components", "children", "prefab"};

// Bounds of an object's own keys. A level is a few dozen units across (the player waits at
// 100, 100 between games); a scale outside these sizes makes colliders Box2D cannot take.
constexpr double kMaxPosition = 10000;
constexpr double kMinScale = 0.001, kMaxScale = 1000;
// Deeper object trees or template instances are a mistake (a template holding itself), and
// would run the builder out of stack.
constexpr int kMaxChildDepth = 64;
constexpr int kMaxTemplateDepth = 16;

bool CheckScale(const Vec3& s, std::string& error) {
    for (float v : {s.x, s.y, s.z}) {
        const float size = std::fabs(v);
        if (!(size >= kMinScale && size <= kMaxScale)) {
            error = "expected sizes from " + DescribeNumber(kMinScale) + " to " + DescribeNumber(kMaxScale) +
                    " (negative mirrors), got " + DescribeNumber(v);
            return false;
        }
    }
    return true;
}
}  // namespace

ObjectBuilder::ObjectBuilder(std::string file, Scene* scene, bool isTemplate)
    : m_file(std::move(file)), m_scene(scene), m_isTemplate(isTemplate) {}

void ObjectBuilder::SetOrigin(Scene* originScene, std::string basePath) {
    m_origin = originScene;
    m_basePath = std::move(basePath);
}

std::string ObjectBuilder::Where() const {
    std::string w = m_file;
    if (!m_objectPath.empty()) w += ": object '" + m_objectPath + "'";
    if (!m_component.empty()) w += ", component '" + m_component + "'";
    if (!m_field.empty()) w += ", field '" + m_field + "'";
    return w;
}

bool ObjectBuilder::Fail(const std::string& what) {
    if (m_error.empty()) m_error = Where() + ": " + what;
    return false;
}

void ObjectBuilder::Defer(std::function<bool(LoadContext&, std::string&)> fn) {
    m_deferred.push_back({m_objectPath, m_component, m_field, std::move(fn)});
}

GameObject* ObjectBuilder::ResolvePath(std::string_view path) const {
    if (path == "." || path.empty()) return m_root;
    if (auto it = m_paths.find(path); it != m_paths.end()) return it->second;
    if (m_isTemplate && m_root) {
        // A template's paths may leave out the root's own name.
        std::string full = m_root->name + "/" + std::string(path);
        if (auto it = m_paths.find(full); it != m_paths.end()) return it->second;
    }
    if (!m_basePath.empty() && path.size() > m_basePath.size() && path.starts_with(m_basePath) &&
        path[m_basePath.size()] == '/')
        if (auto it = m_paths.find(path.substr(m_basePath.size() + 1)); it != m_paths.end()) return it->second;
    if (m_origin) {
        size_t slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        for (auto& o : m_origin->Objects())
            if (!o->transform().Parent() && !o->IsDestroying() && o->name == rootName)
                return slash == std::string_view::npos ? o.get() : o->transform().Find(path.substr(slash + 1));
    }
    return nullptr;
}

const TemplateSource* ObjectBuilder::FindTemplate(std::string_view name, std::string& error) {
    return FileCache::FindTemplate(name, error);
}

const ComponentType* ObjectBuilder::FindType(std::string_view name) const {
    return ComponentRegistry::Get().Find(name);
}

void ObjectBuilder::RegisterSubtree(GameObject* o, const std::string& path) {
    m_paths.emplace(path, o);
    for (GameObject* c : o->transform().Children()) RegisterSubtree(c, path + "/" + c->name);
}

bool ObjectBuilder::ApplyObjectKeys(const Json& node, GameObject* o, bool isInstanceOverride) {
    std::string err;
    for (auto it = node.begin(); it != node.end(); ++it) {
        bool known = false;
        for (const char* k : kObjectKeys) known |= it.key() == k;
        if (!known)
            return Fail(
                "unknown key '" + it.key() +
                "' (an object has name, tag, layer, active, position, rotation, scale, components, children, prefab)");
    }
    if (node.contains("name")) {
        if (!node["name"].is_string()) return Fail("\"name\" must be a text");
        o->name = node["name"].get<std::string>();
    }
    if (node.contains("tag")) {
        if (!node["tag"].is_string()) return Fail("\"tag\" must be a text");
        o->tag = node["tag"].get<std::string>();
    }
    if (node.contains("layer")) {
        if (!node["layer"].is_number_integer() || node["layer"].get<int>() < 0 || node["layer"].get<int>() > 31)
            return Fail("\"layer\" must be a whole number 0..31");
        o->layer = node["layer"].get<int>();
    }
    Transform& t = o->transform();
    if (node.contains("position") && (!FieldCodec<Vec3>::Read(node["position"], t.localPosition, *this, err) ||
                                      !CheckLimit(t.localPosition, Range(-kMaxPosition, kMaxPosition), err)))
        return Fail("\"position\": " + err);
    if (node.contains("rotation") && !FieldCodec<Quat>::Read(node["rotation"], t.localRotation, *this, err))
        return Fail("\"rotation\": " + err);
    if (node.contains("scale")) {
        if (node["scale"].is_number()) {
            float s = 1;
            if (!FieldCodec<float>::Read(node["scale"], s, *this, err)) return Fail("\"scale\": " + err);
            t.localScale = {s, s, 1};
        } else if (!FieldCodec<Vec3>::Read(node["scale"], t.localScale, *this, err)) {
            return Fail("\"scale\": " + err);
        }
        if (!CheckScale(t.localScale, err)) return Fail("\"scale\": " + err);
    }
    if (node.contains("active")) {
        if (!node["active"].is_boolean()) return Fail("\"active\" must be true or false");
        o->SetActive(node["active"].get<bool>());
    }
    (void)isInstanceOverride;
    return true;
}

bool ObjectBuilder::ApplyComponents(const Json& list, GameObject* o, bool mergeByType) {
    if (!list.is_array()) return Fail("\"components\" must be a list");
    for (const Json& cj : list) {
        m_component.clear();
        m_field.clear();
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
            return Fail("each component needs a \"type\" naming its class");
        std::string typeName = cj["type"].get<std::string>();
        m_component = typeName;
        const ComponentType* type = ComponentRegistry::Get().Find(typeName);
        if (!type) return Fail("unknown component class '" + typeName + "'");
        Component* c = mergeByType ? FirstComponentOfType(*o, *type) : nullptr;
        if (!c) c = o->AddComponent(type->create());
        for (auto it = cj.begin(); it != cj.end(); ++it) {
            if (it.key() == "type") continue;
            m_field = it.key();
            if (it.key() == "enabled") {
                if (!it.value().is_boolean()) return Fail("expected true or false");
                c->SetEnabled(it.value().get<bool>());
                continue;
            }
            const FieldInfo* field = type->FindField(it.key());
            if (!field) return Fail("unknown field (class '" + typeName + "' has no field of this name)");
            std::string err;
            if (!field->read(c, it.value(), *this, err)) return Fail(err);
        }
        m_field.clear();
    }
    m_component.clear();
    return true;
}

GameObject* ObjectBuilder::BuildObject(const Json& node, GameObject* parent, const std::string& parentPath, bool top,
                                       int depth) {
    if (!node.is_object()) {
        Fail("expected an object {\"name\": ..., \"components\": [...]}");
        return nullptr;
    }
    if (depth > kMaxChildDepth) {
        Fail("objects nest more than " + std::to_string(kMaxChildDepth) + " deep");
        return nullptr;
    }
    std::string name =
        node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : "GameObject";
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    std::string savedPath = m_objectPath;
    m_objectPath = path;
    World& world = World::Current();
    GameObject* o = nullptr;

    if (node.contains("prefab")) {
        if (!node["prefab"].is_string()) {
            Fail("\"prefab\" must name a template");
            return nullptr;
        }
        std::string err;
        const TemplateSource* src = FileCache::FindTemplate(node["prefab"].get<std::string>(), err);
        if (!src) {
            Fail(err);
            return nullptr;
        }
        if (m_templateDepth >= kMaxTemplateDepth) {
            Fail("templates nest more than " + std::to_string(kMaxTemplateDepth) + " deep (does '" + src->name +
                 "' hold an instance of itself?)");
            return nullptr;
        }
        ObjectBuilder inner(src->file, m_scene, true);
        inner.m_templateDepth = m_templateDepth + 1;
        o = inner.BuildObject(*src->node, parent, "", true, 0);
        if (o && !inner.RunDeferred()) o = nullptr;
        // Whatever the template made, even half of it, is ours to clean up on failure.
        if (top) m_made.insert(m_made.end(), inner.m_made.begin(), inner.m_made.end());
        if (!o) {
            m_error = m_error.empty() ? Where() + ": in template: " + inner.m_error : m_error;
            return nullptr;
        }
        // Copies of this object repeat the instance with its overrides, not the bare template.
        if (const TemplateSource* s = FileCache::SourceFor(m_file, node, name)) o->SetSource(s);
        if (!ApplyObjectKeys(node, o, true)) return nullptr;
        m_component.clear();
        if (node.contains("components") && !ApplyComponents(node["components"], o, true)) return nullptr;
    } else {
        o = world.CreateObject(name, m_scene);
        if (top) m_made.push_back(o);
        if (!m_root) m_root = o;
        if (parent) o->transform().SetParent(parent, false);
        if (const TemplateSource* src = FileCache::SourceFor(m_file, node, name)) o->SetSource(src);
        if (!ApplyObjectKeys(node, o, false)) return nullptr;
        if (node.contains("components") && !ApplyComponents(node["components"], o, false)) return nullptr;
    }
    if (!m_root) m_root = o;
    RegisterSubtree(o, path);
    if (node.contains("children")) {
        if (!node["children"].is_array()) {
            Fail("\"children\" must be a list");
            return nullptr;
        }
        for (const Json& child : node["children"]) {
            GameObject* c = BuildObject(child, o, path, false, depth + 1);
            if (!c) return nullptr;
            m_paths.emplace(path + "/" + c->name, c);
        }
    }
    m_objectPath = savedPath;
    return o;
}

bool ObjectBuilder::RunDeferred() {
    // Resolving may defer more (a list of references); run until none is left.
    for (size_t i = 0; i < m_deferred.size(); ++i) {
        Deferred d = std::move(m_deferred[i]);
        m_objectPath = d.objectPath;
        m_component = d.component;
        m_field = d.field;
        std::string err;
        if (!d.fn(*this, err)) return Fail(err);
    }
    m_deferred.clear();
    m_objectPath.clear();
    m_component.clear();
    m_field.clear();
    return true;
}

bool ObjectBuilder::BuildRoots(const Json& objects, std::string& error) {
    World& world = World::Current();
    world.BeginConstruction();
    bool ok = true;
    for (const Json& node : objects) {
        m_root = nullptr;
        if (!BuildObject(node, nullptr, "", true, 0)) {
            ok = false;
            break;
        }
    }
    m_root = nullptr;
    if (ok) ok = RunDeferred();
    if (!ok) {
        world.AbortConstruction();
        for (GameObject* o : m_made)
            if (o->IsAlive()) world.DestroyImmediate(o);
        error = m_error;
        return false;
    }
    world.EndConstruction();
    return true;
}

GameObject* ObjectBuilder::BuildInstance(const Json& node, GameObject* parent, std::string& error) {
    World& world = World::Current();
    world.BeginConstruction();
    GameObject* o = BuildObject(node, parent, "", true, 0);
    bool ok = o && RunDeferred();
    if (!ok) {
        world.AbortConstruction();
        if (o && o->IsAlive()) world.DestroyImmediate(o);
        for (GameObject* m : m_made)
            if (m->IsAlive()) world.DestroyImmediate(m);
        error = m_error;
        return nullptr;
    }
    // The caller places the copy before its hooks run.
    m_made.clear();
    return o;
}

}  // namespace eng
