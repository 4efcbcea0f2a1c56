/*
 * Runs the game world: it owns the scenes and, through them, the objects, and calls the component
 * hooks, systems, delayed calls and routines in a fixed order each frame. New components wait in a
 * side list and are merged into one sorted hook list between passes, so a pass never sees that
 * list change under it. Destroyed objects and components are marked and moved to graveyards, then
 * freed at a later merge once no list points at them. Queued scene loads and unloads are handled
 * near the start of a frame, queued destroys near its end.
 */
#include "Engine/Core/World.h"

#include <algorithm>
#include <exception>

#include "Engine/Core/HandlerFault.h"
#include "Engine/Core/Log.h"

namespace eng {
namespace {
// The world constructed last. A world that is destroyed clears this only if it is still the
// current one.
World* g_current = nullptr;

template <class Fn>
void Guarded(const char* what, Fn&& fn) {
    try {
        fn();
    } catch (...) {
        HandlerFault::Report(what);
    }
}

/// A fault in one component's hook is logged with who raised it (and stops a development
/// run); the try costs nothing while nothing throws.
template <class Fn>
void GuardedHook(const Component* c, const char* hook, Fn&& fn) {
    try {
        fn();
    } catch (...) {
        // The name is put together only after a throw, so the normal path builds no string.
        HandlerFault::Report(HandlerFault::HookName(*c, hook));
    }
}
}  // namespace

World::World() {
    g_current = this;
    SetCurrent(this);
    // Looks up g_current when it is called instead of capturing this, so a handler that outlives
    // the world finds null and does nothing.
    HandlerFault::SetStop([](const std::string& line) {
        if (g_current) g_current->Fatal(line);
    });
    m_calls.reserve(256);
    m_callsDue.reserve(256);
    // A wave's wipe destroys hundreds of objects in one frame: the queues never grow in play.
    m_destroyQueue.reserve(1024);
    // FlushDestroys swaps each destroy queue with its flushing partner, so both sides need the
    // same capacity.
    m_flushingObjects.reserve(1024);
    m_componentDestroyQueue.reserve(256);
    m_flushingComponents.reserve(256);
    m_routines.reserve(64);
    m_hooked.reserve(4096);
    m_relisted.reserve(256);
    m_mergeScratch.reserve(256);
}

World::~World() {
    // Tear down scene by scene so every component hears OnDisable/OnDestroy while the rest of
    // the world still exists.
    while (!m_scenes.empty()) UnloadSceneNow(m_scenes.back().get());
    m_componentGraveyard.clear();
    m_objectGraveyard.clear();
    // Clears the back pointers so that a system destroyed after the world does not call
    // RemoveSystem on it.
    for (EngineSystem* s : m_systems) s->m_world = nullptr;
    if (g_current == this) {
        g_current = nullptr;
        SetCurrent(nullptr);
    }
}

EngineSystem::~EngineSystem() {
    if (m_world) m_world->RemoveSystem(this);
}

World& World::Current() { return *g_current; }
bool World::HasCurrent() { return g_current != nullptr; }

void World::Fatal(const std::string& reason) {
    // Not logged here: the app prints the first reason once as the run ends, and later ones
    // (the same broken template made again in the same frame) would only repeat it.
    RequestQuit(2);
    if (m_fatal.empty()) m_fatal = reason;
}

// A system belongs to one world at a time, so adding it here takes it out of its former one. The
// stable sort keeps systems of equal Order() in the order they were added. The frame loops walk
// m_systems directly, so systems must not be added or removed from inside their callbacks.
void World::AddSystem(EngineSystem* system) {
    if (system->m_world == this) return;
    if (system->m_world) system->m_world->RemoveSystem(system);
    system->m_world = this;
    m_systems.push_back(system);
    std::stable_sort(m_systems.begin(), m_systems.end(),
                     [](EngineSystem* a, EngineSystem* b) { return a->Order() < b->Order(); });
}

void World::RemoveSystem(EngineSystem* system) {
    if (system->m_world != this) return;
    system->m_world = nullptr;
    m_systems.erase(std::remove(m_systems.begin(), m_systems.end(), system), m_systems.end());
}

// ---- frame ---------------------------------------------------------------------------------

void World::RunFrame(float realDeltaSeconds, bool render) {
    // A stall counts as at most a quarter second, and a negative delta as zero. With timeScale
    // 0.5, a real second gives unscaledDeltaTime 0.25 and deltaTime 0.125.
    realDeltaSeconds = std::clamp(realDeltaSeconds, 0.0f, 0.25f);
    m_time.unscaledDeltaTime = realDeltaSeconds;
    m_time.deltaTime = realDeltaSeconds * m_time.timeScale;
    m_time.unscaledTime += realDeltaSeconds;
    m_time.time += m_time.deltaTime;
    ++m_time.frameCount;

    for (EngineSystem* s : m_systems) s->OnFrameBegin();
    // Queued scene work runs before any hook pass of the frame, so components of a scene loaded
    // here can get OnStart in the StartPass below, ahead of their first fixed step.
    ProcessSceneRequests();
    StartPass();

    // Scaled time is saved up and spent in whole steps, with the remainder carried to the next
    // frame. With a step of 1/60 s, a delta of 0.05 s runs three steps, while 0.25 s is worth
    // fifteen, so at the default limit four run and the rest is dropped.
    m_fixedAccumulator += m_time.deltaTime;
    const double step = m_time.fixedDeltaTime;
    int steps = 0;
    // The small tolerance lets a frame of one step length count as a full step despite rounding. A
    // step of zero or less runs no fixed steps at all.
    while (m_fixedAccumulator + 1e-7 >= step && step > 0) {
        if (steps == m_time.maxFixedStepsPerFrame) {
            m_fixedAccumulator = 0;  // drop the rest of a long frame
            break;
        }
        m_fixedAccumulator -= step;
        ++steps;
        ++m_time.fixedStepCount;
        HookPass(Component::kLacksFixedStep,
                 [](Component* c) { GuardedHook(c, "OnFixedStep", [c] { c->OnFixedStep(); }); });
        // Systems step after the components, so they work on what OnFixedStep has just set.
        for (EngineSystem* s : m_systems) s->OnFixedStep(m_time.fixedDeltaTime);
    }
    // The tolerance above can leave the accumulator slightly below zero.
    if (m_fixedAccumulator < 0) m_fixedAccumulator = 0;

    // Starts components that were added or enabled during the fixed steps, so they do not miss
    // this frame's OnFrame.
    StartPass();
    HookPass(Component::kLacksFrame, [](Component* c) { GuardedHook(c, "OnFrame", [c] { c->OnFrame(); }); });
    // Calls and routines run between OnFrame and OnLateFrame, so late hooks see their effects.
    RunDelayedCalls();
    RunRoutines();
    HookPass(Component::kLacksLateFrame,
             [](Component* c) { GuardedHook(c, "OnLateFrame", [c] { c->OnLateFrame(); }); });
    // Objects queued with Destroy during the frame still get their late hook; the systems'
    // OnFrameEnd and OnRender come after the flush.
    FlushDestroys();
    for (EngineSystem* s : m_systems) s->OnFrameEnd();
    if (render)
        for (EngineSystem* s : m_systems) s->OnRender();
}

// Brings the hook list up to date before a pass: drops dead and reissued entries, frees the
// graveyards, then adds the new components. m_hooked stays sorted by ExecutionOrder, then by
// sequence number, so components of equal order run in the order they were added.
void World::MergeNewComponents() {
    if (m_hookedDirty) {
        // Both lists may point into the graveyard (a component made and destroyed in the same
        // frame never reached m_hooked): drop those before the graveyard is freed. Reissued
        // components leave their old places and join the new ones, by their new sequence.
        auto gone = [](Component* c) { return c->m_destroying || c->m_relisting; };
        std::erase_if(m_hooked, gone);
        std::erase_if(m_newComponents, gone);
        for (Component* c : m_relisted) {
            if (!c->m_relisting) continue;  // listed twice: reissued again before this pass
            c->m_relisting = false;
            if (!c->m_destroying) m_newComponents.push_back(c);
        }
        m_relisted.clear();
        m_hookedDirty = false;
        // Has to come after the lists above are purged, since they may still hold pointers to the
        // dead components.
        ReclaimGraveyard();
    }
    if (m_newComponents.empty()) return;
    auto less = [](const Component* a, const Component* b) {
        int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
        return oa != ob ? oa < ob : a->m_sequence < b->m_sequence;
    };
    // Everything before mid is already sorted. New components usually have the highest sequence
    // numbers, so with equal execution orders appending is enough and the merge below is skipped.
    size_t mid = m_hooked.size();
    bool inOrder = true;
    for (Component* c : m_newComponents) {
        if (c->m_destroying) continue;
        if (!m_hooked.empty() && less(c, m_hooked.back())) inOrder = false;
        m_hooked.push_back(c);
    }
    m_newComponents.clear();
    // Raised for the whole list, as StartPass checks each component itself.
    m_startsPending = true;
    if (!inOrder) {
        // Merged from the back through a kept buffer: std::inplace_merge would take a scratch
        // buffer from the heap each time, and pooled copies coming back merge most frames.
        m_mergeScratch.assign(m_hooked.begin() + static_cast<long>(mid), m_hooked.end());
        std::sort(m_mergeScratch.begin(), m_mergeScratch.end(), less);
        // Filling from the end never overwrites an old entry that is still to be compared. With
        // old keys 1, 4, 7 and new keys 2, 5, the slots are written 7, 5, 4, 2 from the back, and
        // 1 is already in place. Once the new entries run out, the remaining old ones need no
        // move.
        size_t old = mid, fresh = m_mergeScratch.size(), out = m_hooked.size();
        while (fresh > 0) {
            if (old > 0 && less(m_mergeScratch[fresh - 1], m_hooked[old - 1])) m_hooked[--out] = m_hooked[--old];
            else m_hooked[--out] = m_mergeScratch[--fresh];
        }
    }
}

void World::ReclaimGraveyard() {
    // Only called between hook passes, once no list holds the dead pointers any more.
    m_componentGraveyard.clear();
    m_objectGraveyard.clear();
}

void World::StartPass() {
    MergeNewComponents();
    // Only a component merged or made live since the last walk can be waiting for its start.
    if (!m_startsPending) return;
    // Cleared before the walk, so an OnStart that brings another unstarted component live raises
    // it again for the next StartPass.
    m_startsPending = false;
    m_walkingHooks = true;
    // Components added by a hook go to m_newComponents, not here, so neither the count nor the
    // pointers change during the walk.
    const size_t n = m_hooked.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_hooked[i];
        // A component that is not live is passed over and stays unstarted; SetLive raises
        // m_startsPending again when it goes live. One being reissued waits for its new place in
        // the order.
        if (!c->m_started && c->m_live && !c->m_destroying && !c->m_relisting) {
            // Set before the call, so an OnStart that throws is not tried again on the next pass.
            c->m_started = true;
            GuardedHook(c, "OnStart", [c] { c->OnStart(); });
        }
    }
    m_walkingHooks = false;
}

