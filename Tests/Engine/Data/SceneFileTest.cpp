// Scene files: every field kind, object keys, defaults for what a file leaves out, references
// by path, persistent calls and the component registry's operations.
#include "DataTestKit.h"

namespace eng::test {
namespace {

TEST_F(DataTest, SceneFileSetsEveryFieldKind) {
    Scene* s = LoadFixture("AllFields");
    ASSERT_NE(s, nullptr);
    auto* bag = Get<FieldBag>(s, "Bag");
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->m_iCount, 7);
    EXPECT_EQ(bag->m_uFlags, 4000000000u);
    EXPECT_FLOAT_EQ(bag->m_fSpeed, 0.25f);
    EXPECT_TRUE(bag->m_bArmed);
    EXPECT_EQ(bag->m_sLabel, "hello");
    EXPECT_EQ(bag->m_eMood, EMood::_SCARED);
    EXPECT_EQ(bag->m_vOffset, (Vec2{1.5f, -2}));
    EXPECT_EQ(bag->m_vSpot, (Vec3{1, 7, 3})) << "keys left out of an {x, y, z} keep their defaults";
    EXPECT_EQ(bag->m_cTint.R8(), 255);
    EXPECT_EQ(bag->m_cTint.G8(), 128);
    EXPECT_EQ(bag->m_cTint.B8(), 0);
    EXPECT_EQ(bag->m_cTint.A8(), 255);
    EXPECT_EQ(bag->m_cGlow, (Color{0, 0.5f, 1, 0.25f}));
    EXPECT_EQ(bag->m_aiSteps, (std::vector<int>{3, 1, 4}));
    ASSERT_EQ(bag->m_agoWaypoints.size(), 2u);
    EXPECT_EQ(bag->m_agoWaypoints[0].Get(), At(s, "Root/Waypoint1"));
    EXPECT_EQ(bag->m_agoWaypoints[1].Get(), At(s, "Root/Waypoint2")) << "inactive objects can be referenced";
    EXPECT_EQ(bag->m_goTarget.Get(), At(s, "Root"));
    EXPECT_EQ(bag->m_gcCounter.Get(), Get<Counter>(s, "Root/Counter"));
    ASSERT_TRUE(bag->m_goBulletPrefab.IsValid());
    EXPECT_EQ(bag->m_goBulletPrefab.Name(), "Shot");
    EXPECT_EQ(bag->m_onPoke.PersistentCount(), 4u);

