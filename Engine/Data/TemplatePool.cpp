#include "Engine/Data/TemplatePool.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"

namespace eng {
namespace {

struct Pool final : ObjectRecycler {
    const TemplateSource* source = nullptr;
    Ref<GameObject> pristine;  // never handed out: holds the template's values
    std::vector<Ref<GameObject>> parked;
    void Park(GameObject& object, EntityId former) override {
        // Its references to itself follow it to its new handle.
        for (auto& c : object.Components())
            if (const ComponentType* type = c->Type())
                for (const FieldInfo& f : type->fields)
                    if (f.retarget) f.retarget(c.get(), former, &object);
        // A parked copy can be destroyed again (by a message it still hears): park it once.
        for (const auto& r : parked)
            if (r.Get() == &object) return;
        parked.emplace_back(&object);
    }
    Scene* GetScene() const {
        const GameObject* p = pristine.Get();
        return p ? p->GetScene() : nullptr;
    }
    int LiveParked() {
        std::erase_if(parked, [](const Ref<GameObject>& r) { return !r; });
        return static_cast<int>(parked.size());
    }
};

// Never erased: copies point at their pool until their scene takes them down. A pool whose
// scene is gone is made anew for the next scene that reserves its template.
std::vector<std::unique_ptr<Pool>>& Pools() {
    static std::vector<std::unique_ptr<Pool>> pools;
    return pools;
}

Pool* Find(const TemplateSource* source, Scene* scene) {
    for (auto& p : Pools())
        if (p->source == source && scene && p->GetScene() == scene) return p.get();
    return nullptr;
}

/// Why this template's copies cannot be parked and handed out again, or empty.
std::string Unpoolable(const TemplateSource& s) {
    if (!s.node || !s.node->is_object()) return "it has no data";
    if (auto c = s.node->find("children"); c != s.node->end() && !c->empty()) return "its root has children";
    if (auto a = s.node->find("active"); a != s.node->end() && a->is_boolean() && !a->get<bool>())
        return "its root starts inactive";
    return {};
}

/// The template's values again, from the untouched copy: same components in the same order
/// (those added in play go, as a new copy has none). It takes a new copy's place first, so
/// what a component does on reuse sees its new order.
bool ResetFrom(GameObject& copy, const GameObject& pristine, const Vec3* position, Quat rotation) {
    const auto& to = copy.Components();
    const auto& from = pristine.Components();
    if (to.size() < from.size()) return false;
    for (size_t i = 0; i < from.size(); ++i)
        if (!to[i]->Type() || to[i]->Type() != from[i]->Type()) return false;
    while (to.size() > from.size()) World::Current().DestroyImmediate(to.back().get());
    World::Current().ReissueParked(&copy);
    for (size_t i = 0; i < to.size(); ++i)
        for (const FieldInfo& f : to[i]->Type()->fields)
            if (f.copy) f.copy(to[i].get(), from[i].get());
    copy.name = pristine.name;
    copy.tag = pristine.tag;
    copy.layer = pristine.layer;
    copy.transform().localPosition = pristine.transform().localPosition;
    copy.transform().localRotation = pristine.transform().localRotation;
    copy.transform().localScale = pristine.transform().localScale;
    if (position) {
        copy.transform().SetPosition(*position);
        copy.transform().SetRotation(rotation);
    }
    for (size_t i = 0; i < to.size(); ++i) to[i]->SetEnabled(from[i]->Enabled());
    for (auto& c : to) c->OnReuse();
    return true;
}

}  // namespace

bool TemplatePool::Reserve(const Prefab& prefab, int count, Scene* scene, std::string& error) {
    const TemplateSource* source = prefab.Source();
    if (!source || !scene) {
        error = "no template or scene given";
        return false;
    }
    if (std::string why = Unpoolable(*source); !why.empty()) {
        error = "template '" + source->name + "' cannot be pooled: " + why;
        return false;
    }
    Pool* pool = Find(source, scene);
    if (!pool) {
        for (auto& p : Pools())
            if (p->source == source && !p->pristine) pool = p.get();
        if (!pool) pool = Pools().emplace_back(std::make_unique<Pool>()).get();
        pool->source = source;
        pool->parked.clear();
        pool->pristine = InstantiateParked(prefab, scene);
        if (!pool->pristine) {
            error = "template '" + source->name + "' could not be built";
            return false;
        }
    }
    // Room for every copy made later too, so parking them never grows the list in play (a
    // small pool's copies are outnumbered most easily).
    pool->parked.reserve(std::max<size_t>(static_cast<size_t>(count) * 2, 16));
    for (int n = pool->LiveParked(); n < count; ++n) {
        GameObject* o = InstantiateParked(prefab, scene);
        if (!o) {
            error = "template '" + source->name + "' could not be built";
            return false;
        }
        World::Current().SetRecycler(o, pool);
        pool->parked.emplace_back(o);
    }
    return true;
}

int TemplatePool::ParkedCount(const Prefab& prefab) {
    int n = 0;
    for (auto& p : Pools())
        if (p->source == prefab.Source() && p->pristine) n += p->LiveParked();
    return n;
}

GameObject* TemplatePool::Take(const TemplateSource* source, Scene* scene, const Vec3* position, Quat rotation) {
    Pool* pool = Find(source, scene);
    if (!pool) return nullptr;
    while (!pool->parked.empty()) {
        GameObject* o = pool->parked.back().Get();
        pool->parked.pop_back();
        if (!o) continue;
        if (ResetFrom(*o, *pool->pristine.Get(), position, rotation)) return o;
        // Lost or gained a component in play: not a copy of the template any more.
        Log::Warning("TemplatePool: a parked copy of '" + source->name + "' no longer matches its template");
        World::Current().SetRecycler(o, nullptr);
        World::Current().DestroyImmediate(o);
    }
    return nullptr;
}

void TemplatePool::Adopt(GameObject* copy, const TemplateSource* source, Scene* scene) {
    if (Pool* pool = Find(source, scene)) World::Current().SetRecycler(copy, pool);
}

void TemplatePools::OnCreate() {
    if (templates.size() != counts.size()) {
        Log::Error("TemplatePools on '" + gameObject()->Path() + "': " + std::to_string(templates.size()) +
                   " templates but " + std::to_string(counts.size()) + " counts");
        return;
    }
    for (size_t i = 0; i < templates.size(); ++i) {
        std::string error;
        if (!TemplatePool::Reserve(templates[i], counts[i], gameObject()->GetScene(), error))
            Log::Error("TemplatePools on '" + gameObject()->Path() + "': " + error);
    }
}

ENG_REGISTER_COMPONENT(TemplatePools)

}  // namespace eng