template <class Fn>
void World::HookPass(Component::LackedHook hook, Fn&& fn) {
    // Components made by an earlier pass join the list here, but they are skipped below until a
    // StartPass has started them. One made in OnFrame therefore gets its first OnFrame in the next
    // frame.
    MergeNewComponents();
    m_walkingHooks = true;
    const size_t n = m_hooked.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_hooked[i];
        // Checked for each entry at its turn, because an earlier hook in the same pass may have
        // disabled or destroyed it. A destroyed component can still be read here, as its memory is
        // held until a later merge. A bit set in m_lacks skips the component for that hook.
        if (c->m_started && c->m_live && !c->m_destroying && !(c->m_lacks & hook)) fn(c);
    }
    m_walkingHooks = false;
}

size_t World::HookedComponentCount() const {
    size_t n = 0;
    for (Component* c : m_hooked)
        if (!c->m_destroying) ++n;
    // Components waiting for the next merge count as well.
    return n + m_newComponents.size();
}

// ---- components and objects ----------------------------------------------------------------

void World::ComponentAdded(Component* c) {
    // Numbered when added, even inside a construction batch, so the hook order follows the order
    // of adding and not of creation.
    c->m_sequence = m_nextSequence++;
    if (m_constructionDepth > 0) {
        m_constructed.push_back(c);
        return;
    }
    Create(c);
}

