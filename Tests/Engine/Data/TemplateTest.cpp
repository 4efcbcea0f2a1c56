// Templates: instances in scene files with overrides, copies made at a position and rotation
// or under a parent, references inside a copy pointing at the copy's own parts, and copies of
// objects loaded from a scene.
#include "DataTestKit.h"

namespace eng::test {
namespace {

// Non-owning pointers into one turret's tree, looked up together so that two copies can be
// compared piece by piece. A null member marks a part that was not found.
struct TurretParts {
    GameObject* root;
    Aimer* aimer;
    GameObject* barrel;
    GameObject* muzzle;
};

// A null root gives four null members, so a failed lookup or copy shows up as a failed check in
// ExpectWiredToItself and not as a crash here. The paths passed to Find start below the root, and
// the muzzle is the barrel's child.
TurretParts Parts(GameObject* root) {
    TurretParts p{root, root ? root->GetComponent<Aimer>() : nullptr, nullptr, nullptr};
    if (root) {
        p.barrel = root->transform().Find("Barrel");
        p.muzzle = root->transform().Find("Barrel/Muzzle");
    }
    return p;
}

/// Every reference inside the turret points at this copy's own parts.
void ExpectWiredToItself(const TurretParts& t) {
    ASSERT_NE(t.aimer, nullptr);
    ASSERT_NE(t.barrel, nullptr);
    ASSERT_NE(t.muzzle, nullptr);
    EXPECT_EQ(t.aimer->m_goBarrel.Get(), t.barrel);
    EXPECT_EQ(t.aimer->m_goSelf.Get(), t.root);
    EXPECT_EQ(t.aimer->m_gcMuzzleCounter.Get(), t.muzzle->GetComponent<Counter>());
}

TEST_F(DataTest, TemplateInstanceInASceneTakesItsOverrides) {
    Scene* s = LoadFixture("AllFields");
    ASSERT_NE(s, nullptr);
    TurretParts a = Parts(At(s, "TurretA"));
    TurretParts b = Parts(At(s, "TurretB"));
    ASSERT_NE(a.root, nullptr);
    ASSERT_NE(b.root, nullptr);
    ExpectWiredToItself(a);
    ExpectWiredToItself(b);

    // What the template sets and the instance does not override.
    EXPECT_EQ(a.root->tag, "Enemy");
    EXPECT_EQ(a.root->layer, 3);
    EXPECT_FLOAT_EQ(a.aimer->m_fTurnSpeed, 4.5f);
    // The instance's own keys and fields.
    ExpectNear(a.root->transform().Position(), {10, 0, 0});
    // The barrel's world offset from the root is {0, 1, 0} here, while an unrotated copy of the
    // template puts it at {1, 0, 0}, so the difference comes from the instance.
    ExpectNear(a.barrel->transform().Position(), {10, 1, 0});
    EXPECT_EQ(a.aimer->m_goOutside.Get(), At(s, "Bag"));
    EXPECT_FLOAT_EQ(b.aimer->m_fTurnSpeed, 9.0f);
    EXPECT_FALSE(b.aimer->m_goOutside);

    // A listed component of a type the template carries is updated, not added; a new type is added.
    std::vector<Aimer*> aimers;
    b.root->GetComponents(aimers);
    EXPECT_EQ(aimers.size(), 1u);
    ASSERT_NE(b.root->GetComponent<Counter>(), nullptr);
    EXPECT_EQ(b.root->GetComponent<Counter>()->m_iTotal, 1);
    EXPECT_EQ(a.root->GetComponent<Counter>(), nullptr);
}

TEST_F(DataTest, InstantiatePlacesTheCopyAndWiresItToItself) {
    W().CreateScene("Main");
    std::string error;
    Prefab turret = Prefab::Load("Turret", &error);
    ASSERT_TRUE(turret.IsValid()) << error;

    GameObject* first = Instantiate(turret, {3, 4, 0}, Quat::FromZDegrees(180));
    GameObject* second = Instantiate(turret, {-3, 0, 0});
    TurretParts a = Parts(first), b = Parts(second);
    ExpectWiredToItself(a);
    ExpectWiredToItself(b);
    EXPECT_NE(a.barrel, b.barrel);

    ExpectNear(first->transform().Position(), {3, 4, 0});
    // 180 and -180 degrees are the same rotation and either may come back, hence the absolute
    // value.
    EXPECT_NEAR(std::fabs(first->transform().RotationZ()), 180, 1e-3f);
    // Unrotated, the barrel lies 1 and the muzzle 1.5 along x from the root. Turned by 180 degrees
    // both offsets flip: 3 - 1 = 2 and 3 - 1.5 = 1.5. The second copy is not turned, so its muzzle
    // is at -3 + 1.5 = -1.5.
    ExpectNear(a.barrel->transform().Position(), {2, 4, 0});
    ExpectNear(a.muzzle->transform().Position(), {1.5f, 4, 0});
    ExpectNear(b.muzzle->transform().Position(), {-1.5f, 0, 0});
    EXPECT_EQ(first->GetScene(), W().ActiveScene());
    EXPECT_EQ(first->name, "Turret");
    EXPECT_EQ(first->tag, "Enemy");

    // Hooks run once the copy is placed and wired; OnStart waits for the next frame.
    EXPECT_TRUE(a.aimer->m_bBarrelSetAtCreate);
    ExpectNear(a.aimer->m_vPositionAtCreate, {3, 4, 0});
    EXPECT_EQ(a.aimer->m_iStarts, 0);
    W().RunFrame(kFrame, false);
    EXPECT_EQ(a.aimer->m_iStarts, 1);
}

// Two scenes exist so that a child landing in the wrong one is noticed: the holder lives in the
// second, and the first must still be empty at the end.
TEST_F(DataTest, InstantiateUnderAParent) {
    Scene* main = W().CreateScene("Main");
    Scene* other = W().CreateScene("Other");
    GameObject* holder = W().CreateObject("Holder", other);
    holder->transform().localPosition = {100, 0, 0};
    holder->transform().localRotation = Quat::FromZDegrees(90);
    Prefab turret = Prefab::Load("Turret");

    // Keeping the template's own local pose below the parent.
    GameObject* local = Instantiate(turret, holder);
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->transform().Parent(), holder);
    EXPECT_EQ(local->GetScene(), other) << "a child lives in its parent's scene";
    ExpectNear(local->transform().localPosition, {0, 0, 0});
    // The copy's zero local pose is relative to the holder, whose 90 degree turn carries the
    // barrel offset {1, 0, 0} to {0, 1, 0}, giving {100, 1, 0}.
    ExpectNear(Parts(local).barrel->transform().Position(), {100, 1, 0});
    ExpectWiredToItself(Parts(local));

