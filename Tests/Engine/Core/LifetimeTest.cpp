// Object and component lifetime: checked handles, deferred and immediate destroy, destroying
// and creating from inside hooks, finding objects by name and tag, and systems that die before
// or after their world.
#include "CoreTestKit.h"

namespace eng::test {
namespace {

using Lines = std::vector<std::string>;

TEST_F(WorldTest, HandleStaysValidUntilTheFlushThenReadsEmpty) {
    Recorder* parent = Make("Parent");
    Recorder* child = Make("Child", 0, {}, parent->gameObject());
    Ref<GameObject> parentRef(parent->gameObject());
    Ref<GameObject> childRef(child->gameObject());
    Ref<Recorder> childComp(child);
    bool validDuringLate = false;
    // The parent is destroyed in the frame hooks and the handles are read in the late hooks of the
    // same frame, before the flush. Only the parent is named; the child and its component go with
    // it.
    Make("Killer", 0, [&](Recorder&, std::string_view hook) {
        if (hook == "Frame") W().Destroy(parentRef.Get());
        if (hook == "Late") validDuringLate = parentRef && childComp;
    });
    Frames(1);
    EXPECT_TRUE(validDuringLate) << "a deferred destroy lets the object run until the frame ends";
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childComp);
    EXPECT_TRUE(childComp == nullptr);
    // Disable for the whole subtree first, then Destroy.
    EXPECT_EQ(log.Of("Disable"), (Lines{"Parent", "Child"}));
    EXPECT_EQ(log.Of("Destroy"), (Lines{"Parent", "Child"}));
    EXPECT_EQ(W().Find("Parent"), nullptr);
}

// Unlike the deferred destroy, the handles are read with no frame in between, and OnDestroy has
// already been logged by then. The two frames afterwards check that no hook reaches the component
// any more.
TEST_F(WorldTest, DestroyImmediateEmptiesHandlesAtOnce) {
    Recorder* a = Make("A");
    Ref<GameObject> ref(a->gameObject());
    Ref<Recorder> comp(a);
    Frames(1);
    W().DestroyImmediate(a->gameObject());
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);
    EXPECT_EQ(log.For("A").back(), "Destroy");
    log.Clear();
    Frames(2);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(WorldTest, OldHandleStaysEmptyWhenItsSlotIsReused) {
    GameObject* first = W().CreateObject("First");
    Ref<GameObject> old(first);
    EntityId oldId = first->Id();
    W().DestroyImmediate(first);
    GameObject* second = W().CreateObject("Second");
    Ref<GameObject> fresh(second);
    EXPECT_FALSE(old);
    EXPECT_TRUE(fresh);
    // Reuse of the slot is allowed but not required, so the generation is compared only when the
    // index is the same. A differing generation is what keeps the old handle from resolving to the
    // second object.
    if (second->Id().index == oldId.index) {
        EXPECT_NE(second->Id().generation, oldId.generation);
    }
    EXPECT_FALSE(old == fresh);
}

TEST_F(WorldTest, DestroyingComponentAloneLeavesTheObject) {
    Recorder* a = Make("A");
    auto* extra = a->gameObject()->AddComponent<Recorder>(&log, "Extra");
    Ref<Recorder> extraRef(extra);
    Frames(1);
    // Destroying a single component is deferred like destroying an object: the handle holds until
    // the flush of the next frame, and the object and its other recorder stay.
    W().Destroy(extra);
    EXPECT_TRUE(extraRef);  // until the flush
    Frames(1);
    EXPECT_FALSE(extraRef);
    EXPECT_TRUE(a->gameObject()->IsAlive());
    EXPECT_EQ(a->gameObject()->GetComponent<Recorder>(), a);
    std::vector<Recorder*> all;
    a->gameObject()->GetComponents(all);
    EXPECT_EQ(all.size(), 1u);
}

TEST_F(WorldTest, DestroyTwiceAndDestroyNullAreHarmless) {
    Recorder* a = Make("A");
    W().Destroy(a->gameObject());
    W().Destroy(a->gameObject());
    // The casts choose between the GameObject and the Component overload, since a bare nullptr
    // would fit both.
    W().Destroy(static_cast<GameObject*>(nullptr));
    W().DestroyImmediate(static_cast<Component*>(nullptr));
    Frames(1);
    EXPECT_EQ(log.Of("Destroy").size(), 1u);
}

TEST_F(WorldTest, DestroyingInsideHooksWhileTheListIsWalkedIsSafe) {
    // Early destroys later ones (immediately and deferred) and itself; later ones destroyed
    // at once miss the rest of the frame, deferred ones run until the flush.
    std::vector<Recorder*> victims;
    Make("Early", -1, [&](Recorder& self, std::string_view hook) {
        if (hook == "Frame" && W().FrameCount() == 2) {
            W().DestroyImmediate(victims[0]->gameObject());
            W().Destroy(victims[1]->gameObject());
            W().DestroyImmediate(victims[2]);  // component only
            // Comes last on purpose: self and this lambda's own captures belong to the component
            // being destroyed, so nothing after this call may use them.
            W().DestroyImmediate(&self);
        }
    });
    // Filled only after Early was made; its action captures the vector by reference and first
    // reads it in frame 2.
    for (int i = 0; i < 3; ++i) victims.push_back(Make("V" + std::to_string(i)));
    Recorder* self_destroyer = Make("Self", 1, [&](Recorder& self, std::string_view hook) {
        if (hook == "Fixed" && W().FrameCount() == 2) W().DestroyImmediate(self.gameObject());
    });
    (void)self_destroyer;
    Frames(1);
    log.Clear();
    Frames(1);
    // V0 and V2 were destroyed at once by Early, before their turn. V1 was only marked, so it
    // still gets its frame and late hooks.
    EXPECT_EQ(log.Of("Frame"), (Lines{"Early", "V1"}));
    EXPECT_EQ(log.Of("Late"), (Lines{"V1"}));
    // Self is listed because a Recorder logs a hook before it runs its action, and the action is
    // what destroys it.
    EXPECT_EQ(log.Of("Fixed"), (Lines{"Early", "V0", "V1", "V2", "Self"}));
    log.Clear();
    Frames(2);
    EXPECT_TRUE(log.lines.empty());
    // V2's object still exists, but without its component there is nothing left to call.
    EXPECT_EQ(W().HookedComponentCount(), 0u);
}

TEST_F(WorldTest, OnDestroyMayDestroyMore) {
    Recorder* b = Make("B");
    Make("A", 0, [&](Recorder&, std::string_view hook) {
        // Runs inside the flush that tears A down, so this request arrives while the flush is
        // under way. B must go in that same flush: one frame later its handle is already empty.
        if (hook == "Destroy") W().Destroy(b->gameObject());
    });
    Ref<GameObject> bRef(b->gameObject());
    W().Destroy(W().Find("A"));
    Frames(1);
    EXPECT_FALSE(bRef);
    EXPECT_EQ(log.Of("Destroy"), (Lines{"A", "B"}));
}

struct CreatedInHookCase {
    const char* hook;
    Lines firstFrame;  // what the new component hears in the frame it is made
    Lines secondFrame;
};

class CreatedInHookTest : public WorldTest, public ::testing::WithParamInterface<CreatedInHookCase> {};

TEST_P(CreatedInHookTest, NewComponentsStartAtTheNextPass) {
    const CreatedInHookCase& tc = GetParam();
    Make("Maker", 0, [&](Recorder&, std::string_view hook) {
        // The frame check limits this to one new component. Without it the Maker would add another
        // in frame 3 and mix its lines into the second expectation.
        if (hook == tc.hook && W().FrameCount() == 2) Make("New");
    });
    Frames(1);
    Frames(1);
    EXPECT_EQ(log.For("New"), tc.firstFrame);
    log.Clear();
    Frames(1);
    EXPECT_EQ(log.For("New"), tc.secondFrame);
}

// Create and Enable are heard at once, but Start waits for a start pass. One runs before the fixed
// steps and one before the frame hooks, so a component made in a frame or late hook hears nothing
// more until the next frame.
INSTANTIATE_TEST_SUITE_P(
    Hooks, CreatedInHookTest,
    ::testing::Values(
        // Made during the fixed steps: started by the pass after them, in time for the frame hooks.
        CreatedInHookCase{"Fixed", {"Create", "Enable", "Start", "Frame", "Late"}, {"Fixed", "Frame", "Late"}},
        CreatedInHookCase{"Frame", {"Create", "Enable"}, {"Start", "Fixed", "Frame", "Late"}},
        CreatedInHookCase{"Late", {"Create", "Enable"}, {"Start", "Fixed", "Frame", "Late"}}),
    [](const auto& info) { return std::string(info.param.hook); });

TEST_F(WorldTest, ManyObjectsMadeAndDestroyedInsideOneHookPass) {
    // Making objects mid-walk grows the new-component list; destroying them in the same frame
    // must not leave the world touching freed memory at the next merge.
    Make("Spawner", 0, [&](Recorder&, std::string_view hook) {
        if (hook != "Frame" || W().FrameCount() != 2) return;
        for (int i = 0; i < 200; ++i) {
            Recorder* r = Make("S" + std::to_string(i));
            if (i % 2 == 0) W().Destroy(r->gameObject());
            else if (i % 3 == 0) W().DestroyImmediate(r->gameObject());
        }
    });
    Frames(3);
    size_t alive = 0;
    for (int i = 0; i < 200; ++i) alive += W().FindIncludingInactive("S" + std::to_string(i)) != nullptr;
    // The even numbers are 100 deferred destroys. The odd multiples of 3 (3, 9, ... 195) are 33
    // immediate ones. That leaves 67 objects, and the hooked count adds the Spawner for 68.
    EXPECT_EQ(alive, 200u - 100u - 33u);
    EXPECT_EQ(W().HookedComponentCount(), 1u + alive);
}

struct FindCase {
    const char* name;
    bool setInactive;
    bool parentInactive;
    bool destroyed;
    bool found;
    bool foundIncludingInactive;
};

class FindTest : public WorldTest, public ::testing::WithParamInterface<FindCase> {};

// One expectation covers Find and both tag lookups, because all three pass over objects that are
// inactive in the hierarchy. FindIncludingInactive ignores that state but still does not return a
// destroyed object.
TEST_P(FindTest, FindsByNameAndTag) {
    const FindCase& tc = GetParam();
    GameObject* parent = W().CreateObject("Holder");
    GameObject* o = W().CreateObject("Target");
    o->tag = "Enemy";
    o->transform().SetParent(parent);
    W().CreateObject("Other")->tag = "Player";
    if (tc.setInactive) o->SetActive(false);
    if (tc.parentInactive) parent->SetActive(false);
    if (tc.destroyed) W().DestroyImmediate(o);

    EXPECT_EQ(W().Find("Target") != nullptr, tc.found);
    EXPECT_EQ(W().FindIncludingInactive("Target") != nullptr, tc.foundIncludingInactive);
    EXPECT_EQ(W().FindWithTag("Enemy") != nullptr, tc.found);
    std::vector<GameObject*> all;
    W().FindAllWithTag("Enemy", all);
    EXPECT_EQ(all.size(), tc.found ? 1u : 0u);
    EXPECT_EQ(W().Find("Nobody"), nullptr);
    EXPECT_NE(W().FindWithTag("Player"), nullptr);
}

// In InactiveParent the target's own switch stays on; being under an inactive parent is enough to
// hide it.
INSTANTIATE_TEST_SUITE_P(States, FindTest,
                         ::testing::Values(FindCase{"Active", false, false, false, true, true},
                                           FindCase{"Inactive", true, false, false, false, true},
                                           FindCase{"InactiveParent", false, true, false, false, true},
                                           FindCase{"Destroyed", false, false, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldTest, FindAllWithTagKeepsSceneOrder) {
    for (const char* n : {"E1", "P", "E2", "E3"}) W().CreateObject(n)->tag = n[0] == 'E' ? "Enemy" : "Player";
    std::vector<GameObject*> all;
    W().FindAllWithTag("Enemy", all);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->name, "E1");
    EXPECT_EQ(all[2]->name, "E3");
}

TEST_F(WorldTest, ComponentLookupsSkipTheDying) {
    GameObject* root = W().CreateObject("Root");
    GameObject* kid = W().CreateObject("Kid");
    kid->transform().SetParent(root);
    // A null log is fine for a Recorder, which then skips logging. This test looks only at the
    // lookups.
    auto* kidRec = kid->AddComponent<Recorder>(nullptr, "k");
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), kidRec);
    // The upward search starts at the object itself, so the kid finds its own recorder.
    EXPECT_EQ(kid->GetComponentInParent<Recorder>(), kidRec);
    kid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), kidRec);
    // The world-wide lookup returns the component although its object is inactive, unlike
    // GetComponentInChildren without the flag.
    EXPECT_EQ(W().FindComponent<Recorder>(), kidRec);
    W().DestroyImmediate(kidRec);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(W().FindComponent<Recorder>(), nullptr);
    // Only the component was destroyed. The kid is still attached and still inactive, and neither
    // Path nor the transform's Find minds that.
    EXPECT_EQ(kid->Path(), "Root/Kid");
    EXPECT_EQ(root->transform().Find("Kid"), kid);
}

