#include "Engine/Prefs/PrefsStore.h"

#include "Engine/Core/Log.h"

#include <SDL.h>

#include <cmath>
#include <exception>
#include <system_error>

namespace eng {

PrefsStore::PrefsStore(std::string fileName) : m_fileName(std::move(fileName)) {}

PrefsStore& PrefsStore::Global() {
    static PrefsStore store;
    return store;
}

std::filesystem::path PrefsStore::BackupPath() const {
    auto p = FilePath();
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
    if (!std::filesystem::is_directory(folder, ec)) {
        Log::Warning("Prefs: cannot use folder " + folder.string() + "; settings are kept in memory only");
        return false;
    }
    m_folder = folder;
    Load();
    return true;
}

bool PrefsStore::OpenDefault(const char* organisation, const char* application) {
    char* path = SDL_GetPrefPath(organisation, application);
    if (!path) {
        Log::Warning(std::string("Prefs: no per-user folder (") + SDL_GetError() +
                     "); settings are kept in memory only");
        return false;
    }
    std::filesystem::path folder(path);
    SDL_free(path);
    return Open(folder);
}

void PrefsStore::Reload() {
    if (IsOpen()) Load();
}

void PrefsStore::Load() {
    m_values.clear();
    m_dirty = false;
    const std::string fileName = m_fileName;
    const std::string backupName = m_fileName + ".bak";
    try {
        std::string text, backupText;
        bool haveMain = PrefsFile::Read(FilePath(), text);
        bool haveBackup = PrefsFile::Read(BackupPath(), backupText);
        PrefsParseResult main;
        if (haveMain) {
            main = PrefsFile::Parse(text);
            if (main.wholeFileValid) {
                // A good file; values of a type the store does not keep (hand edits) are dropped.
                m_values = std::move(main.values);
                if (main.droppedCount > 0)
                    Log::Warning("Prefs: " + fileName + " has " + std::to_string(main.droppedCount) +
                                 " value(s) of unsupported type (" + main.droppedWhat +
                                 "); they take their defaults");
                return;
            }
        } else if (!haveBackup) {
            return;  // first run
        }

        // Damaged or missing: keep what still reads, fill the gaps from the backup.
        m_values = std::move(main.values);
        int restored = 0;
        if (haveBackup) {
            PrefsParseResult backup = PrefsFile::Parse(backupText);
            for (auto& [key, value] : backup.values)
                if (m_values.emplace(key, value).second) ++restored;
        }
        std::string what;
        if (!haveMain) {
            what = fileName + " is missing";
        } else {
            what = fileName + " is damaged";
            if (main.droppedCount > 0)
                what += ", dropped " + std::to_string(main.droppedCount) + " unreadable line(s) (" +
                        main.droppedWhat + ")";
        }
        std::string kept = std::to_string(m_values.size() - restored) + " key(s) read";
        if (haveBackup) kept += ", " + std::to_string(restored) + " restored from " + backupName;
        Log::Warning("Prefs: " + what + "; " + kept + "; anything else takes its default");
        m_dirty = true;  // the next save writes a clean file
    } catch (const std::exception& e) {
        Log::Warning(std::string("Prefs: cannot load ") + fileName + " (" + e.what() + "); using defaults");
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
    if (auto* n = std::get_if<int64_t>(&it->second)) return static_cast<float>(*n);
    return defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::string(defaultValue);
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return std::string(defaultValue);
}

void PrefsStore::Set(std::string_view key, PrefsValue value) {
    auto it = m_values.find(key);
    if (it == m_values.end()) m_values.emplace(std::string(key), std::move(value));
    else if (it->second != value) it->second = std::move(value);
    else return;
    m_dirty = true;
}

void PrefsStore::SetInt(std::string_view key, int64_t value) { Set(key, value); }

void PrefsStore::SetFloat(std::string_view key, float value) {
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
    try {
        std::filesystem::path temp = FilePath();
        temp += ".tmp";
        std::string error;
        if (!PrefsFile::WriteTemp(temp, PrefsFile::Format(m_values), error)) {
            Log::Warning("Prefs: save failed: " + error);
            return false;
        }
        // Keep the file being replaced as the backup, but only if it is good: a damaged file
        // must not overwrite the last good backup.
        std::string previous;
        if (PrefsFile::Read(FilePath(), previous)) {
            PrefsParseResult parsed = PrefsFile::Parse(previous);
            if (parsed.wholeFileValid && !PrefsFile::WriteAtomic(BackupPath(), previous, error))
                Log::Warning("Prefs: backup not updated: " + error);
        }
        if (!PrefsFile::Commit(temp, FilePath(), error)) {
            Log::Warning("Prefs: save failed: " + error);
            return false;
        }
        m_dirty = false;
        return true;
    } catch (const std::exception& e) {
        Log::Warning(std::string("Prefs: save failed: ") + e.what());
        return false;
    }
}

}  // namespace eng
