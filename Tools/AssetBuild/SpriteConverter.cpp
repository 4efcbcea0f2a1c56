#include "AssetBuild/SpriteConverter.h"

#include <nlohmann/json.hpp>

#include "AssetBuild/AssetError.h"
#include "AssetBuild/FileIO.h"
#include "AssetBuild/PngEncoder.h"
#include "AssetBuild/SpriteParser.h"

namespace tools {

RgbaImage SpriteConverter::BuildStrip(const SpriteSheet& sheet) {
    int count = int(sheet.frames.size());
    RgbaImage strip(count * sheet.frameWidth + (count - 1) * kFrameGap, sheet.frameHeight);
    for (int i = 0; i < count; ++i) {
        const RgbaImage& frame = sheet.frames[size_t(i)].image;
        int left = i * (sheet.frameWidth + kFrameGap);
        for (int y = 0; y < frame.Height(); ++y) {
            for (int x = 0; x < frame.Width(); ++x) strip.At(left + x, y) = frame.At(x, y);
        }
    }
    return strip;
}

std::string SpriteConverter::BuildAtlasJson(const SpriteSheet& sheet, const std::string& imageName) {
    nlohmann::ordered_json json;
    json["image"] = imageName;
    json["pixelsPerUnit"] = kPixelsPerUnit;
    json["frameWidth"] = sheet.frameWidth;
    json["frameHeight"] = sheet.frameHeight;
    nlohmann::ordered_json frames = nlohmann::ordered_json::array();
    for (size_t i = 0; i < sheet.frames.size(); ++i) {
        nlohmann::ordered_json f;
        f["name"] = sheet.frames[i].name;
        f["x"] = int(i) * (sheet.frameWidth + kFrameGap);
        f["y"] = 0;
        f["w"] = sheet.frameWidth;
        f["h"] = sheet.frameHeight;
        f["pivotX"] = sheet.pivotX;
        f["pivotY"] = sheet.pivotY;
        frames.push_back(std::move(f));
    }
    json["frames"] = std::move(frames);
    nlohmann::ordered_json animations = nlohmann::ordered_json::array();
    for (const auto& a : sheet.animations) {
        animations.push_back({{"name", a.name}, {"fps", a.framesPerSecond}, {"frames", a.frames}});
    }
    json["animations"] = std::move(animations);
    return json.dump(2) + "\n";
}

void SpriteConverter::Convert(const std::filesystem::path& source, const std::filesystem::path& png,
                              const std::filesystem::path& atlasJson) {
    SpriteSheet sheet = SpriteParser::Parse(FileIO::ReadText(source), source.string());
    std::vector<uint8_t> bytes = PngEncoder::Encode(BuildStrip(sheet));
    if (bytes.empty()) throw AssetError(source.string(), 0, "PNG encoding failed");
    FileIO::WriteAtomically(png, bytes);
    FileIO::WriteAtomically(atlasJson, BuildAtlasJson(sheet, png.filename().string()));
}

}  // namespace tools