void World::Create(Component* c) {
    if (c->m_created || c->m_destroying) return;
    // Set before OnCreate runs, so a nested call cannot create the component a second time.
    c->m_created = true;
    c->m_listed = true;
    m_newComponents.push_back(c);
    GuardedHook(c, "OnCreate", [c] { c->OnCreate(); });
    // Asked only after OnCreate, which may itself have switched the component or its object off.
    if (c->IsActiveAndEnabled()) SetLive(c, true);
}

// Sends OnEnable or OnDisable only on a real change. A component not yet created is ignored;
// Create or EndConstruction brings it live later. The flag changes before the hook runs, so a hook
// that asks for the same state again does not repeat itself.
void World::SetLive(Component* c, bool live) {
    if (c->m_live == live || !c->m_created) return;
    c->m_live = live;
    if (live && !c->m_started) m_startsPending = true;
    if (live) GuardedHook(c, "OnEnable", [c] { c->OnEnable(); });
    else GuardedHook(c, "OnDisable", [c] { c->OnDisable(); });
}

void World::ActiveChanged(GameObject* o) {
    // Indexed with the size read each time, because a hook may add a component to this object and
    // move the array.
    for (size_t i = 0; i < o->m_components.size(); ++i) {
        Component* c = o->m_components[i].get();
        if (c->m_created) SetLive(c, c->IsActiveAndEnabled());
    }
}

// Batches nest: hooks are held back until the outermost batch ends. Each call needs one matching
// EndConstruction or AbortConstruction.
void World::BeginConstruction() { ++m_constructionDepth; }