    // At a world pose below the parent.
    GameObject* placed = Instantiate(turret, {100, 5, 0}, Quat::FromZDegrees(0), holder);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->transform().Parent(), holder);
    // The pose passed in is in world space, so the local pose has to cancel the holder's turn.
    // Taken as local, {100, 5, 0} would turn to {-5, 100, 0} and end at {95, 100, 0}.
    ExpectNear(placed->transform().Position(), {100, 5, 0});
    EXPECT_NEAR(placed->transform().RotationZ(), 0, 1e-3f);
    ExpectNear(Parts(placed).barrel->transform().Position(), {101, 5, 0});
    EXPECT_EQ(holder->transform().ChildCount(), 2u);
    EXPECT_EQ(main->ObjectCount(), 0u);
}

TEST_F(DataTest, CopyOfALoadedObjectKeepsReferencesOutsideItself) {
    Scene* s = LoadFixture("AllFields");
    ASSERT_NE(s, nullptr);
    GameObject* bag = At(s, "Bag");
    GameObject* copy = Instantiate(bag, {0, 5, 0});
    ASSERT_NE(copy, nullptr);
    auto* fields = copy->GetComponent<FieldBag>();
    ASSERT_NE(fields, nullptr);
    EXPECT_NE(fields, bag->GetComponent<FieldBag>());
    EXPECT_EQ(fields->m_iCount, 7);
    // Objects outside the copied tree stay the scene's own.
    EXPECT_EQ(fields->m_goTarget.Get(), At(s, "Root"));
    EXPECT_EQ(fields->m_gcCounter.Get(), Get<Counter>(s, "Root/Counter"));
    // The listener's target lies outside the copied tree, so invoking the copy's event acts on the
    // scene's own Counter.
    fields->m_onPoke.Invoke(OpArg{0});
    EXPECT_EQ(Get<Counter>(s, "Root/Counter")->m_iTotal, 5);
    ExpectNear(copy->transform().Position(), {0, 5, 0});
}

