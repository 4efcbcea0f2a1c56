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

/// A JSON value as a stored value, or nothing for types the store does not keep.
std::optional<PrefsValue> ToValue(const Json& j) {
    if (j.is_number_unsigned()) {
        auto u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return PrefsValue(static_cast<int64_t>(u));
    }
    if (j.is_number_integer()) return PrefsValue(j.get<int64_t>());
    if (j.is_number_float()) {
        float f = static_cast<float>(j.get<double>());
        if (!std::isfinite(f)) return std::nullopt;
        return PrefsValue(f);
    }
    if (j.is_string()) return PrefsValue(j.get<std::string>());
    return std::nullopt;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

/// The key a damaged line was meant to hold, for the warning; the line number otherwise.
std::string DescribeLine(std::string_view line, int lineNumber) {
    if (line.size() > 1 && line.front() == '"') {
        size_t close = line.find('"', 1);
        if (close != std::string_view::npos && close > 1 && close <= 40)
            return "\"" + std::string(line.substr(1, close - 1)) + "\"";
    }
    return "line " + std::to_string(lineNumber);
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

void Salvage(std::string_view text, PrefsParseResult& r) {
    // A line is only trusted when it provably ended: its line break, a comma after its value or
    // the closing brace was written after it. A file cut inside "12345" would otherwise read
    // back a wrong "123".
    const size_t closingBrace = text.rfind('}');
    int lineNumber = 0;
    size_t offset = 0;
    while (offset < text.size()) {
        size_t nl = text.find('\n', offset);
        size_t end = nl == std::string_view::npos ? text.size() : nl;
        std::string_view line = Trim(text.substr(offset, end - offset));
        const bool closedLater = closingBrace != std::string_view::npos && closingBrace >= offset;
        offset = end + 1;
        ++lineNumber;
        bool complete = closedLater || nl != std::string_view::npos;
        if (!line.empty() && line.back() == ',') {
            line = Trim(line.substr(0, line.size() - 1));
            complete = true;
        }
        if (!line.empty() && line.front() == '{') line = Trim(line.substr(1));
        if (!line.empty() && line.back() == '}') line = Trim(line.substr(0, line.size() - 1));
        if (line.empty()) continue;
        if (!complete) {
            NoteDropped(r, DescribeLine(line, lineNumber));
            continue;
        }
        std::string wrapped = "{" + std::string(line) + "}";
        Json j = Json::parse(wrapped, nullptr, false);
        if (j.is_discarded() || !j.is_object() || j.empty()) {
            NoteDropped(r, DescribeLine(line, lineNumber));
            continue;
        }
        for (auto& [key, value] : j.items()) {
            if (auto v = ToValue(value)) r.values[key] = std::move(*v);
            else NoteDropped(r, "\"" + key + "\"");
        }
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
    PrefsParseResult r;
    Json j = Json::parse(text, nullptr, false);
    if (!j.is_discarded() && j.is_object()) {
        r.wholeFileValid = true;
        for (auto& [key, value] : j.items()) {
            if (auto v = ToValue(value)) r.values[key] = std::move(*v);
            else NoteDropped(r, "\"" + key + "\"");
        }
        return r;
    }
    Salvage(text, r);
    return r;
}

bool PrefsFile::Read(const std::filesystem::path& path, std::string& out) {
    std::FILE* f = std::fopen(path.string().c_str(), "rb");
    if (!f) return false;
    out.clear();
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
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