void World::EndConstruction() {
    if (m_constructionDepth == 0) return;
    if (--m_constructionDepth > 0) return;
    std::vector<Component*> batch;
    // The depth is already zero here, so a component added by one of the hooks below is created at
    // once and not put in this batch.
    batch.swap(m_constructed);
    // Hooks run only for what is still alive: an OnCreate may destroy its neighbours.
    std::vector<Ref<Component>> refs(batch.begin(), batch.end());
    for (auto& r : refs)
        if (Component* c = r.Get(); c && !c->m_created && !c->m_destroying) {
            c->m_created = true;
            c->m_listed = true;
            m_newComponents.push_back(c);
            GuardedHook(c, "OnCreate", [c] { c->OnCreate(); });
        }
    // A second loop, so that every surviving component of the batch has had OnCreate before this
    // step enables any of them.
    for (auto& r : refs)
        if (Component* c = r.Get(); c && c->IsActiveAndEnabled()) SetLive(c, true);
}

// Ending an inner batch this way only lowers the depth; its components stay with the outer batch.
// For the outermost one, m_created remains false and nothing went live, so destroying the objects
// later calls neither OnDisable nor OnDestroy.
void World::AbortConstruction() {
    if (m_constructionDepth == 0) return;
    if (--m_constructionDepth > 0) return;
    std::vector<Component*> batch;
    batch.swap(m_constructed);
    // Mark everything made in the batch as dead without running hooks; the caller destroys the
    // objects it created.
    for (Component* c : batch) c->m_created = false;
}

GameObject* World::CreateObject(const std::string& name, Scene* scene) {
    // Without a scene the object goes to the active one, and if there is none a scene is made for
    // it. The scene owns the object; the caller gets a plain pointer.
    if (!scene) scene = ActiveScene();
    if (!scene) scene = CreateScene("Untitled");
    auto obj = std::make_unique<GameObject>(name);
    GameObject* raw = obj.get();
    raw->m_scene = scene;
    scene->m_objects.push_back(std::move(obj));
    return raw;
}

// Only queues the object, which stays alive until FlushDestroys. Queuing it twice is harmless,
// since the second handle reads empty by the time it is reached.
void World::Destroy(GameObject* object) {
    if (!object || object->m_destroying) return;
    m_destroyQueue.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->m_destroying) return;
    m_componentDestroyQueue.emplace_back(component);
}

// Runs the hooks before returning and does not offer the object to its recycler. The memory is
// still freed later, at a merge, so a hook pass in progress can go on.
void World::DestroyImmediate(GameObject* object) {
    if (object && object->IsAlive()) DestroyObjectNow(object);
}

void World::DestroyImmediate(Component* component) {
    if (component && component->IsAlive()) DestroyComponentNow(component);
}

// Each round takes components first, then objects. After 16 rounds anything still queued waits for
// the next frame, so handlers that keep destroying and creating cannot hang this one.
void World::FlushDestroys() {
    // OnDestroy handlers may destroy more; keep going until the queues are empty.
    for (int round = 0; round < 16 && (!m_destroyQueue.empty() || !m_componentDestroyQueue.empty()); ++round) {
        // Walk a swapped-out copy (handlers may queue more), then hand its storage back so a
        // steady game reuses both queues' capacity instead of allocating each frame.
        m_flushingComponents.swap(m_componentDestroyQueue);
        for (auto& r : m_flushingComponents)
            if (Component* c = r.Get()) DestroyComponentNow(c);
        m_flushingComponents.clear();
        m_flushingObjects.swap(m_destroyQueue);
        for (auto& r : m_flushingObjects)
            if (GameObject* o = r.Get(); o && !ParkNow(o)) DestroyObjectNow(o);
        m_flushingObjects.clear();
    }
}

// ParkNow calls through this pointer, so the recycler must stay valid for as long as it is set.
// Passing null makes the object be destroyed normally again.
void World::SetRecycler(GameObject* object, ObjectRecycler* recycler) {
    if (object) object->m_recycler = recycler;
}

// Makes a reused object rank as newly made: last in its scene's list and with fresh sequence
// numbers for its components. Only the object's own components are renumbered, not those of its
// children.
void World::ReissueParked(GameObject* o) {
    if (!o || !o->m_scene) return;
    auto& list = o->m_scene->m_objects;
    auto it =
        std::find_if(list.begin(), list.end(), [o](const std::unique_ptr<GameObject>& p) { return p.get() == o; });
    // Moves the object to the end and keeps the others in order: reissuing b in a, b, c, d gives
    // a, c, d, b.
    if (it != list.end()) std::rotate(it, it + 1, list.end());
    for (auto& c : o->m_components) {
        c->m_sequence = m_nextSequence++;
        if (c->m_listed && !c->m_relisting) {
            // Its old place in the hook list is dropped at the next pass (not now: a pass may
            // be walking it).
            c->m_relisting = true;
            m_relisted.push_back(c.get());
            m_hookedDirty = true;
        }
    }
}

