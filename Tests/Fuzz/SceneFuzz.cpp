// Scene files through the object builder, with every game component registered: any text
// builds a scene that then plays a few frames, or is refused with an error. Templates named
// by the scene come from the built content.
#include <cstdint>
#include <string>

#include "FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzz::FuzzWorld game;
    eng::Scene* scene = game.world->CreateScene("Fuzz");
    game.world->SetActiveScene(scene);
    std::string error;
    if (eng::SceneLoader::BuildFromText(*scene, text, "fuzz.scene.json", error)) game.Play();
    game.Explain(error);
    return 0;
}
