// Pooled templates: a destroyed copy is parked and handed back by the next Instantiate with the
// template's values, fresh hooks and its own references; a pool grows past its reserve, refuses
// templates it cannot reset, and goes with its scene.
#include "DataTestKit.h"
#include "Engine/Data/TemplatePool.h"

namespace eng::test {
namespace {

class TemplatePoolTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        scene = W().CreateScene("Level");
        W().SetActiveScene(scene);
        std::string error;
        flash = Prefab::Load("Flash", &error);
        ASSERT_TRUE(flash.IsValid()) << error;
        LifeLog::s_iCreates = 0;
    }
    void Reserve(int count) {
        std::string error;
        ASSERT_TRUE(TemplatePool::Reserve(flash, count, scene, error)) << error;
    }
    void Frame() { W().RunFrame(kFrame, false); }

    Scene* scene = nullptr;
    Prefab flash;
};

TEST_F(TemplatePoolTest, ADestroyedCopyComesBackWithTheTemplatesValues) {
    Reserve(2);
    EXPECT_EQ(TemplatePool::ParkedCount(flash), 2);
    const int built = LifeLog::s_iCreates;  // the parked copies and the one kept untouched

    GameObject* first = Instantiate(flash, {1, 2, 0});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TemplatePool::ParkedCount(flash), 1);
    EXPECT_TRUE(first->ActiveInHierarchy());
    ExpectNear(first->transform().Position(), {1, 2, 0});
    Frame();
    auto* log = first->GetComponent<LifeLog>();
    EXPECT_EQ(log->m_iStarts, 1);

    // Play changes it, then it goes.
    first->GetComponent<Counter>()->m_iTotal = 99;
    log->m_fGlow = 7;
    const Ref<GameObject> oldHandle(first);
    const int reuses = log->m_iReuses;
    W().Destroy(first);
    Frame();
    EXPECT_FALSE(oldHandle);
    EXPECT_EQ(TemplatePool::ParkedCount(flash), 2);

    GameObject* again = Instantiate(flash, {5, 0, 0});
    EXPECT_EQ(again, first);  // the same object, not a new build
    EXPECT_EQ(LifeLog::s_iCreates, built);
    EXPECT_EQ(again->GetComponent<Counter>()->m_iTotal, 3);
    EXPECT_FLOAT_EQ(log->m_fGlow, 0.5f);
    EXPECT_EQ(log->m_goSelf.Get(), again);  // its own reference, not the untouched copy's
    EXPECT_EQ(log->m_iReuses, reuses + 1);
    ExpectNear(again->transform().Position(), {5, 0, 0});
    Frame();
    EXPECT_EQ(log->m_iStarts, 2);
    EXPECT_EQ(log->m_iEnables, 2);
}

TEST_F(TemplatePoolTest, AReusedCopyTakesTheNewCopysPlace) {
    // Parked since the level loaded, it comes back after an object made since: it must run
    // after it, be last in its scene, be placed before it hears OnReuse, and have its
    // components switched as the template has them.
    Reserve(1);
    GameObject* later = W().CreateObject("later", scene);
    const LifeLog* laterLog = later->AddComponent<LifeLog>();
    GameObject* copy = Instantiate(flash, {0, 0, 0});
    copy->GetComponent<Counter>()->SetEnabled(false);
    W().Destroy(copy);
    Frame();
    ASSERT_EQ(TemplatePool::ParkedCount(flash), 1);

    GameObject* again = Instantiate(flash, {3, 4, 0});
    ASSERT_EQ(again, copy);
    const LifeLog* log = again->GetComponent<LifeLog>();
    ExpectNear(log->m_vReusedAt, {3, 4, 0});
    EXPECT_TRUE(again->GetComponent<Counter>()->Enabled());
    EXPECT_EQ(scene->Objects().back().get(), again);
    Frame();  // the copy starts
    LifeLog::s_aFrameOrder.clear();
    Frame();
    EXPECT_EQ(LifeLog::s_aFrameOrder, (std::vector<const LifeLog*>{laterLog, log}));
}

TEST_F(TemplatePoolTest, CopiesBeyondTheReserveJoinThePool) {
    Reserve(1);
    GameObject* a = Instantiate(flash, {0, 0, 0});
    const int built = LifeLog::s_iCreates;
    GameObject* b = Instantiate(flash, {0, 0, 0});
    EXPECT_EQ(LifeLog::s_iCreates, built + 1);  // none parked: a new one
    W().Destroy(a);
    W().Destroy(b);
    Frame();
    EXPECT_EQ(TemplatePool::ParkedCount(flash), 2);
}

TEST_F(TemplatePoolTest, RefusesTemplatesItCannotReset) {
    std::string error;
    EXPECT_FALSE(TemplatePool::Reserve(Prefab::Load("Turret"), 4, scene, error));
    EXPECT_NE(error.find("children"), std::string::npos) << error;
    EXPECT_FALSE(TemplatePool::Reserve(Prefab(), 4, scene, error));
}

TEST_F(TemplatePoolTest, GoesWithItsScene) {
    Reserve(3);
    GameObject* inPlay = Instantiate(flash, {0, 0, 0});
    const Ref<GameObject> handle(inPlay);
    W().UnloadSceneAsync(scene->Handle());
    Frame();
    EXPECT_FALSE(handle);
    EXPECT_EQ(TemplatePool::ParkedCount(flash), 0);

    // Another level builds its own pool of the same template.
    scene = W().CreateScene("Next");
    W().SetActiveScene(scene);
    Reserve(1);
    EXPECT_EQ(TemplatePool::ParkedCount(flash), 1);
    EXPECT_NE(Instantiate(flash, {0, 0, 0}), nullptr);
    EXPECT_EQ(TemplatePool::ParkedCount(flash), 0);
}

}  // namespace
}  // namespace eng::test