// Hands the object to its recycler in place of destroying it. Returns false, and the caller
// destroys it, when it has no recycler, has a parent, or its scene is absent or unloading.
bool World::ParkNow(GameObject* o) {
    if (!o->m_recycler || o->transform().Parent() || !o->m_scene || o->m_scene->m_state == SceneState::Unloading)
        return false;
    o->SetActive(false);
    for (auto& c : o->m_components) {
        // The components keep their ids, so their handles do not read empty. Routines and delayed
        // calls left here would otherwise carry on into the object's next use.
        StopRoutines(c.get());
        const Component* owner = c.get();
        std::erase_if(m_calls, [owner](const DelayedCall& d) { return d.hasOwner && d.owner.Get() == owner; });
        // Lets StartPass call OnStart again when the object is reused.
        c->m_started = false;
    }
    // Handles to the object read empty, as after a destroy. Its components keep theirs: the
    // physics world knows its colliders by them.
    const EntityId former = o->Id();
    // The id was read above, before Renew replaces it, so the recycler also learns which one the
    // object had until now.
    o->Renew();
    o->m_recycler->Park(*o, former);
    return true;
}

void World::DestroyComponentNow(Component* c) {
    if (c->m_destroying) return;
    // Disabled before it is marked, so a live component hears OnDisable ahead of OnDestroy.
    SetLive(c, false);
    c->m_destroying = true;
    if (c->m_created) Guarded("OnDestroy", [&] { c->OnDestroy(); });
    StopRoutines(c);
    c->Invalidate();
    m_hookedDirty = true;
    GameObject* o = c->m_owner;
    auto it = std::find_if(o->m_components.begin(), o->m_components.end(),
                           [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    if (it != o->m_components.end()) {
        // Kept, not freed, because the hook lists may still point at it and a pass may be walking
        // them. m_hookedDirty makes the next merge purge those lists and then free it.
        m_componentGraveyard.push_back(std::move(*it));
        o->m_components.erase(it);
    }
}

void World::DestroyObjectNow(GameObject* root) {
    if (root->m_destroying) return;
    // Each nesting level has its own reusable list, since an OnDestroy handler may destroy another
    // object while this call is still walking its own. The lists are held by pointer, so growing
    // m_subtrees does not move the one in use.
    if (m_subtrees.size() <= m_subtreeDepth) m_subtrees.push_back(std::make_unique<std::vector<GameObject*>>());
    std::vector<GameObject*>& subtree = *m_subtrees[m_subtreeDepth];
    struct Nesting {
        size_t& depth;
        explicit Nesting(size_t& d) : depth(d) { ++depth; }
        ~Nesting() { --depth; }
    } nesting(m_subtreeDepth);
    // Collected breadth first, so a parent comes before its children in each loop below.
    subtree.assign(1, root);
    for (size_t i = 0; i < subtree.size(); ++i)
        for (GameObject* child : subtree[i]->transform().Children()) subtree.push_back(child);
    // All are marked before any hook runs, so a handler that destroys another object of the
    // subtree returns at once.
    for (GameObject* o : subtree) o->m_destroying = true;
    // Everything in the subtree hears OnDisable first, then OnDestroy.
    for (GameObject* o : subtree)
        for (size_t i = 0; i < o->m_components.size(); ++i) {
            Component* c = o->m_components[i].get();
            if (c->m_live) {
                c->m_live = false;
                Guarded("OnDisable", [&] { c->OnDisable(); });
            }
        }
    for (GameObject* o : subtree)
        for (size_t i = 0; i < o->m_components.size(); ++i) {
            Component* c = o->m_components[i].get();
            // A handler may already have destroyed this component on its own.
            if (c->m_destroying) continue;
            c->m_destroying = true;
            if (c->m_created) Guarded("OnDestroy", [&] { c->OnDestroy(); });
        }
    // Handles are invalidated after both hook loops, so no hook finds its neighbours' handles
    // already cleared by this step. Delayed calls and routines need no stop here: those with an
    // emptied owner are dropped when next looked at.
    for (GameObject* o : subtree) {
        for (auto& c : o->m_components) c->Invalidate();
        o->Invalidate();
    }
    m_hookedDirty = true;
    // Only the root is unlinked from its parent; links inside the dead subtree stay as they are.
    if (GameObject* parent = root->transform().Parent()) {
        auto& siblings = parent->transform().m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), root), siblings.end());
        root->transform().m_parent = nullptr;
    }
    for (GameObject* o : subtree) DetachFromScene(o);
}

void World::DetachFromScene(GameObject* o) {
    Scene* s = o->m_scene;
    if (!s) return;
    o->m_scene = nullptr;
    // A scene being unloaded hands all its objects over at once when it is done (one by one
    // would be quadratic in a level of thousands of objects).
    if (s->m_state == SceneState::Unloading) return;
    auto& list = s->m_objects;
    auto it =
        std::find_if(list.begin(), list.end(), [o](const std::unique_ptr<GameObject>& p) { return p.get() == o; });
    if (it != list.end()) {
        // Ownership passes from the scene to the graveyard, which keeps the object's components
        // readable for a pass in progress.
        m_objectGraveyard.push_back(std::move(*it));
        list.erase(it);
    }
}

