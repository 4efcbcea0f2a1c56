#pragma once
// The on-disk form of the preferences: one JSON object, one key per line, so that a damaged
// file can still be read line by line. Also the crash-safe write used to store it.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Engine/Core/FileChecks.h"

namespace eng {

/// A stored value: 64-bit integer (scores must survive exactly), float, or text.
using PrefsValue = std::variant<int64_t, float, std::string>;
using PrefsMap = std::map<std::string, PrefsValue, std::less<>>;

struct PrefsParseResult {
    PrefsMap values;
    bool wholeFileValid = false;           ///< parsed as one JSON object (unsupported values aside)
    int droppedCount = 0;                  ///< lines or entries that could not be read
    std::string droppedWhat;               ///< short list for the warning: key names or line numbers
    std::vector<std::string> droppedKeys;  ///< the keys among them that could be named

    /// One valid JSON object with nothing dropped: good enough to become the backup.
    bool IsClean() const { return wholeFileValid && droppedCount == 0; }
};

class PrefsFile {
public:
    /// `{`, then `"key": value,` lines in key order, then `}`. Floats always carry a decimal
    /// point or exponent so that they read back as floats, integers never do.
    static std::string Format(const PrefsMap& values);

    /// Parses a whole file; when it is not valid JSON, salvages the `"key": value` pairs that
    /// still read on their own (a truncated or partly overwritten file, garbage between keys).
    /// A key given twice keeps its last readable value: a bad duplicate never costs a good one.
    static PrefsParseResult Parse(std::string_view text);

    /// Larger files are not read: no preferences file of ours comes near it.
    static constexpr uint64_t kMaxFileBytes = 1024 * 1024;

    /// Reads a regular file of at most kMaxFileBytes (see ReadRegularFile): Missing when
    /// nothing is there, Refused with `problem` for a folder, pipe, device, larger file or
    /// unreadable one.
    static ReadOutcome Read(const std::filesystem::path& path, std::string& out, std::string& problem);

    /// Writes `<path>.tmp`, flushes it to the disk, then renames it over `path`: a crash leaves
    /// either the old or the new file, never a torn one.
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view text, std::string& error);

    /// Writes the temporary file only (flushed to the disk); `Commit` renames it into place.
    static bool WriteTemp(const std::filesystem::path& tempPath, std::string_view text, std::string& error);
    static bool Commit(const std::filesystem::path& tempPath, const std::filesystem::path& path, std::string& error);
};

}  // namespace eng
