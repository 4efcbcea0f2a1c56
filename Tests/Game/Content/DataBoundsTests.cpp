// Broken values in the shipped content, as a modder or a bad merge would leave them: the game
// runs on a copy of the built content with one value changed, and the file that carries it
// stops the game with one line naming the file, the object, the component and the field.
#include "ContentTestKit.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "Engine/Core/AssetPaths.h"
#include "Engine/Data/Template.h"

namespace contenttest {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

/// The built content under a temporary root: Prefabs/ and Scenes/ copied (so a test may edit
/// them), everything else linked.
class ContentCopy {
public:
    ContentCopy() {
        static int s_iCounter = 0;
        m_root = fs::temp_directory_path() /
                 ("quellan-content-" + std::to_string(::getpid()) + "-" + std::to_string(s_iCounter++));
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        for (const auto& entry : fs::directory_iterator(BuiltAssets())) {
            const fs::path name = entry.path().filename();
            if (name == "Prefabs" || name == "Scenes")
                fs::copy(entry.path(), m_root / name, fs::copy_options::recursive);
            else fs::create_directory_symlink(entry.path(), m_root / name);
        }
    }
    ~ContentCopy() {
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    const fs::path& Root() const { return m_root; }

    /// Sets `key` of the object at `objectPath` ("Player/TrailEast") in a template file, or of
    /// its first component of class `component` when that is given.
    void Set(const std::string& file, const std::string& objectPath, const std::string& component,
             const std::string& key, const Json& value) const {
        const fs::path path = m_root / "Prefabs" / file;
        Json doc = Json::parse(std::ifstream(path));
        Json* node = &doc;
        std::string rest =
            objectPath.substr(objectPath.find('/') == std::string::npos ? objectPath.size() : objectPath.find('/') + 1);
        while (!rest.empty()) {
            const std::string name = rest.substr(0, rest.find('/'));
            rest = rest.find('/') == std::string::npos ? "" : rest.substr(rest.find('/') + 1);
            Json* child = nullptr;
            for (Json& c : (*node)["children"])
                if (c.value("name", "") == name) child = &c;
            ASSERT_NE(child, nullptr) << "no object '" << name << "' in " << file;
            node = child;
        }
        if (component.empty()) {
            (*node)[key] = value;
        } else {
            Json* target = nullptr;
            for (Json& c : (*node)["components"])
                if (!target && c.value("type", "") == component) target = &c;
            ASSERT_NE(target, nullptr) << "no component " << component << " on " << objectPath << " in " << file;
            (*target)[key] = value;
        }
        std::ofstream(path) << doc.dump(2);
    }

private:
    fs::path m_root;
};

class BrokenContentTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        m_savedRoot = eng::AssetPaths::Root();
        eng::AssetPaths::SetRoot(m_copy.Root().string());
        eng::SceneLoader::ClearCache();
    }
    void TearDown() override {
        ContentTest::TearDown();
        eng::SceneLoader::ClearCache();  // its files name the copy, which goes now
        eng::AssetPaths::SetRoot(m_savedRoot);
    }
    std::string Prefabs() const { return (m_copy.Root() / "Prefabs").string() + "/"; }

    /// Runs frames until the game stops by itself (at most `seconds`).
    void RunUntilItStops(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !world->QuitRequested(); ++i)
            world->RunFrame(flowtest::kFrame, false);
    }

    ContentCopy m_copy;

private:
    std::string m_savedRoot;
};

struct BadValue {
    const char* name;
    const char* file;       // the template file under Prefabs/
    const char* object;     // the object inside it
    const char* component;  // "" for one of the object's own keys
    const char* field;
    const char* value;     // JSON
    const char* expected;  // the line after "<file>: object '<object>'[, component ..., field ...]: "
};

class BadValueTest : public BrokenContentTest, public ::testing::WithParamInterface<BadValue> {};

TEST_P(BadValueTest, StopsTheGameWithOneLineNamingTheSpot) {
    const BadValue& tc = GetParam();
    m_copy.Set(tc.file, tc.object, tc.component, tc.field, Json::parse(tc.value));
    const std::string templateName =
        fs::path(tc.file).filename().string().substr(0, fs::path(tc.file).filename().string().find('.'));
    Boot();
    RunFrames(1);
    EXPECT_EQ(eng::Instantiate(eng::Prefab::Load(templateName), eng::Vec3{0.5f, 0.3f, 0.0f}), nullptr);
    const std::string where =
        *tc.component ? std::string(", component '") + tc.component + "', field '" + tc.field + "'" : "";
    EXPECT_EQ(world->FatalReason(), "Instantiate '" + templateName + "': " + Prefabs() + tc.file + ": object '" +
                                        tc.object + "'" + where + ": " + tc.expected);
    EXPECT_EQ(world->ExitCode(), 2);
    EXPECT_EQ(LoggedErrors(), "") << "the app prints the reason; nothing else repeats it";
}