// Returns the first match, by scene order and then by order within the scene. It scans every
// object until then, so keep the result when it is needed each frame.
GameObject* World::Find(std::string_view name) const {
    for (auto& s : m_scenes)
        for (auto& o : s->m_objects)
            if (o->name == name && o->ActiveInHierarchy() && !o->m_destroying) return o.get();
    return nullptr;
}

GameObject* World::FindIncludingInactive(std::string_view name) const {
    for (auto& s : m_scenes)
        for (auto& o : s->m_objects)
            if (o->name == name && !o->m_destroying) return o.get();
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (auto& s : m_scenes)
        for (auto& o : s->m_objects)
            if (o->tag == tag && o->ActiveInHierarchy() && !o->m_destroying) return o.get();
    return nullptr;
}

// Appends to out without clearing it, so results of several calls can be gathered.
void World::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    for (auto& s : m_scenes)
        for (auto& o : s->m_objects)
            if (o->tag == tag && o->ActiveInHierarchy() && !o->m_destroying) out.push_back(o.get());
}

// ---- scenes --------------------------------------------------------------------------------

Scene* World::CreateScene(const std::string& name) {
    m_scenes.push_back(std::make_unique<Scene>(name, m_nextSceneHandle++));
    Scene* s = m_scenes.back().get();
    s->m_state = SceneState::Loaded;
    if (!m_activeScene) m_activeScene = s;
    return s;
}

// Returns a handle at once, while the scene stays in Loading until a later ProcessSceneRequests
// builds it. In Single mode the unloads are queued ahead of this load, so the old scenes are gone
// before the new one is built.
int World::LoadSceneAsync(const std::string& name, LoadMode mode) {
    if (mode == LoadMode::Single)
        for (auto& s : m_scenes)
            // A load still pending goes too, or it would land beside the new scene next frame.
            if (s.get() != m_persistentScene && s->m_state != SceneState::Unloading) UnloadSceneAsync(s->Handle());
    m_scenes.push_back(std::make_unique<Scene>(name, m_nextSceneHandle++));
    Scene* s = m_scenes.back().get();
    s->m_state = SceneState::Loading;
    m_sceneRequests.push_back({s->Handle(), false});
    return s->Handle();
}

Scene* World::LoadSceneNow(const std::string& name) {
    m_scenes.push_back(std::make_unique<Scene>(name, m_nextSceneHandle++));
    Scene* s = m_scenes.back().get();
    const int handle = s->Handle();  // a failed build frees the scene
    CompleteLoad(s);
    // Looked up again by handle, so a failed build returns null and not a freed scene.
    return GetScene(handle);
}

void World::CompleteLoad(Scene* s) {
    std::string error;
    Scene* previousActive = m_activeScene;
    if (!m_sceneBuilder) {
        error = "no scene loader installed (scene '" + s->Name() + "')";
    } else {
        m_activeScene = s;  // objects made while building land in the new scene
        bool ok = m_sceneBuilder(*s, error);
        // Restored in either case, so a failed build does not leave the scene about to be unloaded
        // as the active one.
        m_activeScene = previousActive;
        if (ok) error.clear();
        else if (error.empty()) error = "scene '" + s->Name() + "' could not be built";
    }
    if (!error.empty()) {
        Fatal(error);
        UnloadSceneNow(s);
        return;
    }
    s->m_state = SceneState::Loaded;
    // A scene loaded beside another does not take over; it becomes active only when there is none
    // or just the persistent one.
    if (!m_activeScene || m_activeScene == m_persistentScene) m_activeScene = s;
    Notify(m_loadedListeners, *s);
}

void World::UnloadSceneAsync(int handle) {
    Scene* s = GetScene(handle);
    if (!s || s == m_persistentScene || s->m_state == SceneState::Unloading) return;
    // Marked now though the work comes later: a repeated request is ignored, GetSceneByName passes
    // the scene over, and its objects are no longer parked.
    s->m_state = SceneState::Unloading;
    m_sceneRequests.push_back({handle, true});
}

void World::ProcessSceneRequests() {
    if (m_sceneRequests.empty()) return;
    // Taken out first, so requests made by builders or listeners wait for the next frame. They
    // hold handles because an earlier request may already have freed the scene.
    std::vector<PendingScene> requests;
    requests.swap(m_sceneRequests);
    for (const PendingScene& r : requests) {
        Scene* s = GetScene(r.handle);
        if (!s) continue;
        // If a load was cancelled before it began, its own request finds the scene in Unloading
        // and does nothing, and the unload request that follows removes it.
        if (r.unload) UnloadSceneNow(s);
        else if (s->m_state == SceneState::Loading) CompleteLoad(s);
    }
}