    // "enabled" is a key of every component.
    EXPECT_FALSE(At(s, "Bag")->GetComponent<Counter>()->Enabled());
}

TEST_F(DataTest, ObjectKeysSetNameTagLayerPoseAndActivity) {
    Scene* s = LoadFixture("AllFields");
    ASSERT_NE(s, nullptr);
    GameObject* root = At(s, "Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->tag, "Holder");
    EXPECT_EQ(root->layer, 2);
    ExpectNear(root->transform().localPosition, {1, 2, 3});
    EXPECT_NEAR(root->transform().RotationZ(), 90, 1e-4f);
    ExpectNear(root->transform().localScale, {2, 2, 1});
    // Waypoint1 at local (5, 0): scaled by 2, turned a quarter, moved by (1, 2, 3).
    ExpectNear(At(s, "Root/Waypoint1")->transform().Position(), {1, 12, 3});
    EXPECT_FALSE(At(s, "Root/Waypoint2")->ActiveSelf());
    EXPECT_TRUE(At(s, "Root/Waypoint1")->ActiveSelf());
    EXPECT_EQ(At(s, "Root/Counter")->GetScene(), s);
    EXPECT_EQ(At(s, "Root")->transform().ChildCount(), 3u);
}

TEST_F(DataTest, UnlistedFieldsKeepConstructorDefaults) {
    Scene* s = LoadFixture("AllFields");
    ASSERT_NE(s, nullptr);
    auto* watcher = Get<FieldBag>(s, "Watcher");
    ASSERT_NE(watcher, nullptr);
    EXPECT_EQ(watcher->m_iCount, 1);
    EXPECT_FLOAT_EQ(watcher->m_fSpeed, 2.5f);
    EXPECT_EQ(watcher->m_sLabel, "default");
    EXPECT_EQ(watcher->m_aiSteps, std::vector<int>{42});
    EXPECT_EQ(watcher->m_vOffset, (Vec2{9, 9}));
    EXPECT_FALSE(watcher->m_goBulletPrefab.IsValid());
    EXPECT_EQ(Get<Counter>(s, "Root/Counter")->m_iTotal, 0);
}

TEST_F(DataTest, FieldsAndReferencesAreSetBeforeAnyHookRuns) {
    Scene* s = LoadFixture("AllFields");
    ASSERT_NE(s, nullptr);
    auto* bag = Get<FieldBag>(s, "Bag");
    EXPECT_EQ(bag->m_iCountAtCreate, 7);
    EXPECT_TRUE(bag->m_bTargetSetAtCreate);
    EXPECT_EQ(FieldBag::s_iCreates, 2);  // Bag and Watcher, once each
}

TEST_F(DataTest, PersistentCallsRunTheirOperationsWithTheirArguments) {
    Scene* s = LoadFixture("AllFields");
    ASSERT_NE(s, nullptr);
    auto* bag = Get<FieldBag>(s, "Bag");
    auto* counter = Get<Counter>(s, "Root/Counter");
    // Fixed 5, then the invoker's 2; a fixed text; a call without argument.
    bag->m_onPoke.Invoke(OpArg{2});
    EXPECT_EQ(counter->m_iTotal, 7);
    EXPECT_EQ(counter->m_sLastLabel, "poked");
    EXPECT_EQ(counter->m_iPings, 1);
    // A float from a slider reaches an int operation as a whole number.
    bag->m_onPoke.Invoke(OpArg{3.0f});
    EXPECT_EQ(counter->m_iTotal, 15);

    // Calls whose target is gone are skipped.
    W().DestroyImmediate(counter);
    bag->m_onPoke.Invoke(OpArg{1});
    EXPECT_EQ(bag->m_onPoke.PersistentCount(), 4u);
}

TEST_F(DataTest, CodeListenersAreGatedByTheirOwners) {
    SceneEvent event;
    GameObject* o = W().CreateObject("Owner");
    auto* owner = o->AddComponent<Counter>();
    std::vector<int> heard;
    event.AddListener(owner, [&](const OpArg& a) { heard.push_back(std::get<int>(a)); });
    event.AddListener(nullptr, [&](const OpArg& a) {
        heard.push_back(100 + std::get<int>(a));
        if (heard.size() < 4) event.AddListener(nullptr, [&](const OpArg&) { heard.push_back(-1); });
    });
    event.Invoke(OpArg{1});
    EXPECT_EQ(heard, (std::vector<int>{1, 101, -1}));
    W().DestroyImmediate(o);
    heard.clear();
    event.Invoke(OpArg{2});
    EXPECT_EQ(heard, (std::vector<int>{102, -1, -1}));
    EXPECT_EQ(event.ListenerCount(), 4u);
}

TEST_F(DataTest, SceneReferenceReachesIntoATemplateInstance) {
    Scene* s = LoadFixture("AllFields");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Get<FieldBag>(s, "Watcher")->m_goTarget.Get(), At(s, "TurretA/Barrel/Muzzle"));
}

TEST_F(DataTest, OperationsAreCalledByName) {
    GameObject* o = W().CreateObject("O");
    auto* counter = o->AddComponent<Counter>();  // made in code, not through the registry
    const ComponentRegistry& reg = ComponentRegistry::Get();
    EXPECT_TRUE(reg.Call(counter, "Add", OpArg{4}));
    EXPECT_TRUE(reg.Call(counter, "Ping"));
    EXPECT_TRUE(reg.Call(counter, "SetLabel", OpArg{std::string("x")}));
    EXPECT_TRUE(reg.Call(counter, "SetScale", OpArg{2}));
    EXPECT_FALSE(reg.Call(counter, "NoSuchOperation"));
    EXPECT_FALSE(reg.Call(nullptr, "Ping"));
    EXPECT_EQ(counter->m_iTotal, 4);
    EXPECT_EQ(counter->m_iPings, 1);
    EXPECT_EQ(counter->m_sLastLabel, "x");
    EXPECT_FLOAT_EQ(counter->m_fLastScale, 2.0f);

    auto made = reg.Create("SpreadGun");
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->TypeName(), "SpreadGun");
    EXPECT_EQ(reg.Create("NoSuchClass"), nullptr);
    auto* gun = static_cast<SpreadGun*>(o->AddComponent(std::move(made)));
    EXPECT_TRUE(reg.Call(gun, "Fire")) << "operations of the base class are inherited";
    EXPECT_EQ(gun->m_iFired, 1);
}

TEST_F(DataTest, InheritedFieldsLoadFromText) {
    Scene* s = W().CreateScene("Guns");
    std::string error;
    ASSERT_TRUE(SceneLoader::BuildFromText(*s, R"({"objects": [
        {"name": "Gun", "components": [{"type": "SpreadGun", "m_fReload": 0.5, "m_iBarrels": 3}]}]})",
                                           "guns.scene.json", error))
        << error;
    auto* gun = Get<SpreadGun>(s, "Gun");
    ASSERT_NE(gun, nullptr);
    EXPECT_FLOAT_EQ(gun->m_fReload, 0.5f);
    EXPECT_EQ(gun->m_iBarrels, 3);
}

TEST_F(DataTest, LoadedSceneRunsItsHooksFromTheNextFrame) {
    W().CreateScene("Main");
    int handle = W().LoadSceneAsync("AllFields");
    EXPECT_EQ(W().Find("Bag"), nullptr);
    W().RunFrame(kFrame, false);
    Scene* s = W().GetScene(handle);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->IsLoaded()) << W().FatalReason();
    EXPECT_EQ(Get<Aimer>(s, "TurretA")->m_iStarts, 1);
    EXPECT_NE(W().Find("Bag"), nullptr);
}

TEST_F(DataTest, TemplateFilesAreFoundInSubfolders) {
    std::vector<std::string> names = SceneLoader::TemplateNames();
    for (const char* n : {"Turret", "Shot", "BrokenTurret"})
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
    std::string error;
    EXPECT_FALSE(Prefab::Load("Nope", &error).IsValid());
    EXPECT_NE(error.find("no template named 'Nope'"), std::string::npos);
}

}  // namespace
}  // namespace eng::test