/// Also logs the scene teardown, which a world tells its systems about as it dies.
class UnloadingSystem : public RecordingSystem {
public:
    using RecordingSystem::RecordingSystem;
    void OnSceneUnloading(Scene&) override { m_log->Add("sys.Unloading"); }
};

// The sanitizer build turns a call into a dead system (or a dead world) into a report; the
// ordinary build checks what the survivor still does.
TEST(SystemLifetime, ASystemAndItsWorldMayDieInEitherOrder) {
    // Declared before the systems and worlds so that it outlives them: they write to it through a
    // raw pointer, even during teardown.
    HookLog log;
    {
        auto world = std::make_unique<World>();
        // Gives the world a scene to unload when it dies, which is where the "sys.Unloading" line
        // comes from.
        world->CreateScene("Level");
        auto early = std::make_unique<UnloadingSystem>(&log);
        UnloadingSystem late(&log);
        world->AddSystem(early.get());
        world->AddSystem(&late);
        early.reset();  // leaves the world
        world->RunFrame(kFrame, false);
        world.reset();  // its scene's teardown reaches the live system only
        // Each line appears once although two systems joined, because early had left before the
        // frame ran.
        EXPECT_EQ(log.lines, (Lines{"sys.Begin", "sys.Fixed", "sys.End", "sys.Unloading"}));
    }
    log.Clear();
    UnloadingSystem survivor(&log);
    {
        World first;
        first.AddSystem(&survivor);
    }  // the system outlives its world, and its own end later touches nothing
    // Joining a new world has to work after the old one died with the system still registered. The
    // log was cleared before that, so the lines below come from this world alone.
    World next;
    next.AddSystem(&survivor);
    next.RunFrame(kFrame, false);
    EXPECT_EQ(log.lines, (Lines{"sys.Begin", "sys.Fixed", "sys.End"}));
}

TEST(SystemLifetime, JoiningASecondWorldLeavesTheFirst) {
    HookLog log;
    World first, second;
    RecordingSystem sys(&log);
    first.AddSystem(&sys);
    // No RemoveSystem is needed first; adding the system here takes it out of the first world,
    // whose next frame then logs nothing.
    second.AddSystem(&sys);
    first.RunFrame(kFrame, false);
    EXPECT_TRUE(log.lines.empty()) << "one world at a time calls a system";
    second.RunFrame(kFrame, false);
    EXPECT_EQ(log.lines, (Lines{"sys.Begin", "sys.Fixed", "sys.End"}));
    first.RemoveSystem(&sys);  // not its world: nothing changes
    log.Clear();
    second.RunFrame(kFrame, false);
    EXPECT_EQ(log.lines, (Lines{"sys.Begin", "sys.Fixed", "sys.End"}));
}

}  // namespace
}  // namespace eng::test
