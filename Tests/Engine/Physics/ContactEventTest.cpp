/*
 * Runs small physics scenes step by step and checks which contact and trigger events the objects'
 * recorders receive. A Mover drives a body at a set velocity, the physics step resolves or filters
 * the touching pair, and each side hears of it with a normal pointing from itself toward the
 * other. The distances rest on steps of 1/60 s, so a velocity of 1.2 means 0.02 per step. Tests
 * that need their own callback, layer matrix or destruction build a separate World and
 * PhysicsSystem for each case.
 */
#include "PhysicsTestScene.h"

namespace physics_test {

// A ship flies right into a wall, is held against it, then backs off.
TEST_F(PhysicsScene, SolidContactEntersStaysAndExitsOnBothSides) {
    GameObject* wall = Wall("Wall", {0.5f, 0}, {0.2f, 1.0f});  // left face at x = 0.4
    GameObject* ship = Ship("Ship", {0, 0}, 0.1f, {1.2f, 0});
    Recorder* shipRec = Rec(ship);
    Recorder* wallRec = Rec(wall);

    // The gap from the ship's edge at 0.1 to the wall at 0.4 takes about 15 steps, which leaves
    // about 15 for Stay events.
    Step(30);
    ASSERT_EQ(shipRec->Count("Enter"), 1);
    ASSERT_EQ(wallRec->Count("Enter"), 1);
    const auto* se = shipRec->First("Enter");
    const auto* we = wallRec->First("Enter");
    EXPECT_EQ(se->other, "Wall");
    EXPECT_EQ(we->other, "Ship");
    EXPECT_NEAR(se->point.x, 0.4f, 0.01f);
    EXPECT_NEAR(se->point.y, 0.0f, 0.01f);
    EXPECT_NEAR(se->normal.x, 1.0f, 1e-3f);   // from the ship toward the wall
    EXPECT_NEAR(we->normal.x, -1.0f, 1e-3f);  // flipped for the wall
    // Both sides get the very same point, hence the exact comparison; the normal alone is flipped.
    EXPECT_EQ(se->point, we->point);
    EXPECT_GT(shipRec->Count("Stay"), 5);
    EXPECT_EQ(shipRec->Count("Stay"), wallRec->Count("Stay"));
    // Held by the wall, not pushed through it.
    EXPECT_NEAR(ship->transform().Position().x, 0.3f, 0.01f);
    EXPECT_EQ(shipRec->Count("Exit"), 0);

    // Ten steps back cover 0.2, enough to part the pair for good. Enter must still be 1
    // afterwards, which rules out a second touch on the way out.
    ship->GetComponent<Mover>()->velocity = {-1.2f, 0};
    Step(10);
    EXPECT_EQ(shipRec->Count("Exit"), 1);
    EXPECT_EQ(wallRec->Count("Exit"), 1);
    EXPECT_EQ(shipRec->Count("Enter"), 1);
    EXPECT_EQ(shipRec->Count("TriggerEnter"), 0);
}

// A driven body's speed comes from its moves and must not outlive them. Six steps at 1.0 reach
// 0.1; if that speed stayed on, the ten steps after the Mover stops would add about 0.17.
TEST_F(PhysicsScene, DrivenBodyStandsStillWithoutAMove) {
    GameObject* ship = Ship("Ship", {0, 0}, 0.1f, {1.0f, 0});
    Step(6);
    float x = ship->transform().Position().x;
    EXPECT_NEAR(x, 0.1f, 1e-3f);
    ship->GetComponent<Mover>()->SetEnabled(false);  // "paused": no MovePosition any more
    Step(10);
    EXPECT_FLOAT_EQ(ship->transform().Position().x, x);
    EXPECT_EQ(ship->GetComponent<Rigidbody>()->Velocity(), Vec2{});
}

TEST_F(PhysicsScene, TriggerPairsGetTriggerEventsOnly) {
    GameObject* zone = Wall("Zone", {0.5f, 0}, {0.2f, 1.0f}, 0, true);
    GameObject* ship = Ship("Ship", {0, 0}, 0.05f, {1.2f, 0});
    Recorder* zoneRec = Rec(zone);
    Recorder* shipRec = Rec(ship);

    // The ship covers 1.2 in 60 steps. It is clear of the zone's right edge once its centre passes
    // 0.6 + 0.05 = 0.65, so the exit falls well within the run.
    Step(60);  // passes right through the zone
    EXPECT_GT(ship->transform().Position().x, 0.9f);
    for (Recorder* r : {zoneRec, shipRec}) {
        EXPECT_EQ(r->Count("TriggerEnter"), 1);
        EXPECT_GT(r->Count("TriggerStay"), 0);
        EXPECT_EQ(r->Count("TriggerExit"), 1);
        EXPECT_EQ(r->Count("Enter") + r->Count("Stay") + r->Count("Exit"), 0);
    }
    EXPECT_GT(shipRec->First("TriggerEnter")->normal.x, 0.5f);
    EXPECT_LT(zoneRec->First("TriggerEnter")->normal.x, -0.5f);
}

// A door panel is a collider with no Rigidbody moved by its transform: it becomes a
// kinematic body that pushes dynamic bodies and reports contacts with them.
TEST_F(PhysicsScene, DoorPanelMovedByTransformPushesAndReportsDynamicBodies) {
    // The door's right face starts at 0.05 and the crate's left edge at 0.25. At 0.01 per step
    // they meet after about 20 of the 40 steps, and the rest is pushing.
    GameObject* door = Wall("Door", {0, 0}, {0.1f, 0.4f});
    door->AddComponent<Mover>()->velocity = {0.6f, 0};
    GameObject* crate = Object("Crate", {0.3f, 0});
    // Without gravity, sideways motion of the crate comes from the door alone and it does not drop
    // out of its path.
    Add<Rigidbody>(crate, [](auto& c) { c.gravityScale = 0; });
    Add<CircleCollider>(crate, [](auto& c) { c.radius = 0.05f; });
    Recorder* doorRec = Rec(door);
    Recorder* crateRec = Rec(crate);

    Step(40);
    EXPECT_EQ(physics.Physics().GetBodyType(door->GetComponent<BoxCollider>()->Body()), BodyType::Kinematic);
    EXPECT_EQ(doorRec->Count("Enter"), 1);
    EXPECT_EQ(crateRec->Count("Enter"), 1);
    EXPECT_NEAR(crateRec->First("Enter")->normal.x, -1.0f, 1e-3f);
    // The door followed its transform exactly and shoved the crate ahead of it.
    EXPECT_NEAR(door->transform().Position().x, 0.4f, 1e-4f);
    // Door centre 0.4, plus its half width 0.05, plus the crate's radius 0.05, less 0.01 of slack
    // for overlap.
    EXPECT_GT(crate->transform().Position().x, 0.4f + 0.05f + 0.05f - 0.01f);
}

TEST_F(PhysicsScene, StaticWallsTeleportedByTheirTransformStaySolid) {
    GameObject* wall = Wall("Wall", {5, 0}, {0.2f, 1.0f});
    // The move happens before the first step, so the ship must meet the wall at its new place: 0.4
    // - 0.1 = 0.3.
    wall->transform().SetPosition(Vec2{0.5f, 0});  // jump: teleported, not swept
    GameObject* ship = Ship("Ship", {0, 0}, 0.1f, {1.2f, 0});
    Recorder* rec = Rec(ship);
    Step(30);
    EXPECT_EQ(rec->Count("Enter"), 1);
    EXPECT_NEAR(ship->transform().Position().x, 0.3f, 0.01f);
}

// Fly-on: the pair touches (events arrive) but no impulse is applied.
TEST_F(PhysicsScene, FlyOnPairsPassThroughWithEvents) {
    struct Case {
        bool flyOn;
        bool enemyPushed;
    };
    for (Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.flyOn ? "fly on" : "solid");
        World w;
        PhysicsSystem p(&w);
        // The pair can arrive in either order, so both tags are looked at.
        p.SetFlyOnCallback([&](Component* a, Component* b) {
            return c.flyOn && (a->gameObject()->tag == "PlayerBullet" || b->gameObject()->tag == "PlayerBullet");
        });
        GameObject* enemy = w.CreateObject("Enemy");
        enemy->transform().SetPosition(Vec2{0.5f, 0});
        Add<Rigidbody>(enemy, [](auto& c) { c.gravityScale = 0; });
        Add<CircleCollider>(enemy, [](auto& c) { c.radius = 0.05f; });
        GameObject* shot = w.CreateObject("Shot");
        shot->tag = "PlayerBullet";
        Add<Rigidbody>(shot, [](auto& c) { c.fixedRotation = true; });
        Add<CircleCollider>(shot, [](auto& c) { c.radius = 0.02f; });
        // 0.05 per step is less than the two circles' combined diameters of 0.14, so the shot
        // cannot skip over the enemy between steps. In 30 steps it covers 1.5 if nothing stops it.
        shot->AddComponent<Mover>()->velocity = {3, 0};
        Recorder* shotRec = shot->AddComponent<Recorder>();
        Recorder* enemyRec = enemy->AddComponent<Recorder>();
        for (int i = 0; i < 30; ++i) w.RunFrame(1.0f / 60.0f, false);

        EXPECT_EQ(shotRec->Count("Enter"), 1);
        EXPECT_EQ(enemyRec->Count("Enter"), 1);
        float moved = std::fabs(enemy->transform().Position().x - 0.5f);
        if (c.enemyPushed) {
            EXPECT_GT(moved, 0.01f);
        } else {
            // Flying on must leave the enemy where it was, so the bound is far tighter than the
            // one for a real push.
            EXPECT_LT(moved, 1e-5f);
            EXPECT_GT(shot->transform().Position().x, 1.0f);  // flew on through
        }
    }
}

