// Sprite sources: any text converts to a strip and its atlas description, or is refused with
// an AssetError naming the line. Any other exception escaping is a finding.
#include <cstdint>
#include <string>

#include "AssetBuild/AssetError.h"
#include "AssetBuild/SpriteConverter.h"
#include "AssetBuild/SpriteParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const tools::SpriteSheet sheet = tools::SpriteParser::Parse(text, "fuzz.sprite.txt");
        tools::SpriteConverter::BuildStrip(sheet);
        if (tools::SpriteConverter::NeedsAtlas(sheet)) tools::SpriteConverter::BuildAtlasJson(sheet, "fuzz.png");
    } catch (const tools::AssetError&) {}
    return 0;
}
