/*
 * Keeps preferences in a map in memory and moves them to and from one JSON file with a backup
 * beside it. Open fixes the folder and runs Load, which fills m_values from the main file and,
 * where that lost keys, from the backup. Getters and setters touch only the map; values reach the
 * disk in Save. m_dirty is raised by changes and by a repaired load, m_blockedBy carries a refused
 * read from Load to Save, and an empty m_folder means memory only.
 */
#include "Engine/Prefs/PrefsStore.h"

#include "Engine/Core/FileChecks.h"
#include "Engine/Core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <system_error>
#include <vector>

namespace eng {

PrefsStore::PrefsStore(std::string fileName) : m_fileName(std::move(fileName)) {}

PrefsStore& PrefsStore::Global() {
    static PrefsStore store;
    return store;
}

std::filesystem::path PrefsStore::BackupPath() const {
    auto p = FilePath();
    // Appends to the name itself, giving "prefs.json.bak"; operator/= would make a child path
    // instead.
    p += ".bak";
    return p;
}

bool PrefsStore::Open(const std::filesystem::path& folder) {
    std::error_code ec;
    if (folder.empty()) {
        Log::Warning("Prefs: no folder given; settings are kept in memory only");
        return false;
    }
    std::filesystem::create_directories(folder, ec);
    // This test decides, not the error from create_directories, so a path that exists but is a
    // file is turned down too.
    if (!std::filesystem::is_directory(folder, ec)) {
        Log::Warning("Prefs: cannot use folder " + folder.string() + "; settings are kept in memory only");
        return false;
    }
    // Set only after the checks, so a failed Open leaves an earlier folder and its values in
    // place. Load needs it, because the file paths and the temporary file sweep build on it.
    m_folder = folder;
    Load();
    return true;
}

bool PrefsStore::OpenDefault(const std::string& organisation, const std::string& application) {
    char* path = SDL_GetPrefPath(organisation.c_str(), application.c_str());
    if (!path) {
        Log::Warning(std::string("Prefs: no per-user folder (") + SDL_GetError() +
                     "); settings are kept in memory only");
        return false;
    }
    // SDL allocated the string, so it is copied into the path before SDL_free releases it.
    std::filesystem::path folder(path);
    SDL_free(path);
    return Open(folder);
}

void PrefsStore::Reload() {
    if (IsOpen()) Load();
}

void PrefsStore::Load() {
    // All state from an earlier load is reset first, because several returns below leave without
    // setting it.
    m_values.clear();
    m_dirty = false;
    m_blockedBy.clear();
    RemoveTemporaryFiles();
    const std::string backupName = m_fileName + ".bak";
    try {
        std::string text, problem;
        const ReadOutcome mainRead = PrefsFile::Read(FilePath(), text, problem);
        // The backup is not used in this case: the values stay empty, and m_blockedBy makes Save
        // return early until another Load clears it.
        if (mainRead == ReadOutcome::Refused) {
            // Not a first run: whatever is there may hold the player's settings and scores.
            m_blockedBy = problem;
            Log::Warning("Prefs: " + problem + "; the game starts from the defaults and saves nothing over it");
            return;
        }
        std::string backupText, backupProblem;
        const ReadOutcome backupRead = PrefsFile::Read(BackupPath(), backupText, backupProblem);
        PrefsParseResult main;
        if (mainRead == ReadOutcome::Read) {
            main = PrefsFile::Parse(text);
            // A clean file is taken whole. Keys found only in the backup are not brought back,
            // since they may have been deleted on purpose.
            if (main.IsClean()) {
                m_values = std::move(main.values);
                return;
            }
        } else if (backupRead == ReadOutcome::Missing) {
            // Only a backup that is missing as well counts as a first run; a refused one goes on,
            // so that the warning can give its problem.
            return;  // first run
        }

        // Damaged or missing: keep what still reads, fill the gaps from the backup. A valid file
        // lost only the keys it names; a salvaged or missing one may have lost any.
        m_values = std::move(main.values);
        // Counted before the merge, so the warning can tell keys read from the main file from
        // restored ones.
        const size_t read = m_values.size();
        int restored = 0;
        if (backupRead == ReadOutcome::Read) {
            PrefsParseResult backup = PrefsFile::Parse(backupText);
            for (auto& [key, value] : backup.values) {
                // Say the main file is {"a": 1, "b": null} and the backup holds a=5, b=2, c=3.
                // Only b was dropped, so b=2 is restored, a stays 1 and c stays absent. Were the
                // main file damaged instead, with only a readable, both b and c would come back.
                const bool lost = !main.wholeFileValid || std::find(main.droppedKeys.begin(), main.droppedKeys.end(),
                                                                    key) != main.droppedKeys.end();
                // emplace does not overwrite, so a key that still read keeps its value even when a
                // bad duplicate put it among the dropped ones.
                if (lost && m_values.emplace(key, value).second) ++restored;
            }
        }
        std::string what;
        if (mainRead == ReadOutcome::Missing) {
            what = m_fileName + " is missing";
        } else if (main.wholeFileValid) {
            // A valid file gets here only with droppedCount above 0, since a clean one has already
            // returned.
            what = m_fileName + " has " + std::to_string(main.droppedCount) + " value(s) of unsupported type (" +
                   main.droppedWhat + ")";
        } else {
            what = m_fileName + " is damaged";
            if (main.droppedCount > 0)
                what += ", dropped " + std::to_string(main.droppedCount) + " unreadable key(s) or line(s) (" +
                        main.droppedWhat + ")";
        }
        std::string kept = std::to_string(read) + " key(s) read";
        if (backupRead == ReadOutcome::Read) kept += ", " + std::to_string(restored) + " restored from " + backupName;
        else if (backupRead == ReadOutcome::Refused) kept += ", no backup (" + backupProblem + ")";
        Log::Warning("Prefs: " + what + "; " + kept + "; anything else takes its default");
        m_dirty = true;  // the next save writes a clean file
    } catch (const std::exception& e) {
        Log::Warning(std::string("Prefs: cannot load ") + m_fileName + " (" + e.what() + "); using defaults");
    }
}

void PrefsStore::RemoveTemporaryFiles() const {
    // A save killed before its renames leaves "prefs.json.tmp" or "prefs.json.bak.tmp" behind.
    std::error_code ec;
    // Collected first and removed afterwards, because it is unspecified whether a directory
    // iterator sees changes made during the walk.
    std::vector<std::filesystem::path> stale;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder, ec)) {
        const std::string name = entry.path().filename().string();
        // "prefs.json.tmp" just passes the length test (14 = 10 + 4), which also keeps name.size()
        // - 4 from wrapping below zero. symlink_status does not follow links, so links and folders
        // with such names are left alone.
        if (name.rfind(m_fileName + ".", 0) == 0 && name.size() >= m_fileName.size() + 4 &&
            name.compare(name.size() - 4, 4, ".tmp") == 0 &&
            entry.symlink_status(ec).type() == std::filesystem::file_type::regular)
            stale.push_back(entry.path());
    }
    for (const auto& path : stale) {
        if (std::filesystem::remove(path, ec))
            Log::Info("Prefs: removed " + path.filename().string() + ", left by an interrupted save");
    }
}

