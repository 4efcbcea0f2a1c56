/*
 * Walks the source folder, sorts what it finds, and takes each file through the same steps:
 * classify, claim an output path, compare ages, then convert or copy. Classification and output
 * naming work on relative paths alone and share the suffixes below, so the two must change
 * together. Failures of single files become entries in the report, and the loop moves on to the
 * next file.
 */
#include "AssetBuild/AssetBuilder.h"

#include <algorithm>
#include <map>

#include "AssetBuild/AssetError.h"
#include "AssetBuild/FileIO.h"
#include "AssetBuild/MusicRenderer.h"
#include "AssetBuild/MusicScore.h"
#include "AssetBuild/SfxRecipe.h"
#include "AssetBuild/SfxSynth.h"
#include "AssetBuild/SpriteConverter.h"
#include "AssetBuild/WavEncoder.h"

namespace tools {

namespace fs = std::filesystem;

namespace {

// The length is compared first, as the subtraction would wrap around for a name shorter than the
// suffix.
bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Only cuts by length, so the caller must know that s ends with the suffix; Classify has settled
// that by the time MainOutput calls it.
std::string StripSuffix(const std::string& s, const std::string& suffix) {
    return s.substr(0, s.size() - suffix.size());
}

const char* kSpriteSuffix = ".sprite.txt";
const char* kSoundSuffix = ".sfx.json";
const char* kMusicSuffix = ".music.json";

// A missing output sets the error code and counts as not newer, which gets it built. Equal times
// count as up to date.
bool IsNewer(const fs::path& output, fs::file_time_type than) {
    std::error_code ec;
    fs::file_time_type t = fs::last_write_time(output, ec);
    return !ec && t >= than;
}

// The source path goes to the parser so its errors can name the file. Parsing, rendering and
// encoding all finish before the write starts, so a bad recipe leaves an earlier WAV in place.
void RenderSound(const fs::path& source, const fs::path& wav) {
    SfxRecipe recipe = SfxRecipe::Parse(FileIO::ReadText(source), source.string());
    FileIO::WriteAtomically(wav, WavEncoder::Encode(SfxSynth::Render(recipe)));
}

void RenderMusic(const fs::path& source, const fs::path& wav) {
    MusicScore score = MusicScore::Parse(FileIO::ReadText(source), source.string());
    FileIO::WriteAtomically(wav, WavEncoder::Encode(MusicRenderer::Render(score)));
}

void CopyFile(const fs::path& source, const fs::path& target) {
    std::string bytes = FileIO::ReadText(source);
    FileIO::WriteAtomically(target, bytes);
}

}  // namespace

std::string AssetBuildReport::Summary() const {
    return "asset_build: " + std::to_string(sprites) + " sprites, " + std::to_string(sounds) + " sounds, " +
           std::to_string(music) + " music built; " + std::to_string(copied) + " copied; " + std::to_string(upToDate) +
           " up to date; " + std::to_string(errors.size()) + (errors.size() == 1 ? " error" : " errors");
}

// The order of the checks matters. Scripts counts only as the first part of the path, while a
// leading dot in any part hides the file. Source-only names are ruled out next, then the three
// source suffixes are tried, and whatever is left is copied: "notes.txt" is a Copy,
// "hero.sprite.txt" a Sprite.
AssetKind AssetBuilder::Classify(const fs::path& relative) {
    auto first = relative.begin();
    if (first != relative.end() && *first == "Scripts") return AssetKind::Skip;
    for (const auto& part : relative) {
        std::string p = part.string();
        if (!p.empty() && p[0] == '.') return AssetKind::Skip;
    }
    std::string name = relative.filename().string();
    if (name == "CMakeLists.txt" || EndsWith(name, ".md") || EndsWith(name, "~") || EndsWith(name, ".part") ||
        EndsWith(name, ".swp")) {
        return AssetKind::Skip;
    }
    if (EndsWith(name, kSpriteSuffix)) return AssetKind::Sprite;
    if (EndsWith(name, kSoundSuffix)) return AssetKind::Sound;
    if (EndsWith(name, kMusicSuffix)) return AssetKind::Music;
    return AssetKind::Copy;
}

// Keeps the folder and swaps the whole double suffix: "fx/hit.sfx.json" becomes "fx/hit.wav". Skip
// gives an empty path, and Run drops such files before asking.
fs::path AssetBuilder::MainOutput(const fs::path& relative, AssetKind kind) {
    std::string name = relative.filename().string();
    fs::path folder = relative.parent_path();
    switch (kind) {
        case AssetKind::Sprite: return folder / (StripSuffix(name, kSpriteSuffix) + ".png");
        case AssetKind::Sound: return folder / (StripSuffix(name, kSoundSuffix) + ".wav");
        case AssetKind::Music: return folder / (StripSuffix(name, kMusicSuffix) + ".wav");
        case AssetKind::Copy: return relative;
        case AssetKind::Skip: break;
    }
    return {};
}

AssetBuildReport AssetBuilder::Run(const fs::path& sourceRoot, const fs::path& outRoot,
                                   std::optional<fs::file_time_type> toolTime) {
    AssetBuildReport report;
    std::error_code ec;
    if (!fs::is_directory(sourceRoot, ec)) {
        report.errors.push_back(sourceRoot.string() + ": not a folder");
        return report;
    }
    // Sorted, so errors and collisions come out the same on every machine.
    std::vector<fs::path> files;
    // An output folder inside the source folder is not a source.
    const fs::path outAbsolute = fs::weakly_canonical(outRoot, ec);
    // Errors go into ec instead of being thrown. One ends the walk, but the files listed up to
    // then are still built and the error is reported below.
    for (auto it = fs::recursive_directory_iterator(sourceRoot, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Kept apart from ec, so trouble with a single entry does not end the walk.
        std::error_code ignored;
        if (it->is_directory(ignored) && fs::weakly_canonical(it->path(), ignored) == outAbsolute) {
            // Must come before the iterator advances, or it would enter the folder and earlier
            // outputs would be copied as if they were sources.
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(ignored)) files.push_back(fs::relative(it->path(), sourceRoot, ignored));
    }
    if (ec) report.errors.push_back(sourceRoot.string() + ": cannot list the folder (" + ec.message() + ")");
    std::sort(files.begin(), files.end());

    std::map<fs::path, fs::path> producers;  // output -> the source that makes it
    for (const fs::path& relative : files) {
        AssetKind kind = Classify(relative);
        if (kind == AssetKind::Skip) continue;
        const fs::path source = sourceRoot / relative;
        const fs::path output = outRoot / MainOutput(relative, kind);
        // emplace leaves an existing entry alone, so the first source in sorted order keeps the
        // output. With "a.music.json" and "a.sfx.json", both making "a.wav", the music is built
        // and the sound reported. Claiming comes before the age check, so a clash is reported even
        // when the output is up to date.
        auto [known, fresh] = producers.emplace(MainOutput(relative, kind), relative);
        if (!fresh) {
            report.errors.push_back(source.string() + ": makes " + known->first.generic_string() + ", as " +
                                    known->second.generic_string() + " does; rename one of them");
            continue;
        }
        try {
            // Throws if the source has vanished since the listing; the handler below turns that
            // into a report entry.
            fs::file_time_type sourceTime = fs::last_write_time(source);
            // A converted output must be at least as new as both its source and the tool, when a
            // tool time is given. A copy is compared with its source only.
            bool current =
                IsNewer(output, sourceTime) && (kind == AssetKind::Copy || !toolTime || IsNewer(output, *toolTime));
            if (current) {
                ++report.upToDate;
                continue;
            }
            // Each counter goes up only after its conversion returns, so a failed file adds to the
            // errors and not to the totals.
            switch (kind) {
                case AssetKind::Sprite:
                    // Takes a folder, not a file name, because one sprite source can make an atlas
                    // beside its PNG.
                    SpriteConverter::Convert(source, output.parent_path());
                    ++report.sprites;
                    break;
                case AssetKind::Sound:
                    RenderSound(source, output);
                    ++report.sounds;
                    break;
                case AssetKind::Music:
                    RenderMusic(source, output);
                    ++report.music;
                    break;
                case AssetKind::Copy:
                    CopyFile(source, output);
                    ++report.copied;
                    break;
                case AssetKind::Skip: break;
            }
        } catch (const AssetError& error) {
            // The message already starts with file and line. AssetError derives from
            // std::exception, so it has to be caught first.
            report.errors.push_back(error.what());
        } catch (const std::exception& error) {
            // Other exceptions, such as file system errors, need not name the source, so it is put
            // in front.
            report.errors.push_back(source.string() + ": " + error.what());
        }
    }
    return report;
}

}  // namespace tools
