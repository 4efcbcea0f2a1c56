#pragma once
// The running world: scenes and their objects, the frame loop, delayed calls and routines.
//
// One frame, in this order:
//   1. systems' OnFrameBegin (the app has already pumped OS events into input)
//   2. finished scene loads and unloads (load notifications fire here)
//   3. first-active pass (OnStart of components that became live)
//   4. zero or more fixed steps: components' OnFixedStep, then systems' OnFixedStep
//      (physics steps and dispatches its buffered contacts there)
//   5. first-active pass again (for what the fixed steps created)
//   6. frame hooks (OnFrame), ascending ExecutionOrder then creation order
//   7. delayed calls and routines
//   8. late-frame hooks (OnLateFrame)
//   9. destroy flush (deferred destroys), then systems' OnFrameEnd
//  10. systems' OnRender when a picture is wanted
// Removal never happens while a list is walked: destroyed objects and components leave the
// hook list and are freed at the next safe point, and their handles read empty at once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/EngineSystem.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/ObjectHost.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"

namespace eng {

enum class LoadMode { Single, Additive };

/// Takes back objects of a pooled template instead of letting them be freed (Data/TemplatePool.h).
class ObjectRecycler {
public:
    virtual ~ObjectRecycler() = default;
    /// `object` has just been parked: inactive, with a new handle (`former` reads empty now).
    virtual void Park(GameObject& object, EntityId former) = 0;
};

class World : public ObjectHost {
public:
    World();
    ~World() override;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world of this run (the one constructed last and still alive).
    static World& Current();
    static bool HasCurrent();

    Time& time() { return m_time; }
    const Time& time() const { return m_time; }