bool PrefsStore::HasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

int64_t PrefsStore::GetInt(std::string_view key, int64_t defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    if (auto* n = std::get_if<int64_t>(&it->second)) return *n;
    return defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    // A float has 24 bits of precision, so large integers round here: 16777217 reads as 16777216.
    if (auto* n = std::get_if<int64_t>(&it->second)) return static_cast<float>(*n);
    return defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::string(defaultValue);
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return std::string(defaultValue);
}

// Marks the store dirty only on a real change. Variants of different types compare unequal, so
// integer 1 over float 1.0 counts as one. Going from 5 to 6 and back to 5 still leaves the store
// dirty.
void PrefsStore::Set(std::string_view key, PrefsValue value) {
    auto it = m_values.find(key);
    if (it == m_values.end()) m_values.emplace(std::string(key), std::move(value));
    else if (it->second != value) it->second = std::move(value);
    else return;
    m_dirty = true;
}

void PrefsStore::SetInt(std::string_view key, int64_t value) { Set(key, value); }

void PrefsStore::SetFloat(std::string_view key, float value) {
    // NaN also differs from itself, so Set would see a change on every call.
    if (!std::isfinite(value)) {
        Log::Warning("Prefs: refused a non-finite value for \"" + std::string(key) + "\"");
        return;
    }
    Set(key, value);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void PrefsStore::DeleteKey(std::string_view key) {
    auto it = m_values.find(key);
    if (it == m_values.end()) return;
    m_values.erase(it);
    m_dirty = true;
}

void PrefsStore::DeleteAll() {
    // Deleting nothing does not ask for a save. Otherwise the old values remain on disk until
    // Save, which then moves a clean old file to the backup.
    if (m_values.empty()) return;
    m_values.clear();
    m_dirty = true;
}

bool PrefsStore::Save() {
    if (!IsOpen()) {
        if (!m_warnedNotOpen) Log::Warning("Prefs: store not opened; settings are kept in memory only");
        m_warnedNotOpen = true;
        return false;
    }
    if (SavingBlocked()) return false;  // the warning came with the load
    try {
        RemoveTemporaryFiles();
        std::string previous, error;
        // Read again because the file may have changed since the load; its text also becomes the
        // backup, byte for byte.
        if (PrefsFile::Read(FilePath(), previous, error) == ReadOutcome::Refused) {
            Log::Warning("Prefs: save failed: " + error + "; it is left as it is");
            return false;
        }
        std::filesystem::path temp = FilePath();
        temp += ".tmp";
        // The new text is on the disk before the backup or the main file is touched, so a full
        // disk stops the save with both intact.
        if (!PrefsFile::WriteTemp(temp, PrefsFile::Format(m_values), error)) {
            Log::Warning("Prefs: save failed: " + error);
            return false;
        }
        // Keep the file being replaced as the backup, but only if it is clean: a damaged file
        // must not overwrite the last good backup.
        if (!previous.empty() && PrefsFile::Parse(previous).IsClean()) {
            // A failed backup only warns; the save still goes on to Commit.
            if (std::string why = CheckOutputFile(BackupPath()); !why.empty())
                Log::Warning("Prefs: backup not updated: " + why);
            else if (!PrefsFile::WriteAtomic(BackupPath(), previous, error))
                Log::Warning("Prefs: backup not updated: " + error);
        }
        if (!PrefsFile::Commit(temp, FilePath(), error)) {
            Log::Warning("Prefs: save failed: " + error);
            return false;
        }
        // Cleared only after the rename, so a failed save keeps the changes marked as unsaved.
        m_dirty = false;
        return true;
    } catch (const std::exception& e) {
        Log::Warning(std::string("Prefs: save failed: ") + e.what());
        return false;
    }
}

}  // namespace eng
