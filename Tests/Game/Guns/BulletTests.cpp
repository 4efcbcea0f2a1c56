// The gun base's ring pool and the bullets: wrap-around and overrun, the room rectangle, the
// tag rules, damage and pierce.
#include "GunsTestWorld.h"

namespace gunstest {
namespace {

// Shots are fired from a pooled gun, the world is stepped frame by frame, and the bullets are then
// read back from their slots. SingleGun supplies an aimed gun with its pool ready, Shoot launches
// from the slot at m_iPoolIndex, and Frame moves what is in flight. A fresh gun starts at slot 0,
// which is why the tests follow BulletAt(0). Tests that loop over cases destroy the gun and step a
// frame at the end, so the next case starts from a new pool.
class Bullets : public GunsWorld {
protected:
    GunBase* SingleGun(eng::Vec2 aim = {1, 0}) {
        GunBase* gun = Gun("Gun_ShotSingle");
        if (gun) gun->UpdateFireDirection(aim);
        Frame();
        return gun;
    }
    /// One shot outside of any run (no timer left behind).
    static void Shoot(GunBase* gun) {
        gun->SetCanFire(true, 0, false);
        gun->Fire();
        gun->SetCanFire(false, -1, true);
    }
    // The hit points are set before the first frame because the dummy takes over its default then.
    // A caller has to step a frame before shooting at it.
    eng::GameObject* Dummy(eng::Vec2 at, uint32_t iHitPoints) {
        eng::GameObject* o = Instance("TargetDummy", eng::Vec3{at, 0});
        if (o) o->GetComponent<TrackHitPoints>()->m_iDefaultHitPoints = iHitPoints;
        return o;
    }
};

TEST_F(Bullets, PoolIsBuiltParkedAndWrapsAround) {
    GunBase* gun = SingleGun();
    ASSERT_NE(gun, nullptr);
    ASSERT_TRUE(gun->m_bSetup);
    ASSERT_EQ(gun->m_aBulletPool.size(), 16u);
    for (auto& b : gun->m_aBulletPool) {
        ASSERT_TRUE(b);
        EXPECT_FALSE(b->ActiveSelf());
        EXPECT_EQ(b->transform().Position(), (eng::Vec3{10000, 10000, 0}));
    }
    gun->m_fBulletSpeed = 0;  // nothing leaves, so the ring must come round
    eng::LogCapture log;
    const char* overrun = "Gun_ShotSingle: Bullet Pool overrun!";
    for (int shot = 1; shot <= 16; ++shot) Shoot(gun);
    // Sixteen shots carry the index from 0 through all the slots and back to 0. None of them meets
    // a slot still in use, so no overrun is logged yet.
    EXPECT_EQ(gun->m_iPoolIndex, 0u);
    EXPECT_EQ(gun->BulletsInFlight(), 16);
    EXPECT_EQ(log.Count(overrun), 0);
    eng::GameObject* oldest = gun->m_aBulletPool[0].Get();
    // At speed 0 the oldest bullet still sits on the muzzle. It is moved away first, since a
    // relaunch would otherwise not change its position.
    oldest->transform().SetPosition(eng::Vec3{0.5f, 0.5f, 0});
    Shoot(gun);  // the 17th shot relaunches the oldest bullet from the muzzle
    EXPECT_EQ(log.Count(overrun), 1);
    EXPECT_EQ(gun->m_iPoolIndex, 1u);
    EXPECT_NEAR(oldest->transform().Position().x, 0.1f, 1e-5f);
    EXPECT_NEAR(oldest->transform().Position().y, 0.0f, 1e-5f);
    Shoot(gun);
    EXPECT_EQ(log.Count(overrun), 2);  // once per affected shot
}

TEST_F(Bullets, DeInitDestroysThePoolAndEndsTheRun) {
    GunBase* gun = SingleGun();
    ASSERT_NE(gun, nullptr);
    // The refs are copied so that the check below does not depend on what the gun's own vector
    // holds after OnDeInit.
    std::vector<eng::Ref<eng::GameObject>> pool = gun->m_aBulletPool;
    gun->SetCanFire(true, -1, true);
    gun->OnDeInit();
    EXPECT_FALSE(gun->m_bSetup);
    EXPECT_FALSE(gun->m_bCanFire);
    Frame(10);
    for (auto& b : pool) EXPECT_FALSE(b);
    gun->OnInit();  // rebuilt on demand, ready again
    EXPECT_EQ(gun->m_aBulletPool.size(), 16u);
}

TEST_F(Bullets, EmptySlotIsRefilledWhenItsTurnComes) {
    GunBase* gun = SingleGun();
    ASSERT_NE(gun, nullptr);
    world.Destroy(gun->m_aBulletPool[0].Get());
    Frame();
    ASSERT_FALSE(gun->m_aBulletPool[0]);
    Shoot(gun);
    ASSERT_TRUE(gun->m_aBulletPool[0]);
    EXPECT_EQ(gun->BulletsInFlight(), 1);
}

TEST_F(Bullets, FlyStraightAndDieOutsideTheRoomRectangle) {
    struct Case {
        eng::Vec2 aim;
        // Counted after the first three frames. A frame moves a bullet 1/6 unit, so 3 + 13 frames
        // take it from 0.1 to about 2.77, past 1.98. The diagonal shot gets to about 1.63 on each
        // axis in its 13 frames, so it must leave by the top, not the side.
        int framesToLeave;
    };
    // 10 units a second from 0.1 ahead: out past 1.92 + 0.06 within a quarter second.
    for (Case c : {Case{{1, 0}, 13}, Case{{-1, 0}, 13}, Case{{0, 1}, 8}, Case{{0, -1}, 8}, Case{{1, 1}, 10}}) {
        SCOPED_TRACE(testing::Message() << c.aim.x << "," << c.aim.y);
        GunBase* gun = SingleGun(c.aim);
        ASSERT_NE(gun, nullptr);
        Shoot(gun);
        BulletMovement* b = gun->BulletAt(0);
        const eng::Vec2 start = b->gameObject()->transform().Position().xy();
        Frame(3);
        const eng::Vec2 moved = b->gameObject()->transform().Position().xy() - start;
        // The expected 0.5 units hold for the aim {1, 1} too: flight uses a direction of length 1
        // although the aim is longer.
        EXPECT_NEAR(moved.Length(), 3 * 10.0f / 60.0f, 1e-3f);
        EXPECT_TRUE(b->IsInFlight());
        Frame(c.framesToLeave);
        EXPECT_FALSE(b->IsInFlight());
        EXPECT_FALSE(b->gameObject()->ActiveSelf());
        world.Destroy(gun->gameObject());
        Frame();
    }
}

TEST_F(Bullets, BulletsOfOneSidePassThroughEachOther) {
    GunBase* fan = Gun("Gun_ShotTriple");  // three bullets from one point
    ASSERT_NE(fan, nullptr);
    Frame();
    Shoot(fan);
    Shoot(fan);
    Frame(4);
    EXPECT_EQ(fan->BulletsInFlight(), 6);
}

TEST_F(Bullets, TagOfWhatTheyTouchDecides) {
    struct Case {
        const char* tag;
        bool fliesOn;
    };
    const Case cases[] = {{"Environment", false},
                          {"Doorway", false},
                          {"Player", false},
                          {"Untagged", false},
                          {"Enemy", false} /* no hit points */,
                          {"Destructible", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        GunBase* gun = SingleGun();
        ASSERT_NE(gun, nullptr);
        eng::GameObject* wall = Block(c.tag, {0.6f, 0}, {0.05f, 0.5f});
        Shoot(gun);
        BulletMovement* b = gun->BulletAt(0);
        Frame(6);
        EXPECT_EQ(b->IsInFlight(), c.fliesOn);
        // A bullet that had gone through the wall would be near 1.1 after six frames, so a
        // position below 0.7 shows that it stopped there.
        EXPECT_LT(b->gameObject()->transform().Position().x, 0.7f);
        world.Destroy(wall);
        world.Destroy(gun->gameObject());
        Frame();
    }
}

TEST_F(Bullets, DamageAndPierce) {
    struct Case {
        uint32_t damage;
        uint32_t hitPoints;
        bool dummyDies;
        bool bulletFliesOn;
        int32_t damageLeft;
        int32_t hpLeft;
    };
    // Damage and hit points cancel one for one, and neither goes below 0. With 5 against 2, the
    // bullet keeps 3 and flies on; with 1 against 3, it is used up and the dummy keeps 2.
    const Case cases[] = {
        {3, 1, true, true, 2, 0},    // kills and flies on with 2
        {1, 3, false, false, 0, 2},  // deals 1 and dies
        {3, 3, true, false, 0, 0},
        {5, 2, true, true, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "damage " << c.damage << " vs " << c.hitPoints);
        GunBase* gun = SingleGun();
        ASSERT_NE(gun, nullptr);
        for (auto& slot : gun->m_aBulletPool) slot->GetComponent<BulletMovement>()->m_iBulletDamage = c.damage;
        eng::GameObject* dummy = Dummy({0.6f, 0}, c.hitPoints);
        ASSERT_NE(dummy, nullptr);
        eng::Ref<eng::GameObject> dummyRef = dummy;
        TrackHitPoints* hp = dummy->GetComponent<TrackHitPoints>();
        Frame();  // the dummy takes its hit points on first activation
        Shoot(gun);
        BulletMovement* b = gun->BulletAt(0);
        // The value is copied after each frame while the dummy exists, because the component
        // cannot be read once its object is destroyed.
        int32_t hpLeft = -1;
        for (int i = 0; i < 6 && dummyRef; ++i) {
            Frame();
            if (dummyRef) hpLeft = hp->m_iHitPointsRemaining;
        }
        EXPECT_EQ(!dummyRef, c.dummyDies);
        if (!c.dummyDies) {
            EXPECT_EQ(hpLeft, c.hpLeft);
        }
        EXPECT_EQ(b->IsInFlight(), c.bulletFliesOn);
        EXPECT_EQ(b->m_iDamageRemaining, c.damageLeft);
        if (dummyRef) world.Destroy(dummy);
        world.Destroy(gun->gameObject());
        Frame();
    }
}

TEST_F(Bullets, PlayerBulletLosesOneDamageOnAnEnemyBullet) {
    GunBase* gun = SingleGun();
    ASSERT_NE(gun, nullptr);
    for (auto& slot : gun->m_aBulletPool) slot->GetComponent<BulletMovement>()->m_iBulletDamage = 2;
    auto enemyBullet = [&](eng::Vec2 at) {
        eng::GameObject* o = world.CreateObject("EnemyBullet");
        o->tag = "EnemyBullet";
        o->transform().SetPosition(eng::Vec3{at, 0});
        world.BeginConstruction();
        o->AddComponent<eng::QueryCollider>()->radius = 0.02f;
        world.EndConstruction();
        return o;
    };
    // From 0.1, four frames take the bullet to about 0.77 and eight would take it to 1.43, so each
    // four-frame step below crosses one enemy bullet.
    enemyBullet({0.5f, 0});
    enemyBullet({1.0f, 0});
    Shoot(gun);
    BulletMovement* b = gun->BulletAt(0);
    Frame(4);  // through the first
    EXPECT_TRUE(b->IsInFlight());
    EXPECT_EQ(b->m_iDamageRemaining, 1);
    Frame(4);  // stopped by the second
    EXPECT_FALSE(b->IsInFlight());
}

TEST_F(Bullets, ImpactMakesItsEffectAtTheContactPoint) {
    GunBase* gun = SingleGun();
    ASSERT_NE(gun, nullptr);
    Block("Environment", {0.6f, 0}, {0.05f, 0.5f});
    Shoot(gun);
    BulletMovement* b = gun->BulletAt(0);
    ASSERT_TRUE(b->m_goImpactParticleEffect.IsValid());
    Frame(6);
    EXPECT_FALSE(b->IsInFlight());
    eng::GameObject* effect = world.Find("Effect_BulletImpact");
    // The tolerance of 0.01 is half the offset of 0.02, so an effect placed exactly on the wall's
    // face would fail.
    ASSERT_NE(effect, nullptr);
    // The wall's face is at 0.575, the effect sits a little back toward the gun, in front.
    EXPECT_NEAR(effect->transform().Position().x, 0.575f - 0.02f, 0.01f);
    EXPECT_NEAR(effect->transform().Position().z, Types::s_fPOS_FrontLayerZ, 1e-5f);
}

}  // namespace
}  // namespace gunstest
