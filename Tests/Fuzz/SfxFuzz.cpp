// Sound recipes: any text renders to samples or is refused with an AssetError naming the line.
#include <cstdint>
#include <string>

#include "AssetBuild/AssetError.h"
#include "AssetBuild/SfxRecipe.h"
#include "AssetBuild/SfxSynth.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        tools::SfxSynth::Render(tools::SfxRecipe::Parse(text, "fuzz.sfx.json"));
    } catch (const tools::AssetError&) {}
    return 0;
}
