#include <nlohmann/json.hpp>

#include "Engine/Data/ComponentRegistry.h"
#include "PhysicsTestScene.h"

namespace physics_test {

// Ray casts skip triggers, filter by layer mask and keep the closest hit, whatever order
// Box2D reports them in.
TEST_F(PhysicsScene, RayCastKeepsTheClosestSolidHitOnTheMask) {
    Wall("Far", {3, 0}, {0.2f, 1}, 1);
    Wall("Near", {1, 0}, {0.2f, 1}, 2);
    Wall("Middle", {2, 0}, {0.2f, 1}, 1);
    Wall("Sensor", {0.5f, 0}, {0.2f, 1}, 1, true);
    Step();

    struct Case {
        uint32_t mask;
        const char* expected;
        float distance;
    };
    for (Case c : {Case{kAllLayers, "Near", 0.9f}, Case{1u << 1, "Middle", 1.9f}, Case{1u << 3, nullptr, 0}}) {
        SCOPED_TRACE(c.mask);
        RaycastHit hit;
        bool found = physics.RayCast({0, 0}, {2, 0}, 5, c.mask, hit);  // direction of any length
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.object->name, c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.x, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    }
    RaycastHit hit;
    EXPECT_FALSE(physics.RayCast({0, 0}, {1, 0}, 0.85f, kAllLayers, hit));  // too short
    EXPECT_FALSE(physics.RayCast({0, 0}, {0, 0}, 5, kAllLayers, hit));      // no direction

    RaycastHit all[8];
    int n = physics.RayCastAll({0, 0}, {1, 0}, 5, kAllLayers, all);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(all[0].object->name, "Near");
    EXPECT_EQ(all[1].object->name, "Middle");
    EXPECT_EQ(all[2].object->name, "Far");
    EXPECT_EQ(physics.RayCastAll({0, 0}, {1, 0}, 5, kAllLayers, std::span<RaycastHit>(all, 1)), 1);
    EXPECT_EQ(all[0].object->name, "Near");
}

TEST_F(PhysicsScene, OverlapFindsCollidersOnTheMask) {
    Wall("A", {0, 0}, {0.2f, 0.2f}, 1);
    Wall("B", {0.3f, 0}, {0.2f, 0.2f}, 2);
    Wall("Zone", {0, 0}, {1, 1}, 1, true);
    Step();
    Collider* out[8];
    EXPECT_EQ(physics.OverlapCircle({0.15f, 0}, 0.1f, kAllLayers, out), 2);
    EXPECT_EQ(physics.OverlapCircle({0.15f, 0}, 0.1f, 1u << 2, out), 1);
    EXPECT_EQ(out[0]->gameObject()->name, "B");
    EXPECT_EQ(physics.OverlapBox({0, 0}, {0.05f, 0.05f}, 45, kAllLayers, out, true), 2);  // with the trigger
    EXPECT_EQ(physics.OverlapBox({0, 0.45f}, {0.05f, 0.05f}, 0, kAllLayers, out), 0);
}

// A fast small bullet crosses a thin wall within one step: the sweep still hits it, at the
// wall's face, and the wall hears it too.
TEST_F(PhysicsScene, QueryBulletHitsAThinWallAtHighSpeed) {
    GameObject* wall = Wall("Wall", {1, 0}, {0.01f, 1});
    GameObject* bullet = Bullet("Bullet", {0, 0.1f}, 0.01f, {100, 0});  // 1.67 units a step
    Recorder* bulletRec = Rec(bullet);
    Recorder* wallRec = Rec(wall);
    bulletRec->onEnter = [&](const Contact&) { bullet->SetActive(false); };  // a pooled bullet dies

    Step(3);
    ASSERT_EQ(bulletRec->Count("Enter"), 1);
    ASSERT_EQ(wallRec->Count("Enter"), 1);
    const auto* be = bulletRec->First("Enter");
    EXPECT_EQ(be->other, "Wall");
    EXPECT_NEAR(be->point.x, 0.995f, 1e-3f);
    EXPECT_NEAR(be->point.y, 0.1f, 1e-3f);
    EXPECT_NEAR(be->normal.x, 1, 1e-4f);
    EXPECT_NEAR(wallRec->First("Enter")->normal.x, -1, 1e-4f);
    EXPECT_EQ(wallRec->First("Enter")->other, "Bullet");
    EXPECT_EQ(bulletRec->events.size(), 1u);  // inactive from then on
}

TEST_F(PhysicsScene, QueryBulletReportsTheNearestWallFirstAndGrazingHits) {
    Wall("Second", {1.5f, 0}, {0.02f, 1});
    Wall("First", {1.0f, 0}, {0.02f, 1});
    Wall("Edge", {0.5f, 0.6f}, {0.02f, 1.0f});  // bottom at y = 0.1: only the bullet's rim grazes it
    GameObject* bullet = Bullet("Bullet", {0, 0.095f}, 0.01f, {120, 0});
    Recorder* rec = Rec(bullet);
    Step(1);
    ASSERT_EQ(rec->Count("Enter"), 3);
    EXPECT_EQ(rec->events[0].other, "Edge");
    EXPECT_EQ(rec->events[1].other, "First");
    EXPECT_EQ(rec->events[2].other, "Second");
    // The rim touches the edge's lower corner: the normal leans up and ahead.
    EXPECT_GT(rec->events[0].normal.y, 0.3f);
    EXPECT_GT(rec->events[0].normal.x, 0.3f);
    EXPECT_NEAR(rec->events[0].normal.Length(), 1, 1e-3f);
}

TEST_F(PhysicsScene, ActivatedBulletDoesNotSweepFromItsParkingSpot) {
    Wall("Wall", {5, 0}, {0.1f, 20});
    GameObject* bullet = Bullet("Bullet", {10000, 0}, 0.01f, {0, 0});
    Recorder* rec = Rec(bullet);
    bullet->SetActive(false);
    Step(2);
    // The gun activates the bullet, then places it at the muzzle (the same frame).
    bullet->SetActive(true);
    bullet->transform().SetPosition(Vec2{0, 0});
    Step(2);
    EXPECT_TRUE(rec->events.empty());
    bullet->GetComponent<Mover>()->velocity = {240, 0};  // 4 units a step, across the wall
    Step(2);
    EXPECT_EQ(rec->Count("Enter"), 1);
}

TEST_F(PhysicsScene, QueryBulletsHitShipsTriggersAndEachOther) {
    GameObject* ship = Ship("Ship", {1, 0}, 0.1f, {0, 0});
    GameObject* zone = Wall("Zone", {0, 1}, {0.4f, 0.4f}, 0, true);
    GameObject* mine = Bullet("Mine", {0, -1}, 0.02f, {0, 0});
    GameObject* a = Bullet("ToShip", {0, 0}, 0.01f, {30, 0});
    GameObject* b = Bullet("ToZone", {-1, 1}, 0.01f, {30, 0});
    GameObject* c = Bullet("ToMine", {-1, -1}, 0.01f, {30, 0});
    Recorder* shipRec = Rec(ship);
    Recorder* zoneRec = Rec(zone);
    Recorder* mineRec = Rec(mine);
    Recorder* aRec = Rec(a);
    Recorder* bRec = Rec(b);
    Recorder* cRec = Rec(c);
    Step(4);
    EXPECT_EQ(aRec->Count("Enter"), 1);
    EXPECT_EQ(shipRec->Count("Enter"), 1);
    EXPECT_EQ(shipRec->First("Enter")->other, "ToShip");
    EXPECT_NEAR(shipRec->First("Enter")->normal.x, -1, 1e-3f);
    EXPECT_EQ(bRec->Count("TriggerEnter"), 1);
    EXPECT_EQ(zoneRec->Count("TriggerEnter"), 1);
    EXPECT_EQ(cRec->Count("Enter"), 1);
    EXPECT_EQ(mineRec->Count("Enter"), 1);
    EXPECT_NEAR(cRec->First("Enter")->normal.x, 1, 1e-3f);
    EXPECT_NEAR(mineRec->First("Enter")->normal.x, -1, 1e-3f);
    // The ship was not pushed by the bullet.
    EXPECT_NEAR(ship->transform().Position().x, 1, 1e-6f);
    Step(20);  // all passed through and out again
    EXPECT_EQ(aRec->Count("Exit"), 1);
    EXPECT_EQ(bRec->Count("TriggerExit"), 1);
    EXPECT_EQ(mineRec->Count("Exit"), 1);
}

// A bullet on a layer that meets nothing is skipped by the sweeps but still moves; one that
// was touching something when its layer stopped meeting it hears the exit first.
TEST_F(PhysicsScene, QueryBulletOnALayerThatMeetsNothingMovesSilently) {
    constexpr int kLoner = 7;
    Wall("Zone", {0, 0}, {2, 2}, 0, true);
    GameObject* inside = Bullet("Inside", {0, 0}, 0.01f, {0, 0}, kLoner);
    Recorder* insideRec = Rec(inside);
    Step(2);
    ASSERT_EQ(insideRec->Count("TriggerEnter"), 1);
    for (int other = 0; other < 32; ++other) physics.SetLayerCollision(kLoner, other, false);
    GameObject* flying = Bullet("Flying", {-3, 0.5f}, 0.01f, {120, 0}, kLoner);
    Recorder* flyingRec = Rec(flying);
    Step(4);
    EXPECT_EQ(insideRec->Count("TriggerExit"), 1);
    EXPECT_EQ(insideRec->events.back().kind, "TriggerExit");  // and nothing after it
    EXPECT_TRUE(flyingRec->events.empty());
    EXPECT_NEAR(flying->transform().Position().x, 5, 1e-3f);  // four steps of two units, through the zone
}

namespace {
class NoFileContext final : public LoadContext {
public:
    void Defer(std::function<bool(LoadContext&, std::string&)>) override {}
    GameObject* ResolvePath(std::string_view) const override { return nullptr; }
    const TemplateSource* FindTemplate(std::string_view, std::string& e) override {
        e = "none";
        return nullptr;
    }
    const ComponentType* FindType(std::string_view) const override { return nullptr; }
};
}  // namespace

TEST(PhysicsComponentData, FieldsAreSetFromSceneDataAndBadValuesAreClearErrors) {
    NoFileContext ctx;
    struct Case {
        const char* type;
        const char* field;
        const char* json;
        bool ok;
    };
    const Case cases[] = {
        {"Rigidbody", "bodyType", R"("kinematic")", true},
        {"Rigidbody", "bodyType", R"("floaty")", false},
        {"Rigidbody", "fixedRotation", "true", true},
        {"BoxCollider", "size", "[0.1, 0.2]", true},
        {"BoxCollider", "isTrigger", "true", true},
        {"CircleCollider", "radius", R"("big")", false},
        {"PolygonCollider", "points", "[[0,0],[1,0],[0,1]]", true},
        {"QueryCollider", "shape", R"("box")", true},
        {"QueryCollider", "shape", R"("polygon")", false},
    };
    World world;  // components made outside a physics system simply do nothing
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.field);
        const ComponentType* type = ComponentRegistry::Get().Find(c.type);
        ASSERT_NE(type, nullptr);
        const FieldInfo* field = type->FindField(c.field);
        ASSERT_NE(field, nullptr);
        auto comp = type->create();
        std::string error;
        EXPECT_EQ(field->read(comp.get(), nlohmann::json::parse(c.json), ctx, error), c.ok);
        EXPECT_EQ(error.empty(), c.ok) << error;
    }
    auto rb = ComponentRegistry::Get().Create("Rigidbody");
    std::string error;
    ComponentRegistry::Get()
        .Find("Rigidbody")
        ->FindField("bodyType")
        ->read(rb.get(), nlohmann::json("static"), ctx, error);
    EXPECT_EQ(static_cast<Rigidbody*>(rb.get())->bodyType, BodyType::Static);
}