void World::UnloadSceneNow(Scene* s) {
    // Systems are told first, while the scene's objects are all still in place.
    for (EngineSystem* sys : m_systems) sys->OnSceneUnloading(*s);
    // Set before the destroys so that DetachFromScene leaves m_objects alone, which keeps the
    // indices in the loop below valid.
    s->m_state = SceneState::Unloading;
    std::vector<GameObject*> roots;
    s->RootObjects(roots);
    for (GameObject* o : roots) DestroyObjectNow(o);
    // Objects parented into other scenes' objects cannot exist; anything left is a stray.
    // (OnDestroy handlers may add objects to the scene meanwhile: index, not iterators.)
    for (size_t i = 0; i < s->m_objects.size(); ++i)
        if (!s->m_objects[i]->m_destroying) DestroyObjectNow(s->m_objects[i].get());
    for (auto& o : s->m_objects) m_objectGraveyard.push_back(std::move(o));
    s->m_objects.clear();
    if (m_activeScene == s) m_activeScene = nullptr;
    if (m_persistentScene == s) m_persistentScene = nullptr;
    int handle = s->Handle();
    Notify(m_unloadedListeners, *s);
    // Searched for after the listeners have run, since they may have added or removed scenes.
    auto it = std::find_if(m_scenes.begin(), m_scenes.end(), [handle](auto& p) { return p->Handle() == handle; });
    // Keeps the scene object until the function returns, so it is freed after it has left m_scenes
    // and a new active scene is chosen.
    std::unique_ptr<Scene> dying;
    if (it != m_scenes.end()) {
        dying = std::move(*it);
        m_scenes.erase(it);
    }
    // Falls back to the first loaded ordinary scene, then to the persistent one, and otherwise
    // leaves none active.
    if (!m_activeScene)
        for (auto& other : m_scenes)
            if (other->IsLoaded() && other.get() != m_persistentScene) {
                m_activeScene = other.get();
                break;
            }
    if (!m_activeScene && m_persistentScene) m_activeScene = m_persistentScene;
}

Scene* World::GetScene(int handle) const {
    for (auto& s : m_scenes)
        if (s->Handle() == handle) return s.get();
    return nullptr;
}

Scene* World::GetSceneByName(std::string_view name) const {
    for (auto& s : m_scenes)
        if (s->Name() == name && s->m_state != SceneState::Unloading) return s.get();
    return nullptr;
}

Scene* World::ActiveScene() const { return m_activeScene; }

void World::SetActiveScene(Scene* scene) {
    if (scene && scene->IsLoaded()) m_activeScene = scene;
}

void World::MoveObjectToScene(GameObject* object, Scene* scene) {
    if (!object || !scene || object->m_scene == scene) return;
    std::vector<GameObject*> subtree{object};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (GameObject* child : subtree[i]->transform().Children()) subtree.push_back(child);
    // When SetParent calls this, the new parent is already in the target scene, so the link is
    // kept. After a detach the local values are unchanged and now count as world values.
    if (object->transform().Parent() && object->transform().Parent()->GetScene() != scene) {
        // Only the parent-follows rule of SetParent may move a child; a direct move detaches it.
        GameObject* parent = object->transform().Parent();
        auto& siblings = parent->transform().m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
        object->transform().m_parent = nullptr;
        object->RefreshActiveInHierarchy(true);
    }
    for (GameObject* o : subtree) {
        Scene* from = o->m_scene;
        auto& list = from->m_objects;
        auto it = std::find_if(list.begin(), list.end(), [o](auto& p) { return p.get() == o; });
        if (it == list.end()) continue;
        // Only the owning pointer moves, so the object's address and all pointers to it stay
        // valid.
        scene->m_objects.push_back(std::move(*it));
        list.erase(it);
        o->m_scene = scene;
    }
}

// Made on first use and not through CreateScene, so it does not become the active scene just by
// being created.
Scene* World::PersistentScene() {
    if (!m_persistentScene) {
        m_scenes.push_back(std::make_unique<Scene>("KeepAlive", m_nextSceneHandle++));
        m_persistentScene = m_scenes.back().get();
        m_persistentScene->m_state = SceneState::Loaded;
    }
    return m_persistentScene;
}

void World::KeepAlive(GameObject* object) {
    if (!object) return;
    // Moves the whole tree from its root, because moving a child alone would detach it from its
    // parent.
    MoveObjectToScene(object->transform().Root(), PersistentScene());
}

void World::OnSceneLoaded(Component* owner, SceneCallback cb) {
    // The flag tells a listener registered without an owner, which stays, from one whose owner has
    // since died, which Notify removes.
    m_loadedListeners.push_back({Ref<Component>(owner), owner != nullptr, std::move(cb)});
}