// The copy must match the instance and not the bare template, which would give the name "Turret",
// a turn speed of 4.5 and no Counter.
TEST_F(DataTest, CopyOfATemplateInstanceKeepsItsOverrides) {
    Scene* s = LoadFixture("AllFields");
    ASSERT_NE(s, nullptr);
    GameObject* copy = Instantiate(At(s, "TurretB"), {0, -7, 0});
    ASSERT_NE(copy, nullptr);
    TurretParts c = Parts(copy);
    ExpectWiredToItself(c);
    EXPECT_NE(c.barrel, Parts(At(s, "TurretB")).barrel);
    EXPECT_EQ(copy->name, "TurretB");
    EXPECT_FLOAT_EQ(c.aimer->m_fTurnSpeed, 9.0f);
    ASSERT_NE(copy->GetComponent<Counter>(), nullptr);

    GameObject* copyA = Instantiate(At(s, "TurretA"), {0, 7, 0});
    ASSERT_NE(copyA, nullptr);
    EXPECT_EQ(copyA->GetComponent<Aimer>()->m_goOutside.Get(), At(s, "Bag"));
}

TEST_F(DataTest, CopyOfAChildRemapsPathsInsideIt) {
    Scene* s = W().CreateScene("Nest");
    std::string error;
    // Reference paths in scene text start at the top of the scene. Copying only Spawner has to
    // turn "Level/Spawner/Tip" into the copy's own Tip, while "Level" lies above the copied tree
    // and still means the scene's object.
    ASSERT_TRUE(SceneLoader::BuildFromText(*s, R"({"objects": [
        {"name": "Level", "children": [
            {"name": "Spawner", "components": [
                {"type": "Aimer", "m_goBarrel": {"ref": "Level/Spawner/Tip"}, "m_goOutside": {"ref": "Level"}}],
             "children": [{"name": "Tip"}]}]}]})",
                                           "nest.scene.json", error))
        << error;
    GameObject* spawner = At(s, "Level/Spawner");
    GameObject* copy = Instantiate(spawner, {1, 1, 0});
    ASSERT_NE(copy, nullptr);
    auto* aimer = copy->GetComponent<Aimer>();
    EXPECT_EQ(aimer->m_goBarrel.Get(), copy->transform().Find("Tip"));
    EXPECT_EQ(aimer->m_goOutside.Get(), At(s, "Level"));
}

TEST_F(DataTest, ManyCopiesOfOneTemplateStayIndependent) {
    W().CreateScene("Main");
    Prefab turret = Prefab::Load("Turret");
    std::vector<GameObject*> copies;
    for (int i = 0; i < 50; ++i) copies.push_back(Instantiate(turret, {static_cast<float>(i), 0, 0}));
    for (int i = 0; i < 50; ++i) {
        ExpectWiredToItself(Parts(copies[i]));
        EXPECT_EQ(copies[i]->Source(), copies[0]->Source()) << "copies share one source record";
    }
    for (GameObject* c : copies) W().Destroy(c);
    W().RunFrame(kFrame, false);
    EXPECT_EQ(W().ActiveScene()->ObjectCount(), 0u);
}

TEST_F(DataTest, InstantiatingNothingIsAnErrorNotACrash) {
    // Must exist before the calls below, since it counts their log lines: one for each of the
    // three failures.
    LogCapture capture;
    EXPECT_EQ(Instantiate(Prefab(), {0, 0, 0}), nullptr);
    GameObject* madeInCode = W().CreateObject("Plain");
    EXPECT_EQ(Instantiate(madeInCode, {0, 0, 0}), nullptr);
    // The cast gives the null pointer a GameObject type, so this call means the object form of
    // Instantiate and not the Prefab one.
    EXPECT_EQ(Instantiate(static_cast<const GameObject*>(nullptr), {0, 0, 0}), nullptr);
    EXPECT_EQ(capture.Count("Instantiate"), 3);
}

TEST_F(DataTest, TemplateAddedFromTextCanBeInstantiated) {
    W().CreateScene("Main");
    std::string error;
    // Registers the text under "Pair", where Prefab::Load then finds it by name. Paths in template
    // text start below the template's root, so the child is "Other" and not "Pair/Other".
    const TemplateSource* src = SceneLoader::AddTemplateFromText(
        "Pair", R"({"name": "Pair", "components": [{"type": "FieldBag", "m_goTarget": {"ref": "Other"}}],
                    "children": [{"name": "Other"}]})",
        error);
    ASSERT_NE(src, nullptr) << error;
    GameObject* pair = Instantiate(Prefab::Load("Pair"), {0, 0, 0});
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->GetComponent<FieldBag>()->m_goTarget.Get(), pair->transform().Find("Other"));
    EXPECT_TRUE(pair->GetComponent<FieldBag>()->m_bTargetSetAtCreate);
}

}  // namespace
}  // namespace eng::test
