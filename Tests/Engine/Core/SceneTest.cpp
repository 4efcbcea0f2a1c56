// Scenes: asynchronous additive and single loads with their notifications, unloading, the
// active scene, moving objects between scenes and keeping them alive across loads.
#include "CoreTestKit.h"

namespace eng::test {
namespace {

using Lines = std::vector<std::string>;

// Runs scene loads against a builder written in code, so no scene files are needed. The builder
// puts its hooks in the log while the load and unload notifications go to events, and the tests
// compare both as lists, which checks order as well as content.
class SceneTest : public WorldTest {
protected:
    void SetUp() override {
        main = W().CreateScene("Main");
        // Every scene gets one object "<Scene>Thing" with a recorder; "Broken" fails.
        W().SetSceneBuilder([this](Scene& scene, std::string& error) {
            // Counted before the name check, so a failed build counts too.
            ++builds;
            if (scene.Name() == "Broken") {
                // Made before the failure is reported, so that a test can check that a
                // half-finished scene is cleaned up.
                W().CreateObject("HalfBuilt", &scene);
                error = "Broken.scene.json: object 'Root': something is wrong";
                return false;
            }
            GameObject* o = W().CreateObject(scene.Name() + "Thing", &scene);
            o->AddComponent<Recorder>(&log, scene.Name());
            return true;
        });
        // Lives in Main, so an additive load or the unloading of another scene leaves it alone,
        // while a single load destroys it along with Main.
        listener = Make("Listener");
        W().OnSceneLoaded(listener, [this](Scene& s) {
            // One string holds the frame number and whether the scene's object could already be
            // found. "loaded Level @1 with objects" therefore proves that the build came before
            // the notification.
            events.push_back("loaded " + s.Name() + " @" + std::to_string(W().FrameCount()) +
                             (W().Find(s.Name() + "Thing") ? " with objects" : " empty"));
        });
        W().OnSceneUnloaded(listener, [this](Scene& s) { events.push_back("unloaded " + s.Name()); });
        // Comes last, so hooks run while the listener was being made do not show up in a test's
        // log.
        log.Clear();
    }
    // The listeners write into this fixture's members: the world goes first.
    void TearDown() override { world.reset(); }

    Scene* main = nullptr;
    Recorder* listener = nullptr;
    int builds = 0;
    Lines events;
};

TEST_F(SceneTest, AdditiveLoadCompletesAtTheStartOfTheNextFrame) {
    int handle = W().LoadSceneAsync("Level");
    // The handle resolves at once, to a scene that is still empty: only the Loading state is set
    // now, and the builder waits for the next frame.
    Scene* level = W().GetScene(handle);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->State(), SceneState::Loading);
    EXPECT_EQ(builds, 0);
    EXPECT_EQ(W().Find("LevelThing"), nullptr);
    EXPECT_TRUE(events.empty());

