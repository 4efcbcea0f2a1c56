// Finding the content folder: the game names where to look, the first folder holding Scenes/
// wins, and a fallback is named when none does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Engine/Core/AssetPaths.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

class AssetSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = fs::temp_directory_path() / ("asset-search-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "bin");
        unsetenv(kVariable);
    }
    void TearDown() override {
        unsetenv(kVariable);
        fs::remove_all(m_root);
    }
    /// A content folder (it holds Scenes/) at `relative` under the scratch root.
    std::string Content(const std::string& relative) {
        fs::create_directories(m_root / relative / "Scenes");
        return fs::weakly_canonical(m_root / relative).string();
    }
    AssetSearch Search() const {
        AssetSearch search;
        search.variable = kVariable;
        search.besideExecutable = {"Assets", "../share/game/Assets"};
        search.installed = (m_root / "installed").string();
        search.fallback = "/built/Assets";
        return search;
    }
    std::string Discover() const { return AssetPaths::Discover((m_root / "bin").string(), Search()); }

    static constexpr const char* kVariable = "ASSET_SEARCH_TEST_FOLDER";
    fs::path m_root;
};

TEST_F(AssetSearchTest, TheVariableComesFirst) {
    Content("bin/Assets");
    setenv(kVariable, "/somewhere/else", 1);
    EXPECT_EQ(Discover(), "/somewhere/else");
}

TEST_F(AssetSearchTest, FoldersBesideTheExecutableGoInTheirOrder) {
    const std::string shared = Content("share/game/Assets");
    EXPECT_EQ(Discover(), shared);
    const std::string beside = Content("bin/Assets");
    EXPECT_EQ(Discover(), beside);
}

TEST_F(AssetSearchTest, TheInstalledCopyThenTheFallback) {
    EXPECT_EQ(Discover(), "/built/Assets") << "nothing holds Scenes/ yet";
    fs::create_directories(m_root / "bin" / "Assets");  // a folder without Scenes/ is not content
    EXPECT_EQ(Discover(), "/built/Assets");
    Content("installed");
    EXPECT_EQ(Discover(), (m_root / "installed").string());
}

}  // namespace
}  // namespace eng
