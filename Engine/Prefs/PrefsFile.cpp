#include "Engine/Prefs/PrefsFile.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <system_error>

#if defined(_WIN32)
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace eng {
namespace {

using Json = nlohmann::json;

std::string Quote(std::string_view text) {
    // Replace invalid UTF-8 instead of throwing: a bad string must not stop a save.
    return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string FormatFloat(float value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    std::string text(buf, ec == std::errc() ? end : buf);
    if (text.find_first_of(".eE") == std::string::npos) text += ".0";
    return text;
}

std::optional<PrefsValue> FloatValue(double d) {
    // Checked before converting: a double beyond the float range has no float.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return PrefsValue(static_cast<float>(d));
}

std::optional<PrefsValue> UnsignedValue(uint64_t u) {
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return PrefsValue(static_cast<int64_t>(u));
}

/// A JSON value as a stored value, or nothing for types the store does not keep.
std::optional<PrefsValue> ToValue(const Json& j) {
    if (j.is_number_unsigned()) return UnsignedValue(j.get<uint64_t>());
    if (j.is_number_integer()) return PrefsValue(j.get<int64_t>());
    if (j.is_number_float()) return FloatValue(j.get<double>());
    if (j.is_string()) return PrefsValue(j.get<std::string>());
    return std::nullopt;
}

void NoteDropped(PrefsParseResult& r, const std::string& what) {
    ++r.droppedCount;
    if (r.droppedCount <= 8) {
        if (!r.droppedWhat.empty()) r.droppedWhat += ", ";
        r.droppedWhat += what;
    } else if (r.droppedCount == 9) {
        r.droppedWhat += ", ...";
    }
}

/// Takes one key's value into the result. The last readable value of a key wins; an unreadable
/// one is reported and leaves an earlier readable value of the same key alone.
void Keep(PrefsParseResult& r, const std::string& key, std::optional<PrefsValue> value) {
    if (value) {
        r.values[key] = std::move(*value);
        return;
    }
    NoteDropped(r, "\"" + key + "\"");
    r.droppedKeys.push_back(key);
}

// Reads a file that is one valid JSON object, in any layout, key by key as the parser meets
// them: null, true, false, arrays and objects are dropped by name, and a duplicate key goes
// through Keep like any other.
class ObjectReader {
public:
    bool null() { return Scalar(std::nullopt); }
    bool boolean(bool) { return Scalar(std::nullopt); }
    bool number_integer(Json::number_integer_t v) { return Scalar(PrefsValue(static_cast<int64_t>(v))); }
    bool number_unsigned(Json::number_unsigned_t v) { return Scalar(UnsignedValue(v)); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return Scalar(FloatValue(v)); }
    bool string(Json::string_t& v) { return Scalar(PrefsValue(std::move(v))); }
    bool binary(Json::binary_t&) { return Scalar(std::nullopt); }
    bool key(Json::string_t& k) {
        if (m_depth == 1) m_key = std::move(k);
        return true;
    }
    bool start_object(std::size_t) { return Enter(true); }
    bool start_array(std::size_t) { return Enter(false); }
    bool end_object() { return Leave(); }
    bool end_array() { return Leave(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    PrefsParseResult result;

private:
    bool Scalar(std::optional<PrefsValue> v) {
        if (m_depth == 0) return false;  // the whole file is one number or text
        if (m_depth == 1) Keep(result, m_key, std::move(v));
        return true;
    }
    bool Enter(bool isObject) {
        if (m_depth == 0 && !isObject) return false;  // an array is not our file
        if (m_depth == 1) Keep(result, m_key, std::nullopt);
        ++m_depth;
        return true;
    }
    bool Leave() {
        --m_depth;
        return true;
    }

    int m_depth = 0;
    std::string m_key;
};

// ---- salvage of a damaged file -------------------------------------------------------------
// Our files hold one key per line, so damage stays within its lines. Each line is scanned for
// `"key": value` pairs; whatever else is on it is garbage, stepped over, and reported by its
// line number when it cost no key that can be named.

constexpr size_t npos = std::string_view::npos;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

size_t SkipBlanks(std::string_view s, size_t i) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    return i;
}

/// One past the closing quote of the JSON string opening at s[open]; npos when it does not
/// close on this line.
size_t StringEnd(std::string_view s, size_t open) {
    for (size_t i = open + 1; i < s.size(); ++i) {
        if (s[i] == '\\') ++i;
        else if (s[i] == '"') return i + 1;
    }
    return npos;
}

/// End of a value that is not a string: where a comma, brace, quote or blank follows it.
size_t BareValueEnd(std::string_view s, size_t begin) {
    size_t i = begin;
    while (i < s.size() && s[i] != ',' && s[i] != '}' && s[i] != '"' && !IsBlank(s[i])) ++i;
    return i;
}

std::optional<PrefsValue> ParseValue(std::string_view token) {
    Json j = Json::parse(token, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return ToValue(j);
}

/// Scans one line. `ended`: its line break was written, so a value at its very end was not
/// cut short.
void SalvageLine(std::string_view line, int lineNumber, bool ended, PrefsParseResult& r) {
    bool garbage = false, droppedKey = false;
    size_t i = 0;
    while (true) {
        while (i < line.size() && (IsBlank(line[i]) || line[i] == '{' || line[i] == '}' || line[i] == ',')) ++i;
        if (i >= line.size()) break;
        if (line[i] != '"') {
            garbage = true;
            i = line.find('"', i);
            if (i == npos) break;
            continue;
        }
        const size_t keyEnd = StringEnd(line, i);
        if (keyEnd == npos) {  // a key cut short
            garbage = true;
            break;
        }
        const size_t colon = SkipBlanks(line, keyEnd);
        Json key = Json::parse(line.substr(i, keyEnd - i), nullptr, false);
        if (colon >= line.size() || line[colon] != ':' || !key.is_string()) {  // a text that is no key
            garbage = true;
            i = keyEnd;
            continue;
        }
        const size_t valueBegin = SkipBlanks(line, colon + 1);
        const bool quoted = valueBegin < line.size() && line[valueBegin] == '"';
        size_t valueEnd = quoted ? StringEnd(line, valueBegin) : BareValueEnd(line, valueBegin);
        const bool closed = valueEnd != npos;
        if (!closed) valueEnd = line.size();
        // A value is only trusted when it provably ended: a comma or brace follows it, or the
        // line ended. A file cut inside "12345" would otherwise read back a wrong "123".
        const size_t after = SkipBlanks(line, valueEnd);
        const bool terminated = closed && (after < line.size() ? line[after] == ',' || line[after] == '}' : ended);
        std::optional<PrefsValue> value;
        if (terminated) value = ParseValue(line.substr(valueBegin, valueEnd - valueBegin));
        droppedKey |= !value;
        Keep(r, key.get<std::string>(), std::move(value));
        i = valueEnd;
    }
    if (garbage && !droppedKey) NoteDropped(r, "line " + std::to_string(lineNumber));
}

void Salvage(std::string_view text, PrefsParseResult& r) {
    int lineNumber = 0;
    size_t offset = 0;
    while (offset < text.size()) {
        const size_t nl = text.find('\n', offset);
        const size_t end = nl == npos ? text.size() : nl;
        SalvageLine(text.substr(offset, end - offset), ++lineNumber, nl != npos, r);
        offset = end + 1;
    }
}

bool SyncAndClose(std::FILE* f) {
    bool ok = std::fflush(f) == 0;
#if defined(_WIN32)
    ok = ok && _commit(_fileno(f)) == 0;
#else
    ok = ok && fsync(fileno(f)) == 0;
#endif
    return std::fclose(f) == 0 && ok;
}

void SyncFolder(const std::filesystem::path& folder) {
#if !defined(_WIN32)
    // Make the rename itself durable; best effort, some file systems refuse.
    int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
#endif
}

}  // namespace

std::string PrefsFile::Format(const PrefsMap& values) {
    std::string out = "{\n";
    size_t i = 0;
    for (auto& [key, value] : values) {
        out += Quote(key);
        out += ": ";
        if (auto* n = std::get_if<int64_t>(&value)) out += std::to_string(*n);
        else if (auto* f = std::get_if<float>(&value)) out += FormatFloat(*f);
        else out += Quote(std::get<std::string>(value));
        out += ++i < values.size() ? ",\n" : "\n";
    }
    out += "}\n";
    return out;
}

PrefsParseResult PrefsFile::Parse(std::string_view text) {
    ObjectReader reader;
    if (Json::sax_parse(text.begin(), text.end(), &reader)) {
        reader.result.wholeFileValid = true;
        return std::move(reader.result);
    }
    PrefsParseResult r;
    Salvage(text, r);
    return r;
}

ReadOutcome PrefsFile::Read(const std::filesystem::path& path, std::string& out, std::string& problem) {
    return ReadRegularFile(path, kMaxFileBytes, out, problem);
}

bool PrefsFile::WriteTemp(const std::filesystem::path& tempPath, std::string_view text, std::string& error) {
    std::FILE* f = std::fopen(tempPath.string().c_str(), "wb");
    if (!f) {
        error = "cannot create " + tempPath.string();
        return false;
    }
    bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    bool synced = SyncAndClose(f);
    if (!written || !synced) {
        error = "cannot write " + tempPath.string() + " (disk full?)";
        std::error_code ec;
        std::filesystem::remove(tempPath, ec);
        return false;
    }
    return true;
}

bool PrefsFile::Commit(const std::filesystem::path& tempPath, const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    std::filesystem::rename(tempPath, path, ec);
    if (ec) {
        error = "cannot rename " + tempPath.string() + " to " + path.string() + ": " + ec.message();
        std::filesystem::remove(tempPath, ec);
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

bool PrefsFile::WriteAtomic(const std::filesystem::path& path, std::string_view text, std::string& error) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    return WriteTemp(temp, text, error) && Commit(temp, path, error);
}

}  // namespace eng