TEST_F(PhysicsScene, BadShapesAreReportedAndTouchNothing) {
    GameObject* o = Object("Broken", {0, 0});
    auto* poly = Add<PolygonCollider>(o, [](PolygonCollider& p) { p.points = {{0, 0}, {1, 0}, {2, 0}}; });
    auto* box = Add<BoxCollider>(o, [](BoxCollider& b) { b.size = {0, 1}; });
    auto* tooMany = Add<PolygonCollider>(o, [](PolygonCollider& p) { p.points.assign(9, Vec2{}); });
    EXPECT_FALSE(poly->Handle());
    EXPECT_FALSE(box->Handle());
    EXPECT_FALSE(tooMany->Handle());
    auto* concave = Add<PolygonCollider>(o, [](PolygonCollider& p) {
        p.points = {{0, 0}, {1, 0}, {0.2f, 0.2f}, {0, 1}};  // dented: its hull is used
    });
    EXPECT_TRUE(concave->Handle());
    Step(2);
    Collider* out[4];
    EXPECT_EQ(physics.OverlapCircle({0.4f, 0.4f}, 0.05f, kAllLayers, out), 1);
}

TEST_F(PhysicsScene, DynamicBodiesWriteBackAndTeleportWhenTheGameMovesThem) {
    physics.SetGravity({0, -10});
    GameObject* rock = Object("Rock", {0, 0});
    Add<Rigidbody>(rock, [](Rigidbody&) {});
    Add<CircleCollider>(rock, [](CircleCollider& c) { c.radius = 0.05f; });
    Step(30);
    EXPECT_LT(rock->transform().Position().y, -1.0f);  // fell under gravity
    rock->transform().SetPosition(Vec2{5, 5});         // the game moves it directly
    Step(1);
    EXPECT_NEAR(rock->transform().Position().x, 5, 1e-4f);
    EXPECT_NEAR(rock->transform().Position().y, 5, 0.2f);
}

}  // namespace physics_test