TEST_F(PhysicsScene, DisabledColliderTouchesNothingAndSendsNoExit) {
    GameObject* wall = Wall("Wall", {0.5f, 0}, {0.2f, 1.0f});
    GameObject* ship = Ship("Ship", {0, 0}, 0.1f, {1.2f, 0});
    Recorder* shipRec = Rec(ship);
    Recorder* wallRec = Rec(wall);
    Step(20);
    ASSERT_EQ(shipRec->Count("Enter"), 1);

    // The Enter is already recorded, so clearing the lists makes the emptiness checks below prove
    // that switching off a touching collider sends no Exit.
    wall->GetComponent<BoxCollider>()->SetEnabled(false);  // while touching
    shipRec->events.clear();
    wallRec->events.clear();
    Step(40);
    EXPECT_TRUE(shipRec->events.empty());
    EXPECT_TRUE(wallRec->events.empty());
    EXPECT_GT(ship->transform().Position().x, 0.9f);  // flew through where the wall is
    RaycastHit hit;
    // The ray runs at y = 0.3, within the wall's -0.5..0.5 but above the ship's radius of 0.1, so
    // the wall is the one thing it could hit.
    EXPECT_FALSE(physics.RayCast({0, 0.3f}, {1, 0}, 2, kAllLayers, hit));

    // Bullets and overlaps do not see it either.
    GameObject* bullet = Bullet("Bullet", {0, -0.3f}, 0.01f, {3, 0});
    Recorder* bulletRec = Rec(bullet);
    Step(30);
    EXPECT_TRUE(bulletRec->events.empty());
    Collider* found[4];
    // By now the ship is near 1.7 and the bullet near 1.5, both far outside this circle, so a
    // count of 0 speaks for the wall alone.
    EXPECT_EQ(physics.OverlapCircle({0.5f, 0}, 0.2f, kAllLayers, found), 0);
}

