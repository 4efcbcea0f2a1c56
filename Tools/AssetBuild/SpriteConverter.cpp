/*
 * Carries one sprite source from text to finished files. Convert parses it, lays the frames out in
 * a strip, encodes that as a PNG and writes it, followed by the atlas JSON if the sheet needs one.
 * BuildStrip and BuildAtlasJson each compute a frame's left edge as its index times (frame width +
 * kFrameGap), so the two must change together.
 */
#include "AssetBuild/SpriteConverter.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "AssetBuild/AssetError.h"
#include "AssetBuild/FileIO.h"
#include "AssetBuild/PngEncoder.h"
#include "AssetBuild/SpriteParser.h"

namespace tools {

namespace {
constexpr double kDefaultPixelsPerUnit = 100.0;
constexpr const char* kSourceSuffix = ".sprite.txt";

// Whole numbers stay integers in the JSON so the file reads as it was written.
nlohmann::ordered_json Number(double v) {
    // The 1e9 limit keeps the cast well inside int64_t: 16.0 is written as 16, while 0.5 stays a
    // double.
    if (v == std::floor(v) && std::fabs(v) < 1e9) return int64_t(v);
    return v;
}
}  // namespace

RgbaImage SpriteConverter::BuildStrip(const SpriteSheet& sheet) {
    int count = int(sheet.frames.size());
    // Needs at least one frame, which SpriteParser guarantees. Three frames 16 wide give 48 + 2 =
    // 50 pixels with left edges at 0, 17 and 34; the gap columns are never written and keep Rgba's
    // transparent default.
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

bool SpriteConverter::NeedsAtlas(const SpriteSheet& sheet) {
    return sheet.frames.size() > 1 || sheet.pivotSet || sheet.pixelsPerUnit != kDefaultPixelsPerUnit ||
           !sheet.animations.empty();
}

// A pivot of (8, 24) in a 16x32 frame comes out as [0.5, 0.25].
std::string SpriteConverter::BuildAtlasJson(const SpriteSheet& sheet, const std::string& imageName) {
    using Json = nlohmann::ordered_json;
    Json json;
    json["image"] = imageName;
    json["pixelsPerUnit"] = Number(sheet.pixelsPerUnit);
    // The source counts the pivot in pixels from the top-left, y down; the renderer wants a
    // fraction of the frame from the lower-left, y up.
    json["pivot"] =
        Json::array({Number(sheet.pivotX / sheet.frameWidth), Number(1.0 - sheet.pivotY / sheet.frameHeight)});
    Json frames = Json::object();
    for (size_t i = 0; i < sheet.frames.size(); ++i) {
        frames[sheet.frames[i].name] =
            Json::array({int(i) * (sheet.frameWidth + kFrameGap), 0, sheet.frameWidth, sheet.frameHeight});
    }
    json["frames"] = std::move(frames);
    if (!sheet.animations.empty()) {
        Json animations = Json::object();
        for (const auto& a : sheet.animations) {
            animations[a.name] = {{"fps", Number(a.framesPerSecond)}, {"frames", a.frames}};
        }
        json["animations"] = std::move(animations);
    }
    return json.dump(2) + "\n";
}

std::string SpriteConverter::BaseName(const std::filesystem::path& source) {
    std::string name = source.filename().string();
    const std::string suffix = kSourceSuffix;
    // The strict size comparison leaves a file named just ".sprite.txt" with its full name instead
    // of an empty one.
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
        name.resize(name.size() - suffix.size());
    }
    return name;
}

void SpriteConverter::Convert(const std::filesystem::path& source, const std::filesystem::path& outDir) {
    SpriteSheet sheet = SpriteParser::Parse(FileIO::ReadText(source), source.string());
    std::vector<uint8_t> bytes = PngEncoder::Encode(BuildStrip(sheet));
    // Parsing and encoding both finish before the first write, so a bad source touches no output.
    if (bytes.empty()) throw AssetError(source.string(), 0, "PNG encoding failed");
    const std::string base = BaseName(source);
    FileIO::WriteAtomically(outDir / (base + ".png"), bytes);
    if (NeedsAtlas(sheet))
        FileIO::WriteAtomically(outDir / (base + ".atlas.json"), BuildAtlasJson(sheet, base + ".png"));
}

}  // namespace tools
