#pragma once
// The key-value preferences store: settings, high scores, achievements. One JSON file
// ("prefs.json") in SDL's per-user pref folder, or in the folder the app was given (--prefs).
//
// Typed keys. A key holds an integer (64-bit, exact), a float or a text; Set* replaces both
// value and type. Reading with the wrong getter gives the default, with one exception: an
// integer key read with GetFloat converts (a hand-edited "1" for a float setting still
// works). A float read with GetInt and any number read with GetString give the default.
//
// Save is crash-safe: the new file is written as prefs.json.tmp and flushed to the disk, the
// previous good file is kept as prefs.json.bak, then the temporary file is renamed over
// prefs.json. Temporary files left by a save that was killed are removed at the next open or
// save. Load never fails: a missing file gives an empty store; a damaged one keeps every key
// that still reads, fills the gaps from the backup, and logs exactly one warning naming what
// was dropped. A file that is there but cannot be read (a folder, pipe or device in its place,
// no permission, larger than PrefsFile::kMaxFileBytes) is not a first run: the store starts
// from the defaults, logs one warning, and never saves over it. Nothing here throws.
//
// The game uses PrefsStore::Global(), which the app opens once at start; tests make their own.
#include "Engine/Prefs/PrefsFile.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

class PrefsStore {
public:
    static constexpr const char* kDefaultFileName = "prefs.json";

    explicit PrefsStore(std::string fileName = kDefaultFileName);

    /// The store the game reads and writes. Until Open is called it lives in memory only.
    static PrefsStore& Global();

    /// Uses `folder` (created if missing) and loads its file, replacing what is in memory.
    /// False when the folder cannot be used; the store then keeps working in memory.
    bool Open(const std::filesystem::path& folder);
    /// Opens SDL's per-user pref folder (SDL_GetPrefPath(organisation, application)); the
    /// game names both.
    bool OpenDefault(const std::string& organisation, const std::string& application);
    /// Reads the file again, dropping unsaved changes.
    void Reload();

    bool IsOpen() const { return !m_folder.empty(); }
    std::filesystem::path FilePath() const { return m_folder / m_fileName; }
    std::filesystem::path BackupPath() const;

    bool HasKey(std::string_view key) const;
    int64_t GetInt(std::string_view key, int64_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    void SetInt(std::string_view key, int64_t value);
    /// NaN and infinities cannot be stored in the file: they are refused with a warning.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes the file (see above). False, with a warning, when it could not be written; the
    /// old file is then untouched and the values stay in memory. False without a further
    /// warning while SavingBlocked.
    bool Save();
    /// The file could not be read when it was loaded, so it is left as it is; the reason.
    bool SavingBlocked() const { return !m_blockedBy.empty(); }
    const std::string& SavingBlockedBy() const { return m_blockedBy; }
    bool HasUnsavedChanges() const { return m_dirty; }
    const PrefsMap& Values() const { return m_values; }

private:
    void Load();
    void RemoveTemporaryFiles() const;
    void Set(std::string_view key, PrefsValue value);

    std::string m_fileName;
    std::filesystem::path m_folder;
    PrefsMap m_values;
    bool m_dirty = false;
    bool m_warnedNotOpen = false;
    std::string m_blockedBy;  // why the file is left alone; empty when saving is allowed
};

}  // namespace eng