TEST_F(PhysicsScene, DeactivatedObjectsLeaveTheSimulation) {
    GameObject* wall = Wall("Wall", {0.5f, 0}, {0.2f, 1.0f});
    GameObject* ship = Ship("Ship", {0, 0}, 0.1f, {1.2f, 0});
    Recorder* shipRec = Rec(ship);
    // Switched off before the first step, so the pair has never touched and the ship ends near
    // 1.0, beyond the wall.
    wall->SetActive(false);
    Step(50);
    EXPECT_TRUE(shipRec->events.empty());
    EXPECT_GT(ship->transform().Position().x, 0.9f);
    wall->SetActive(true);
    // The way back needs about 15 steps from 1.0 to the wall's right face at 0.6, allowing for the
    // radius. This shows that a reactivated object is solid again.
    ship->GetComponent<Mover>()->velocity = {-1.2f, 0};
    Step(40);
    EXPECT_EQ(shipRec->Count("Enter"), 1);
}

TEST_F(PhysicsScene, ABodyBackFromAPoolIsMadeAnewWhereItStands) {
    // Parked while moving, handed out again elsewhere (the pool resets and places the copy,
    // then activates it): no speed is left over, and it hits a wall beside its new place.
    GameObject* enemy = Object("Enemy", {0, 0});
    auto* rb = Add<Rigidbody>(enemy, [](Rigidbody& r) { r.fixedRotation = true; });
    Add<CircleCollider>(enemy, [](CircleCollider& c) { c.radius = 0.1f; });
    Recorder* rec = Rec(enemy);
    Wall("Wall", {2.5f, 2}, {0.2f, 1.0f});
    // Five steps at 3 drift 0.25 along y = 0, while the wall spans y 1.5..2.5, so nothing is
    // touched before parking.
    rb->SetVelocity({3, 0});
    Step(5);
    enemy->SetActive(false);
    for (const auto& c : enemy->Components()) c->OnReuse();
    enemy->transform().SetPosition(Vec2{2, 2});
    enemy->SetActive(true);
    // No velocity has been set since the reuse. A left-over 3 would carry the body 0.5 in these
    // ten steps, into the wall's left face at 2.4.
    Step(10);
    EXPECT_NEAR(rb->Position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(rb->Position().y, 2.0f, 1e-3f);
    EXPECT_TRUE(rec->events.empty());
    rb->SetVelocity({2, 0});
    // The gap from 2.1 to 2.4 closes in about 9 steps at 2.
    Step(20);
    EXPECT_EQ(rec->Count("Enter"), 1);
}

// Destroying an object from inside its own contact callback must not break event delivery. The
// four cases cross deferred with immediate destruction, and the handler's own object with the one
// it hit.
TEST_F(PhysicsScene, HandlersMayDestroyEitherSide) {
    struct Case {
        const char* name;
        bool immediate;
        bool destroySelf;
    };
    for (Case c : {Case{"defer other", false, false}, Case{"immediate other", true, false},
                   Case{"defer self", false, true}, Case{"immediate self", true, true}}) {
        SCOPED_TRACE(c.name);
        World w;
        PhysicsSystem p(&w);
        GameObject* wall = w.CreateObject("Wall");
        wall->transform().SetPosition(Vec2{0.5f, 0});
        Add<BoxCollider>(wall, [](auto& c) { c.size = {0.2f, 1.0f}; });
        GameObject* ship = w.CreateObject("Ship");
        Add<Rigidbody>(ship, [](auto& c) { c.fixedRotation = true; });
        Add<CircleCollider>(ship, [](auto& c) { c.radius = 0.1f; });
        ship->AddComponent<Mover>()->velocity = {1.2f, 0};
        Recorder* shipRec = ship->AddComponent<Recorder>();
        Recorder* wallRec = wall->AddComponent<Recorder>();
        // These references turn empty when their component is destroyed, so the checks after the
        // loop can ask who is left without touching a dead pointer.
        Ref<Recorder> wallRef(wallRec), shipRef(shipRec);
        shipRec->onEnter = [&, c](const Contact& contact) {
            GameObject* victim = c.destroySelf ? ship : contact.other;
            if (c.immediate) w.DestroyImmediate(victim);
            else w.Destroy(victim);
        };
        int bodies = p.Physics().BodyCount();
        for (int i = 0; i < 40; ++i) w.RunFrame(1.0f / 60.0f, false);

        // Exactly one body has gone: the victim's was removed and the survivor's was kept.
        EXPECT_EQ(p.Physics().BodyCount(), bodies - 1);
        Recorder* survivor = c.destroySelf ? wallRef.Get() : shipRef.Get();
        ASSERT_NE(survivor, nullptr);
        // Once its partner is destroyed the survivor hears nothing more about the contact, not
        // even an Exit.
        EXPECT_EQ(survivor->Count("Stay") + survivor->Count("Exit"), 0);
        EXPECT_FALSE(c.destroySelf ? static_cast<bool>(shipRef) : static_cast<bool>(wallRef));
        // The first side ran the handler; the other side heard the enter unless it died at once.
        if (c.destroySelf || !c.immediate) {
            // The wall's recorder is read only while the wall lives.
            EXPECT_EQ(wallRef ? wallRef->Count("Enter") : 1, 1);
        }
    }
}

TEST_F(PhysicsScene, LayerMatrixDecidesWhoTouches) {
    struct Case {
        int shipLayer, wallLayer;
        bool collide;
        bool touches;
    };
    // One pair of layers is tried both ways, then a layer against itself, then a pair left
    // colliding.
    for (Case c :
         {Case{1, 2, false, false}, Case{1, 2, true, true}, Case{3, 3, false, false}, Case{4, 5, true, true}}) {
        SCOPED_TRACE(std::to_string(c.shipLayer) + "/" + std::to_string(c.wallLayer));
        World w;
        PhysicsSystem p(&w);
        GameObject* wall = w.CreateObject("Wall");
        wall->layer = c.wallLayer;
        wall->transform().SetPosition(Vec2{0.5f, 0});
        Add<BoxCollider>(wall, [](auto& c) { c.size = {0.2f, 1.0f}; });
        GameObject* ship = w.CreateObject("Ship");
        ship->layer = c.shipLayer;
        Add<Rigidbody>(ship, [](auto& c) { c.fixedRotation = true; });
        Add<CircleCollider>(ship, [](auto& c) { c.radius = 0.1f; });
        ship->AddComponent<Mover>()->velocity = {1.2f, 0};
        GameObject* bullet = w.CreateObject("Bullet");
        bullet->layer = c.shipLayer;
        // At y = 0.3 the bullet can reach the wall but stays clear of the ship, so each recorder's
        // count belongs to the wall.
        bullet->transform().SetPosition(Vec2{0, 0.3f});
        Add<QueryCollider>(bullet, [](auto& c) { c.radius = 0.01f; });
        bullet->AddComponent<Mover>()->velocity = {3, 0};
        Recorder* shipRec = ship->AddComponent<Recorder>();
        Recorder* bulletRec = bullet->AddComponent<Recorder>();
        // Set after the objects exist: the matrix applies to live colliders too.
        p.SetLayerCollision(c.shipLayer, c.wallLayer, c.collide);
        // Read back with the layers swapped: the matrix is symmetric.
        EXPECT_EQ(p.GetLayerCollision(c.wallLayer, c.shipLayer), c.collide);
        for (int i = 0; i < 30; ++i) w.RunFrame(1.0f / 60.0f, false);
        EXPECT_EQ(shipRec->Count("Enter"), c.touches ? 1 : 0);
        // A QueryCollider has to obey the same matrix as a body with a Rigidbody.
        EXPECT_EQ(bulletRec->Count("Enter"), c.touches ? 1 : 0);
    }
}

TEST_F(PhysicsScene, ChangingAnObjectsLayerAtRuntimeRefilters) {
    physics.SetLayerCollision(1, 2, false);
    GameObject* wall = Wall("Wall", {0.5f, 0}, {0.2f, 1.0f}, 2);
    GameObject* ship = Ship("Ship", {0, 0}, 0.1f, {1.2f, 0}, 1);
    Recorder* rec = Rec(ship);
    Step(2);
    // The layer is a plain field, so the change has to be noticed by a later step. After two steps
    // the ship is at 0.04 and still needs about 13 more to touch, so the pair is refiltered before
    // contact.
    wall->layer = 3;
    Step(30);
    EXPECT_EQ(rec->Count("Enter"), 1);
}

}  // namespace physics_test
