/*
 * On creation, either destroys its own object or carries the level's name over to the root scene.
 */
#include "Global/DevModeCheck.h"

#include "Engine/Core/World.h"

ENG_REGISTER_COMPONENT(DevModeCheck)

void DevModeCheck::Describe(eng::Fields<DevModeCheck>& f) {
    f.Field("m_sSceneName", &DevModeCheck::m_sSceneName);
    f.Field("m_bIsBrakkus", &DevModeCheck::m_bIsBrakkus);
}

void DevModeCheck::OnCreate() {
    eng::World& world = eng::World::Current();
    // The level scene being built is the only scene when the level was opened on its own.
    const eng::Scene* persistent = world.PersistentScene();
    size_t iLoaded = 0;
    // The persistent scene counts only while it holds objects: a level plus an empty one gives 1,
    // plus a populated one gives 2.
    for (size_t i = 0; i < world.SceneCount(); ++i)
        if (world.SceneAt(i) != persistent || persistent->ObjectCount() > 0) ++iLoaded;
    eng::Scene* level = gameObject()->GetScene();
    if (!s_bAllowed || iLoaded != 1 || !level) {
        world.Destroy(gameObject());
        return;
    }
    m_sSceneName = level->Name();
    // Comes before the unload, which would otherwise take this object down with its level.
    world.KeepAlive(gameObject());
    world.UnloadSceneAsync(level->Handle());
    world.LoadSceneAsync(std::string(s_sRootScene), eng::LoadMode::Single);
}