    Frames(1);
    EXPECT_EQ(events, (Lines{"loaded Level @1 with objects"}));
    EXPECT_TRUE(level->IsLoaded());
    EXPECT_EQ(W().GetSceneByName("Level"), level);
    EXPECT_EQ(W().ActiveScene(), main) << "an additive load leaves the active scene alone";
    // Built before the start pass, so its objects run the whole of that first frame.
    EXPECT_EQ(log.For("Level"), (Lines{"Create", "Enable", "Start", "Fixed", "Frame", "Late"}));
    // Further frames must neither build the scene again nor repeat the notification.
    Frames(3);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(builds, 1);
}

TEST_F(SceneTest, UnloadDestroysTheScenesObjectsNextFrame) {
    int handle = W().LoadSceneAsync("Level");
    Frames(1);
    // A Ref turns false once its object is destroyed, so it can be tested after the unload, when a
    // plain pointer would dangle.
    Ref<GameObject> thing(W().Find("LevelThing"));
    ASSERT_TRUE(thing);
    size_t scenes = W().SceneCount();
    W().UnloadSceneAsync(handle);
    W().UnloadSceneAsync(handle);  // twice is harmless
    // A handle that belongs to no scene is ignored.
    W().UnloadSceneAsync(9999);
    EXPECT_TRUE(thing) << "unloading is asynchronous";
    EXPECT_EQ(W().GetSceneByName("Level"), nullptr) << "an unloading scene is no longer found by name";
    // Drops the hooks of the load, leaving just those of the unload to compare.
    log.Clear();

    Frames(1);
    EXPECT_FALSE(thing);
    EXPECT_EQ(log.For("Level"), (Lines{"Disable", "Destroy"}));
    EXPECT_EQ(W().GetScene(handle), nullptr);
    EXPECT_EQ(W().SceneCount(), scenes - 1);
    EXPECT_EQ(events.back(), "unloaded Level");
    // The listener belongs to Main, so unloading Level must not touch it.
    EXPECT_TRUE(listener->gameObject()->IsAlive());
}

TEST_F(SceneTest, ActiveSceneReceivesNewObjectsAndMovesOnWhenUnloaded) {
    int handle = W().LoadSceneAsync("Level");
    Frames(1);
    Scene* level = W().GetScene(handle);
    W().SetActiveScene(level);
    EXPECT_EQ(W().ActiveScene(), level);
    // No scene is given, so the object goes to the active one.
    GameObject* made = W().CreateObject("Made");
    EXPECT_EQ(made->GetScene(), level);

    W().UnloadSceneAsync(handle);
    Frames(1);
    // The active scene may not point at a scene that is gone, so the role passes back to Main.
    EXPECT_EQ(W().ActiveScene(), main);
    EXPECT_EQ(W().CreateObject("Next")->GetScene(), main);
}

TEST_F(SceneTest, SingleLoadReplacesEverythingButTheKeptAlive) {
    GameObject* keeper = W().CreateObject("Keeper");
    GameObject* keeperChild = W().CreateObject("KeeperChild");
    // Has to come before KeepAlive, which acts on the root of the object it is given: here Keeper,
    // reached through its child.
    keeperChild->transform().SetParent(keeper);
    W().KeepAlive(keeperChild);  // keeps its root, and so the child
    Ref<GameObject> keeperRef(keeper), childRef(keeperChild);
    Ref<Recorder> listenerRef(listener);
    EXPECT_EQ(keeper->GetScene(), W().PersistentScene());
    EXPECT_EQ(keeperChild->GetScene(), W().PersistentScene());

    // Loaded additively first, so that the single load has two scenes to replace, Main and First.
    W().LoadSceneAsync("First");
    Frames(1);
    W().LoadSceneAsync("Second", LoadMode::Single);
    Frames(1);

    EXPECT_TRUE(keeperRef);
    EXPECT_TRUE(childRef);
    EXPECT_EQ(keeperChild->transform().Parent(), keeper);
    EXPECT_FALSE(listenerRef) << "objects of the replaced scenes are gone";
    EXPECT_EQ(W().Find("FirstThing"), nullptr);
    ASSERT_NE(W().Find("SecondThing"), nullptr);
    // Unlike an additive load, a single load makes its scene the active one.
    EXPECT_EQ(W().ActiveScene(), W().GetSceneByName("Second"));
    EXPECT_EQ(W().GetSceneByName("Main"), nullptr);
    EXPECT_EQ(W().SceneCount(), 2u);  // persistent + Second
}

TEST_F(SceneTest, SingleLoadAlsoReplacesALoadStillPending) {
    W().LoadSceneAsync("Pending");
    W().LoadSceneAsync("Final", LoadMode::Single);
    Frames(1);
    EXPECT_EQ(W().GetSceneByName("Pending"), nullptr);
    EXPECT_EQ(W().Find("PendingThing"), nullptr);
    ASSERT_NE(W().GetSceneByName("Final"), nullptr);
    EXPECT_EQ(W().ActiveScene(), W().GetSceneByName("Final"));
    // Pending was dropped before its turn, so the builder ran for Final alone.
    EXPECT_EQ(builds, 1);
}

TEST_F(SceneTest, MovedObjectSurvivesUnloadingItsOldScene) {
    int handle = W().LoadSceneAsync("Level");
    Frames(1);
    GameObject* thing = W().Find("LevelThing");
    GameObject* kid = W().CreateObject("Kid", W().GetScene(handle));
    kid->transform().SetParent(thing);
    // Moving a parent takes its children along; otherwise Kid would stay in Level and be destroyed
    // with it.
    W().MoveObjectToScene(thing, main);
    EXPECT_EQ(thing->GetScene(), main);
    EXPECT_EQ(kid->GetScene(), main);

    W().UnloadSceneAsync(handle);
    Frames(1);
    EXPECT_TRUE(thing->IsAlive());
    EXPECT_TRUE(kid->IsAlive());
    // Looks across the whole log, not just Level's lines, so no recorder may have been destroyed.
    EXPECT_EQ(log.Of("Destroy"), Lines{});
}

TEST_F(SceneTest, ParentingAcrossScenesBringsTheChildAlong) {
    int handle = W().LoadSceneAsync("Level");
    Frames(1);
    GameObject* thing = W().Find("LevelThing");
    GameObject* stranger = W().CreateObject("Stranger", main);
    // An object shares its parent's scene, so Stranger leaves Main here and is then unloaded with
    // Level.
    stranger->transform().SetParent(thing);
    EXPECT_EQ(stranger->GetScene(), W().GetScene(handle));
    Ref<GameObject> ref(stranger);
    W().UnloadSceneAsync(handle);
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(SceneTest, ListenerIsSkippedOnceItsOwnerIsGone) {
    W().DestroyImmediate(listener->gameObject());
    W().LoadSceneAsync("Level");
    Frames(1);
    EXPECT_TRUE(events.empty());
    int calls = 0;
    // A null owner ties the callback to no object, so it is called without any check that an owner
    // is alive.
    W().OnSceneLoaded(nullptr, [&](Scene&) { ++calls; });
    W().LoadSceneAsync("Other");
    Frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(SceneTest, BrokenSceneIsFatalAndLeavesNothingBehind) {
    LogCapture capture;
    // Taken before the load, so the final count shows that the failed scene was removed and not
    // just left empty.
    size_t scenes = W().SceneCount();
    W().LoadSceneAsync("Broken");
    Frames(1);
    EXPECT_TRUE(W().QuitRequested());
    EXPECT_EQ(W().ExitCode(), 2);
    EXPECT_NE(W().FatalReason().find("object 'Root'"), std::string::npos);
    EXPECT_NE(W().FatalReason().find("something is wrong"), std::string::npos);
    EXPECT_FALSE(capture.Contains("something is wrong"))
        << "the app prints the reason once; a log line would repeat it";
    EXPECT_EQ(W().GetSceneByName("Broken"), nullptr);
    EXPECT_EQ(W().SceneCount(), scenes);
    // The search covers inactive objects too, so a leftover that was merely switched off would
    // still be found.
    EXPECT_EQ(W().FindIncludingInactive("HalfBuilt"), nullptr);
    EXPECT_TRUE(std::none_of(events.begin(), events.end(), [](auto& e) { return e.starts_with("loaded"); }));
}

TEST_F(SceneTest, LoadNowBuildsAtOnce) {
    Scene* now = W().LoadSceneNow("Now");
    ASSERT_NE(now, nullptr);
    EXPECT_TRUE(now->IsLoaded());
    EXPECT_NE(W().Find("NowThing"), nullptr);
    // "@0" because no frame has run yet: the scene is built and announced inside the call itself.
    EXPECT_EQ(events, (Lines{"loaded Now @0 with objects"}));
    EXPECT_EQ(W().LoadSceneNow("Broken"), nullptr);
}

TEST(SceneWithoutLoaderTest, LoadingWithoutALoaderIsFatal) {
    LogCapture capture;
    World world;
    EXPECT_EQ(world.LoadSceneNow("Anything"), nullptr);
    EXPECT_NE(world.FatalReason().find("no scene loader"), std::string::npos);
    // The failed load must not leave its scene registered.
    EXPECT_EQ(world.SceneCount(), 0u);
}

TEST(WorldTeardownTest, DestroyingTheWorldTellsEveryComponent) {
    // Declared outside the inner block so that it outlives the world, whose components write to it
    // as they are destroyed.
    HookLog log;
    {
        World world;
        GameObject* a = world.CreateObject("A");
        a->AddComponent<Recorder>(&log, "A");
        GameObject* b = world.CreateObject("B");
        b->transform().SetParent(a);
        b->AddComponent<Recorder>(&log, "B");
        world.KeepAlive(a);
        world.CreateObject("C")->AddComponent<Recorder>(&log, "C");
        world.RunFrame(kFrame, false);
    }
    // One Destroy each for a kept-alive root, its child and an ordinary scene object, so teardown
    // has to reach the persistent scene as well.
    EXPECT_EQ(log.Of("Destroy").size(), 3u);
    EXPECT_FALSE(World::HasCurrent());
}

}  // namespace
}  // namespace eng::test
