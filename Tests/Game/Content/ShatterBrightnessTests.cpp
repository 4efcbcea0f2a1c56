// Dying sprites burst into their own pixels, and only pixels with alpha x (r + g + b) >= 1 take
// part. A killable object whose sprite is mostly dark would die with a few stray specks, so
// every sprite of a killable template, and every frame the art notes mark "burst", must have at
// least three quarters of its visible pixels bright enough.
#include <fstream>
#include <regex>
#include <sstream>

#include "ContentTestKit.h"
#include "Engine/Data/Template.h"
#include "Engine/Render/RenderAssets.h"
#include "Engine/Render/SpriteAtlas.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/Texture.h"
#include "Game/Spawn_Death/TrackHitPoints.h"

namespace contenttest {
namespace {

std::string Describe(const std::string& what, const Brightness& b) {
    std::ostringstream s;
    s << what << ": " << b.bright << " of " << b.visible << " visible pixels burst ("
      << static_cast<int>(b.Share() * 100.0f + 0.5f) << "%)";
    return s.str();
}

TEST(ShatterRule, CountsOnlyVisiblePixelsAndTheirBrightness) {
    struct Case {
        eng::Rgba8 pixel;
        bool visible, bursts;
    };
    const Case cases[] = {
        {{255, 0, 0, 255}, true, true},      // pure red, opaque: 1 x 1 = 1
        {{255, 255, 255, 128}, true, true},  // half-transparent white: 0.5 x 3
        {{255, 0, 0, 128}, true, false},     // half-transparent red: 0.5
        {{40, 40, 60, 255}, true, false},    // a dark fill
        {{255, 255, 255, 0}, false, false},  // transparent: not part of the picture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.pixel.r) << "," << int(c.pixel.g) << "," << int(c.pixel.b) << ","
                                        << int(c.pixel.a));
        auto texture = eng::Texture::FromPixels(1, 1, {c.pixel});
        eng::Sprite sprite;
        sprite.texture = texture.get();
        sprite.rect = {0, 0, 1, 1};
        const Brightness b = Measure(sprite);
        EXPECT_EQ(b.visible, c.visible ? 1 : 0);
        EXPECT_EQ(b.bright, c.bursts ? 1 : 0);
    }
}

TEST_F(ContentTest, EveryKillableTemplateHasSpritesBrightEnoughToShatter) {
    std::vector<std::string> failures;
    int iKillable = 0;
    for (const std::string& name : TemplateNames()) {
        Restart();
        const eng::Prefab prefab = eng::Prefab::Load(name);
        eng::GameObject* go = prefab ? eng::Instantiate(prefab, eng::Vec3{}) : nullptr;
        if (!go) continue;  // reported by the load test
        const TrackHitPoints* hitPoints = go->GetComponentInChildren<TrackHitPoints>(true);
        if (!hitPoints) continue;
        ++iKillable;
        std::vector<eng::SpriteRenderer*> renderers;
        go->GetComponentsInChildren<eng::SpriteRenderer>(renderers, true);
        int iSprites = 0;
        for (const eng::SpriteRenderer* r : renderers) {
            if (!r->sprite) continue;
            ++iSprites;
            const Brightness b = Measure(*r->sprite);
            if (b.Share() < kMinBrightShare)
                failures.push_back(Describe(name + " sprite '" + r->sprite->name + "'", b));
        }
        if (iSprites == 0 && hitPoints->m_bPixelShatter)
            failures.push_back(name + ": shatters on death but has no sprite");
    }
    EXPECT_GE(iKillable, 10) << "killable templates not found";
    EXPECT_TRUE(failures.empty()) << failures.size() << " killable sprites too dark to shatter:" << Report(failures);
}

/// Sprite names of the rows the art notes mark "burst": "| `enemies/grunt` | ... **burst** |".
std::vector<std::string> BurstSpritesInArtNotes(std::string& error) {
    std::ifstream in(SourceAssets() / "Art" / "README.md");
    if (!in) {
        error = "cannot read Assets/Art/README.md";
        return {};
    }
    static const std::regex row(R"(^\|\s*`([a-z0-9_/]+)`\s*\|.*\*\*burst\*\*)");
    std::vector<std::string> names;
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_search(line, m, row)) names.push_back(m[1]);
    return names;
}

/// Every frame of a sprite as built: the frames of its atlas when it has one, else the image.
std::vector<std::pair<std::string, const eng::Sprite*>> FramesOf(const std::string& name, std::string& error) {
    eng::RenderAssets& assets = eng::RenderAssets::Shared();
    const std::filesystem::path atlasFile = BuiltAssets() / "Art" / (name + ".atlas.json");
    std::vector<std::pair<std::string, const eng::Sprite*>> frames;
    if (!std::filesystem::exists(atlasFile)) {
        if (const eng::Sprite* s = assets.GetSprite(name)) frames.emplace_back(name, s);
        else error = "no built sprite";
        return frames;
    }
    std::ifstream in(atlasFile);
    std::stringstream text;
    text << in.rdbuf();
    eng::SpriteAtlas atlas;
    if (!eng::SpriteAtlas::Parse(text.str(), atlasFile.string(), atlas, &error)) return frames;
    std::filesystem::path image = std::filesystem::path(name).parent_path() / atlas.ImageFile();
    const eng::Texture* texture = assets.GetTexture(image.replace_extension().generic_string());
    if (!texture) {
        error = "no image " + atlas.ImageFile();
        return frames;
    }
    if (!atlas.Resolve(texture->Width(), texture->Height(), &error)) return frames;
    for (const eng::SpriteAtlasFrame& f : atlas.Frames()) {
        const std::string frameName = name + "/" + f.name;
        frames.emplace_back(frameName, assets.GetSprite(frameName));
    }
    return frames;
}

TEST_F(ContentTest, EveryBurstSpriteOfTheArtNotesIsBrightInEveryFrame) {
    std::string error;
    const std::vector<std::string> names = BurstSpritesInArtNotes(error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_GE(names.size(), 20u) << "no burst sprites found in the art notes";
    std::vector<std::string> failures;
    for (const std::string& name : names) {
        error.clear();
        const auto frames = FramesOf(name, error);
        if (!error.empty() || frames.empty()) {
            failures.push_back(name + ": " + (error.empty() ? "no frames" : error));
            continue;
        }
        for (const auto& [frameName, sprite] : frames) {
            if (!sprite) {
                failures.push_back(frameName + ": does not load");
                continue;
            }
            const Brightness b = Measure(*sprite);
            if (b.visible == 0) failures.push_back(frameName + ": no visible pixels");
            else if (b.Share() < kMinBrightShare) failures.push_back(Describe(frameName, b));
        }
    }
    EXPECT_TRUE(failures.empty()) << failures.size() << " burst frames too dark to shatter:" << Report(failures);
}

}  // namespace
}  // namespace contenttest