INSTANTIATE_TEST_SUITE_P(
    ShippedTemplates, BadValueTest,
    ::testing::Values(
        BadValue{"NegativeRadius", "Player.prefab.json", "Player", "CircleCollider", "radius", "-1",
                 "expected a number from 0.001 to 1000, got -1"},
        BadValue{"NegativeDamping", "Player.prefab.json", "Player", "Rigidbody", "linearDamping", "-0.5",
                 "expected a number from 0 to 1000, got -0.5"},
        BadValue{"RadiusNotFinite", "Player.prefab.json", "Player", "CircleCollider", "radius", "1e39",
                 "expected a number from -1000000 to 1000000, got 1e+39"},
        BadValue{"EmitterRateNegative", "Player.prefab.json", "Player/TrailEast", "ParticleSystem", "emitter",
                 R"({"rate": -5})", "emitter settings: \"rate\" must be a number from 0 to 100000, got -5"},
        BadValue{"HugePool", "Guns/Gun_LaserSingle.prefab.json", "Gun_LaserSingle", "PlayerGun", "m_iBulletPoolSize",
                 "100000", "expected a whole number from 1 to 1024, got 100000"},
        BadValue{"ZeroPool", "Guns/Gun_LaserSingle.prefab.json", "Gun_LaserSingle", "PlayerGun", "m_iBulletPoolSize",
                 "0", "expected a whole number from 1 to 1024, got 0"},
        BadValue{"SoundIdOutsideTheTable", "Enemies/Enemy_Grunt.prefab.json", "Enemy_Grunt", "TrackHitPoints",
                 "m_iSFX_Explosion", "99", "expected a whole number (enumeration value) from 0 to 37, got 99"},
        BadValue{"ShatterLifeUnknownName", "Enemies/Enemy_Grunt.prefab.json", "Enemy_Grunt", "TrackHitPoints",
                 "m_iPixelShatterTTL", R"("_FOREVER")",
                 "unknown name \"_FOREVER\" (expected _SHORT, _MEDIUM or _LONG)"},
        BadValue{"HitPointsZero", "Enemies/Enemy_Grunt.prefab.json", "Enemy_Grunt", "TrackHitPoints",
                 "m_iDefaultHitPoints", "0", "expected a whole number from 1 to 100000, got 0"},
        BadValue{"NegativeDuration", "Effects/Effect_LaserImpact.prefab.json", "Effect_LaserImpact", "KillAfterSeconds",
                 "m_fTTL_Seconds", "-2", "expected a number from 0 to 100000, got -2"},
        BadValue{"PositionFarAway", "Player.prefab.json", "Player/Option", "", "position", "[50000, 0]",
                 "\"position\": expected a number from -10000 to 10000, got 50000"},
        BadValue{"ScaleZero", "Player.prefab.json", "Player/Option", "", "scale", "0",
                 "\"scale\": expected sizes from 0.001 to 1000 (negative mirrors), got 0"},
        BadValue{"MisspeltField", "Guns/Gun_LaserSingle.prefab.json", "Gun_LaserSingle", "PlayerGun", "m_fBulletSpeeed",
                 "12", "unknown field (class 'PlayerGun' has no field of this name)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrokenContentTest, ATemplateInsideAnotherNamesBothFiles) {
    m_copy.Set("Guns/Gun_LaserSingle.prefab.json", "Gun_LaserSingle", "PlayerGun", "m_fBulletSpeed", Json("fast"));
    Boot();
    RunFrames(1);
    EXPECT_EQ(eng::Instantiate(eng::Prefab::Load("Player"), eng::Vec3{}), nullptr);
    EXPECT_EQ(world->FatalReason(),
              "Instantiate 'Player': " + Prefabs() +
                  "Player.prefab.json: object 'Player/Guns/Gun_LaserSingle': in template: " + Prefabs() +
                  "Guns/Gun_LaserSingle.prefab.json: object 'Gun_LaserSingle', component 'PlayerGun', "
                  "field 'm_fBulletSpeed': expected a number, got \"fast\"");
}

TEST_F(BrokenContentTest, AShipThatCannotBeMadeStopsTheGameInsteadOfPlayingOnWithout) {
    m_copy.Set("Player.prefab.json", "Player", "CircleCollider", "radius", Json(0));
    std::string error;
    ASSERT_TRUE(GameStateManager::RequestDevelopmentStart("Lvl_Level1", false, error)) << error;
    Boot();
    RunUntilItStops(10.0f);
    ASSERT_TRUE(world->QuitRequested()) << "the game played on without its ship";
    EXPECT_EQ(world->ExitCode(), 2);
    EXPECT_EQ(world->FatalReason(),
              "Instantiate 'Player': " + Prefabs() +
                  "Player.prefab.json: object 'Player', component 'CircleCollider', field 'radius': "
                  "expected a number from 0.001 to 1000, got 0");
}

TEST_F(BrokenContentTest, ABrokenSceneStopsTheStartWithItsReason) {
    const fs::path scene = m_copy.Root() / "Scenes" / "Root.scene.json";
    Json doc = Json::parse(std::ifstream(scene));
    doc["objects"][0]["position"] = Json::array({0, 1e300});
    std::ofstream(scene) << doc.dump(2);
    EXPECT_EQ(world->LoadSceneNow("Root"), nullptr);
    EXPECT_EQ(world->ExitCode(), 2);
    EXPECT_EQ(world->FatalReason(), scene.string() + ": object '" + doc["objects"][0]["name"].get<std::string>() +
                                        "': \"position\": expected a number from -1000000 to 1000000, got 1e+300");
}

}  // namespace
}  // namespace contenttest
