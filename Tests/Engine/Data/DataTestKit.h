#pragma once
// A fresh world per test with the file loader installed and the content root pointed at the
// small fixtures in Tests/Data/Data (Scenes/ and Prefabs/).
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "DataTestComponents.h"
#include "Engine/Core/AssetPaths.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Data/SceneLoader.h"

namespace eng::test {

constexpr float kFrame = 1.0f / 60.0f;

class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedRoot = AssetPaths::Root();
        AssetPaths::SetRoot(TEST_DATA_DIR "/Data");
        SceneLoader::ClearCache();
        world = std::make_unique<World>();
        SceneLoader::Install(*world);
        FieldBag::s_iCreates = 0;
    }
    void TearDown() override {
        world.reset();
        SceneLoader::ClearCache();  // only once no object points at the cached files
        AssetPaths::SetRoot(m_savedRoot);
    }

    World& W() { return *world; }
    Scene* LoadFixture(const char* name) {
        Scene* s = W().LoadSceneNow(name);
        EXPECT_NE(s, nullptr) << W().FatalReason();
        return s;
    }
    static GameObject* At(Scene* s, std::string_view path) {
        size_t slash = path.find('/');
        std::string_view root = path.substr(0, slash);
        std::vector<GameObject*> roots;
        s->RootObjects(roots);
        for (GameObject* o : roots)
            if (o->name == root)
                return slash == std::string_view::npos ? o : o->transform().Find(path.substr(slash + 1));
        return nullptr;
    }
    template <class T>
    static T* Get(Scene* s, std::string_view path) {
        GameObject* o = At(s, path);
        return o ? o->GetComponent<T>() : nullptr;
    }

    std::unique_ptr<World> world;

private:
    std::string m_savedRoot;
};

inline void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace eng::test
