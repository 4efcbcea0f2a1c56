// Every shipped template instantiates and every shipped scene loads in a world with the engine's
// systems. Sprite, font and clip names are resolved while a file loads, so an asset that does
// not exist fails here with its name. All failures are listed together, so one run shows the
// whole state of the content.
#include "ContentTestKit.h"

#include "Engine/Data/Template.h"

namespace contenttest {
namespace {

TEST_F(ContentTest, EveryTemplateInstantiatesWithoutAnError) {
    const std::vector<std::string> names = TemplateNames();
    ASSERT_GE(names.size(), 50u) << "templates not found under " << (SourceAssets() / "Prefabs");
    // The templates are made where the game makes them: beside the root scene and its services.
    Boot();
    RunFrames(1);
    std::vector<std::string> failures;
    for (const std::string& name : names) {
        Logged().Clear();
        std::string error;
        const eng::Prefab prefab = eng::Prefab::Load(name, &error);
        if (!prefab) {
            failures.push_back(name + ": " + error);
            continue;
        }
        eng::GameObject* go = eng::Instantiate(prefab, eng::Vec3{0.5f, 0.3f, 0.0f});
        // Its first frame runs the start hooks, which look up names set by the template.
        if (go) RunFrames(1);
        const std::string errors = LoggedErrors();
        if (!go) failures.push_back(name + ": not instantiated: " + (errors.empty() ? "no error logged" : errors));
        else if (!errors.empty()) failures.push_back(name + ": " + errors);
        if (go) {
            world->Destroy(go);
            RunFrames(1);
        }
    }
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << names.size()
                                  << " templates fail:" << Report(failures);
}

TEST_F(ContentTest, EverySceneLoadsWithoutAnError) {
    const std::vector<std::string> names = SceneNames();
    ASSERT_GE(names.size(), 5u) << "scenes not found under " << (SourceAssets() / "Scenes");
    std::vector<std::string> failures;
    for (const std::string& name : names) {
        Restart();
        Logged().Clear();
        eng::Scene* scene = world->LoadSceneNow(name);
        const std::string errors = LoggedErrors();
        if (!scene) failures.push_back(name + ": " + (world->FatalReason().empty() ? errors : world->FatalReason()));
        else if (!errors.empty()) failures.push_back(name + ": " + errors);
    }
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << names.size() << " scenes fail:" << Report(failures);
}

}  // namespace
}  // namespace contenttest