    // ---- frame -------------------------------------------------------------------------------
    /// Runs one frame of `realDeltaSeconds` (headless: exactly 1/60).
    void RunFrame(float realDeltaSeconds, bool render);
    uint64_t FrameCount() const { return m_time.frameCount; }
    /// After a Fatal the exit code stays that of the fatal error.
    void RequestQuit(int exitCode = 0) {
        m_quit = true;
        if (m_fatal.empty()) m_exitCode = exitCode;
    }
    bool QuitRequested() const { return m_quit; }
    int ExitCode() const { return m_exitCode; }
    /// Broken data the game cannot run with: the run stops at the end of the frame with exit
    /// code 2, and the app prints the first reason (one line) as it ends.
    void Fatal(const std::string& reason);
    const std::string& FatalReason() const { return m_fatal; }

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    // ---- objects -----------------------------------------------------------------------------
    /// New empty object in the active scene (or `scene`).
    GameObject* CreateObject(const std::string& name, Scene* scene = nullptr);
    /// Deferred to the end of the frame: until then the object runs on as usual, then its
    /// components hear OnDisable and OnDestroy and every handle to it reads empty.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DestroyImmediate(GameObject* object);
    void DestroyImmediate(Component* component);
    /// A deferred Destroy of this root object parks it for `recycler` instead of freeing it
    /// (unless its scene is being unloaded): it goes inactive, handles to the object read empty,
    /// its components' routines and delayed calls stop, and OnStart runs again once it is active
    /// again. Null: freed as usual.
    void SetRecycler(GameObject* object, ObjectRecycler* recycler);
    /// A parked object handed out again takes the place a new copy would: last in its scene's
    /// list, and its components newest in creation order (so in hook order).
    void ReissueParked(GameObject* object);
    /// First active object with this name in any loaded scene.
    GameObject* Find(std::string_view name) const;
    /// Same, but inactive objects count too.
    GameObject* FindIncludingInactive(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    template <class T>
    T* FindComponent() const {
        for (auto& s : m_scenes)
            for (auto& o : s->Objects())
                if (!o->IsDestroying())
                    if (auto* c = o->GetComponent<T>()) return c;
        return nullptr;
    }

    /// While a batch is open, new components wait; closing the outermost batch runs OnCreate for
    /// all of them in creation order, then OnEnable for those live. Scene loading and template
    /// instantiation use this so every field and reference is set before any hook runs.
    void BeginConstruction();
    void EndConstruction();
    /// Ends the batch without running hooks and destroys what it made (a broken file).
    void AbortConstruction();

    // ---- scenes ------------------------------------------------------------------------------
    using SceneBuilder = std::function<bool(Scene& scene, std::string& error)>;
    /// How a scene name becomes objects (the data module installs the file loader).
    void SetSceneBuilder(SceneBuilder builder) { m_sceneBuilder = std::move(builder); }
    /// An empty loaded scene, made now.
    Scene* CreateScene(const std::string& name);
    /// Completes at the start of the next frame; returns the scene's handle.
    int LoadSceneAsync(const std::string& name, LoadMode mode = LoadMode::Additive);
    /// Builds a scene at once (start-up, tests). Returns null and calls Fatal on broken data.
    Scene* LoadSceneNow(const std::string& name);
    /// The scene loses its objects at the start of the next frame.
    void UnloadSceneAsync(int handle);
    Scene* GetScene(int handle) const;
    Scene* GetSceneByName(std::string_view name) const;
    size_t SceneCount() const { return m_scenes.size(); }
    Scene* SceneAt(size_t i) const { return m_scenes[i].get(); }
    Scene* ActiveScene() const;
    void SetActiveScene(Scene* scene);
    /// Moves a root object (and its children) into another scene.
    void MoveObjectToScene(GameObject* object, Scene* scene) override;
    /// Moves a root object into the scene that survives every load.
    void KeepAlive(GameObject* object);
    Scene* PersistentScene();

    using SceneCallback = std::function<void(Scene&)>;
    /// Called when a scene finishes loading; the listener is skipped once `owner` is gone.
    void OnSceneLoaded(Component* owner, SceneCallback cb);
    void OnSceneUnloaded(Component* owner, SceneCallback cb);

    // ---- delayed calls and routines ----------------------------------------------------------
    /// Calls `fn` after `seconds` of scaled (or unscaled) time, unless `owner` is gone by then.
    /// Returns an id for CancelCall.
    uint64_t Invoke(Component* owner, float seconds, std::function<void()> fn, bool unscaled = false);
    void CancelCall(uint64_t id);
    /// `step` runs once per frame in the routine phase until it returns false, or until its
    /// owner is gone. Returns an id for StopRoutine.
    uint64_t StartRoutine(Component* owner, std::function<bool()> step);
    void StopRoutine(uint64_t id);
    void StopRoutines(Component* owner);
    size_t RoutineCount() const { return m_routines.size(); }

    /// Number of components receiving hooks (tests, benchmarks).
    size_t HookedComponentCount() const;

private:
    friend class GameObject;
    friend class Component;
    struct PendingScene {
        int handle;
        bool unload;
    };
    struct DelayedCall {
        uint64_t id;
        Ref<Component> owner;
        bool hasOwner;
        double due;
        bool unscaled;
        std::function<void()> fn;
    };
    struct Routine {
        uint64_t id;
        Ref<Component> owner;
        bool hasOwner;
        std::function<bool()> step;
    };
    struct Listener {
        Ref<Component> owner;
        bool hasOwner;
        SceneCallback cb;
    };

    void ComponentAdded(Component* c) override;
    void Create(Component* c);
    void SetLive(Component* c, bool live) override;
    void ActiveChanged(GameObject* o) override;
    void MergeNewComponents();
    void StartPass();
    template <class Fn>
    void HookPass(Component::LackedHook hook, Fn&& fn);
    void FlushDestroys();
    void ReclaimGraveyard();
    void ProcessSceneRequests();
    void RunDelayedCalls();
    void RunRoutines();
    void DestroyObjectNow(GameObject* o);
    bool ParkNow(GameObject* o);
    void DestroyComponentNow(Component* c);
    void DetachFromScene(GameObject* o);
    void UnloadSceneNow(Scene* s);
    void CompleteLoad(Scene* s);
    void Notify(std::vector<Listener>& listeners, Scene& s);

    Time m_time;
    double m_fixedAccumulator = 0;
    bool m_quit = false;
    int m_exitCode = 0;
    std::string m_fatal;
    std::vector<EngineSystem*> m_systems;

    std::vector<std::unique_ptr<Scene>> m_scenes;
    Scene* m_activeScene = nullptr;
    Scene* m_persistentScene = nullptr;
    int m_nextSceneHandle = 1;
    std::vector<PendingScene> m_sceneRequests;
    SceneBuilder m_sceneBuilder;
    std::vector<Listener> m_loadedListeners, m_unloadedListeners;

    std::vector<Component*> m_hooked;         // sorted by (ExecutionOrder, sequence)
    std::vector<Component*> m_newComponents;  // merged into m_hooked at the next pass
    bool m_hookedDirty = false;               // some entries were destroyed or are relisted
    std::vector<Component*> m_relisted;       // reissued by a pool since the last pass
    std::vector<Component*> m_mergeScratch;   // the new components while they are merged in
    bool m_startsPending = false;             // a component may wait for OnStart
    uint64_t m_nextSequence = 1;
    int m_constructionDepth = 0;
    std::vector<Component*> m_constructed;  // waiting for the outermost batch to close

    std::vector<Ref<GameObject>> m_destroyQueue;
    std::vector<Ref<Component>> m_componentDestroyQueue;
    std::vector<Ref<GameObject>> m_flushingObjects;  // the queues while FlushDestroys walks them
    std::vector<Ref<Component>> m_flushingComponents;
    // DestroyObjectNow's subtree lists, one per nesting level (its handlers may destroy more),
    // kept so a steady game destroys without allocating.
    std::vector<std::unique_ptr<std::vector<GameObject*>>> m_subtrees;
    size_t m_subtreeDepth = 0;
    std::vector<std::unique_ptr<GameObject>> m_objectGraveyard;
    std::vector<std::unique_ptr<Component>> m_componentGraveyard;

    std::vector<DelayedCall> m_calls;
    std::vector<DelayedCall> m_callsDue;
    std::vector<Routine> m_routines;
    uint64_t m_nextCallId = 1;
    bool m_walkingHooks = false;
};

}  // namespace eng
