#pragma once
// One pass over an Assets/ folder: sprite sources become PNG (and atlas JSON), sound recipes
// and music scores become WAV, and every other file the game loads is copied, each to the same
// relative place under the output folder. Only outputs older than their source (or than the
// tool itself) are redone; nothing is ever deleted. A bad source is reported and skipped, and
// the rest of the build goes on, so one typo does not hide every other error.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tools {

enum class AssetKind { Sprite, Sound, Music, Copy, Skip };

struct AssetBuildReport {
    int sprites = 0, sounds = 0, music = 0, copied = 0, upToDate = 0;
    std::vector<std::string> errors;  // "file:line: message"

    bool Ok() const { return errors.empty(); }
    /// "asset_build: 3 sprites, 2 sounds, 1 music built; 4 copied; 12 up to date; 0 errors"
    std::string Summary() const;
};

class AssetBuilder {
public:
    /// `toolTime`: outputs converted before this moment are redone (a newer converter may make
    /// them differently). Copies ignore it.
    static AssetBuildReport Run(const std::filesystem::path& sourceRoot, const std::filesystem::path& outRoot,
                                std::optional<std::filesystem::file_time_type> toolTime = std::nullopt);

    /// What a file is, from its path relative to the Assets/ folder. Scripts/, build files,
    /// notes (*.md) and hidden or editor-backup files are source-only and skipped.
    static AssetKind Classify(const std::filesystem::path& relative);
    /// The file whose age decides whether a source is up to date (the PNG for a sprite).
    static std::filesystem::path MainOutput(const std::filesystem::path& relative, AssetKind kind);
};

}  // namespace tools