void World::OnSceneUnloaded(Component* owner, SceneCallback cb) {
    m_unloadedListeners.push_back({Ref<Component>(owner), owner != nullptr, std::move(cb)});
}

void World::Notify(std::vector<Listener>& listeners, Scene& s) {
    std::erase_if(listeners, [](const Listener& l) { return l.hasOwner && !l.owner; });
    // Copy: a listener may add or remove listeners.
    std::vector<Listener> snapshot = listeners;
    // The owner is checked again at each turn, since an earlier listener may have destroyed it.
    for (auto& l : snapshot)
        if (!l.hasOwner || l.owner) Guarded("scene listener", [&] { l.cb(s); });
}

// ---- delayed calls and routines ------------------------------------------------------------

uint64_t World::Invoke(Component* owner, float seconds, std::function<void()> fn, bool unscaled) {
    // Calls and routines draw from the same counter. An id of 0 marks an entry as cancelled.
    uint64_t id = m_nextCallId++;
    // A call on the unscaled clock still comes due while timeScale is 0. At time 10, a delay of
    // 0.5 is due at 10.5, and the clock it was set on is the one it is checked against.
    double now = unscaled ? m_time.unscaledTime : m_time.time;
    m_calls.push_back({id, Ref<Component>(owner), owner != nullptr, now + seconds, unscaled, std::move(fn)});
    return id;
}

// Entries are marked, not erased, because RunDelayedCalls may be walking the due list. An unknown
// id changes nothing.
void World::CancelCall(uint64_t id) {
    for (auto& c : m_calls)
        if (c.id == id) c.id = 0;
    // A call running now may cancel one due later in the same batch.
    for (auto& c : m_callsDue)
        if (c.id == id) c.id = 0;
}

// Moves all due calls out before running any, so a call added by a running one waits for the next
// frame even with no delay.
void World::RunDelayedCalls() {
    m_callsDue.clear();
    for (size_t i = 0; i < m_calls.size();) {
        DelayedCall& c = m_calls[i];
        double now = c.unscaled ? m_time.unscaledTime : m_time.time;
        if (c.id == 0 || (c.hasOwner && !c.owner)) {
            // The last entry fills the gap, so i is not advanced and that entry is looked at next.
            // This loses the order, which the sort below restores.
            m_calls[i] = std::move(m_calls.back());
            m_calls.pop_back();
        } else if (c.due <= now + 1e-9) {
            m_callsDue.push_back(std::move(c));
            m_calls[i] = std::move(m_calls.back());
            m_calls.pop_back();
        } else {
            ++i;
        }
    }
    // Earliest due first, then in the order of Invoke: ids 7, 8, 9 due at 1.2, 1.0, 1.0 run as 8,
    // 9, 7.
    std::sort(m_callsDue.begin(), m_callsDue.end(),
              [](const DelayedCall& a, const DelayedCall& b) { return a.due != b.due ? a.due < b.due : a.id < b.id; });
    for (auto& c : m_callsDue)
        if (c.id != 0 && (!c.hasOwner || c.owner)) Guarded("delayed call", [&] { c.fn(); });
    m_callsDue.clear();
}

// The step is called once per RunRoutines for as long as it returns true.
uint64_t World::StartRoutine(Component* owner, std::function<bool()> step) {
    uint64_t id = m_nextCallId++;
    m_routines.push_back({id, Ref<Component>(owner), owner != nullptr, std::move(step)});
    return id;
}

void World::StopRoutine(uint64_t id) {
    for (auto& r : m_routines)
        if (r.id == id) r.id = 0;
}

void World::StopRoutines(Component* owner) {
    EntityId oid = owner->Id();
    for (auto& r : m_routines)
        if (r.hasOwner && r.owner.Id() == oid) r.id = 0;
}

void World::RunRoutines() {
    // Routines started by a step land past n and first run in the next frame.
    const size_t n = m_routines.size();
    for (size_t i = 0; i < n; ++i) {
        if (m_routines[i].id == 0) continue;
        if (m_routines[i].hasOwner && !m_routines[i].owner) {
            m_routines[i].id = 0;
            continue;
        }
        // Stays false if the step throws, so a failing routine is not called again.
        bool more = false;
        // The step may start new routines (reallocating the list): call a moved-out copy.
        std::function<bool()> step = std::move(m_routines[i].step);
        Guarded("routine", [&] { more = step(); });
        // The step may have stopped its own routine, in which case the id is already 0 and the
        // function is not put back.
        if (m_routines[i].id != 0) {
            if (more) m_routines[i].step = std::move(step);
            else m_routines[i].id = 0;
        }
    }
    // Erased only after the walk, so the indices above stay valid.
    std::erase_if(m_routines, [](const Routine& r) { return r.id == 0; });
}

}  // namespace eng
