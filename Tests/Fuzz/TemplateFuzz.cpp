// Template files through the object builder, with every game component registered: any text
// is instantiated during play, as the game makes bullets and enemies, and plays a few frames,
// or is refused with an error.
#include <cstdint>
#include <string>

#include "Engine/Data/Template.h"
#include "FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzz::FuzzWorld game;
    game.world->SetActiveScene(game.world->CreateScene("Fuzz"));
    std::string error;
    const eng::TemplateSource* source = eng::SceneLoader::AddTemplateFromText("FuzzTemplate", text, error);
    if (source && eng::Instantiate(eng::Prefab(source), eng::Vec3{0.5f, 0.3f, 0.0f})) game.Play();
    game.Explain(error);
    return 0;
}
