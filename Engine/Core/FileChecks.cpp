#include "Engine/Core/FileChecks.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace eng {
namespace fs = std::filesystem;
namespace {

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

const char* KindName(fs::file_type type) {
    switch (type) {
        case fs::file_type::regular: return "a file";
        case fs::file_type::directory: return "a folder";
        case fs::file_type::fifo: return "a pipe";
        case fs::file_type::character:
        case fs::file_type::block: return "a device";
        case fs::file_type::socket: return "a socket";
        default: return "not a regular file";
    }
}

// An open file being read; closes itself.
class InputFile {
public:
    ~InputFile() { Close(); }
    /// Opens `path` when it is a regular file of at most maxBytes. Otherwise false, with
    /// `missing` when nothing is there and `problem` saying why when something is.
    bool Open(const fs::path& path, uint64_t maxBytes, bool& missing, std::string& problem);
    /// Appends up to maxBytes + 1 bytes (so that growth since Open is noticed). False on a read error.
    bool ReadAll(uint64_t maxBytes, std::string& out);
    void Close();

private:
#if defined(_WIN32)
    std::FILE* m_file = nullptr;
#else
    int m_fd = -1;
#endif
};

bool InputFile::Open(const fs::path& path, uint64_t maxBytes, bool& missing, std::string& problem) {
    missing = false;
    // Looked at before opening: opening a pipe or some devices has effects of its own.
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) {
        missing = true;
        problem = Quoted(path) + " does not exist";
        return false;
    }
    if (ec) {
        problem = Quoted(path) + " cannot be opened: " + ec.message();
        return false;
    }
    if (status.type() != fs::file_type::regular) {
        problem = Quoted(path) + " is " + KindName(status.type()) + ", not a file";
        return false;
    }
    const uintmax_t size = fs::file_size(path, ec);
    if (!ec && size > maxBytes) {
        problem = Quoted(path) + " is larger than " + DescribeSize(maxBytes) + " (" + std::to_string(size) + " bytes)";
        return false;
    }
#if defined(_WIN32)
    m_file = std::fopen(path.string().c_str(), "rb");
    if (!m_file) {
        problem = Quoted(path) + " cannot be opened: " + std::strerror(errno);
        return false;
    }
#else
    // Non-blocking, so that a pipe put there since the look above cannot hang the game.
    m_fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0) {
        missing = errno == ENOENT;
        problem =
            Quoted(path) + (missing ? " does not exist" : std::string(" cannot be opened: ") + std::strerror(errno));
        return false;
    }
    struct stat st {};
    if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        problem = Quoted(path) + " is not a regular file";
        Close();
        return false;
    }
#endif
    return true;
}

bool InputFile::ReadAll(uint64_t maxBytes, std::string& out) {
    char buf[16384];
    while (out.size() <= maxBytes) {
#if defined(_WIN32)
        const size_t n = std::fread(buf, 1, sizeof buf, m_file);
        if (n == 0) return !std::ferror(m_file);
#else
        const ssize_t n = ::read(m_fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
#endif
        out.append(buf, static_cast<size_t>(n));
    }
    return true;
}

void InputFile::Close() {
#if defined(_WIN32)
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
#else
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
#endif
}

// Why nothing can be created in `folder`, or "" when something can.
std::string CannotCreateIn(const fs::path& folder) {
    std::error_code ec;
    fs::file_status status = fs::status(folder, ec);
    if (status.type() == fs::file_type::not_found) {
        // Name the first part of the path that is in the way: a missing folder, or a file.
        fs::path existing = folder;
        while (existing.has_relative_path() && fs::status(existing, ec).type() == fs::file_type::not_found)
            existing = existing.parent_path();
        const fs::file_type type = fs::status(existing.empty() ? "." : existing, ec).type();
        if (!existing.empty() && type != fs::file_type::directory && type != fs::file_type::not_found)
            return Quoted(existing) + " is " + KindName(type) + ", not a folder";
        return "folder " + Quoted(folder) + " does not exist";
    }
    if (ec) return "folder " + Quoted(folder) + " cannot be used: " + ec.message();
    if (status.type() != fs::file_type::directory)
        return Quoted(folder) + " is " + KindName(status.type()) + ", not a folder";
#if !defined(_WIN32)
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return "folder " + Quoted(folder) + " is not writable (" + std::strerror(errno) + ")";
#endif
    return "";
}

fs::path ParentFolder(const fs::path& path) {
    const fs::path parent = path.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

}  // namespace

std::string DescribeSize(uint64_t bytes) {
    constexpr uint64_t kMB = 1024 * 1024;
    if (bytes >= kMB) return std::to_string(bytes / kMB) + " MB";
    return std::to_string(bytes) + " bytes";
}

ReadOutcome ReadRegularFile(const fs::path& path, uint64_t maxBytes, std::string& out, std::string& problem) {
    out.clear();
    InputFile file;
    bool missing = false;
    if (!file.Open(path, maxBytes, missing, problem)) return missing ? ReadOutcome::Missing : ReadOutcome::Refused;
    if (!file.ReadAll(maxBytes, out)) {
        problem = Quoted(path) + " cannot be read: " + std::strerror(errno);
        out.clear();
        return ReadOutcome::Refused;
    }
    if (out.size() > maxBytes) {  // it grew after the size was looked at
        problem = Quoted(path) + " is larger than " + DescribeSize(maxBytes);
        out.clear();
        return ReadOutcome::Refused;
    }
    return ReadOutcome::Read;
}

std::string CheckInputFile(const fs::path& path, uint64_t maxBytes) {
    InputFile file;
    bool missing = false;
    std::string problem;
    return file.Open(path, maxBytes, missing, problem) ? "" : problem;
}

std::string CheckOutputFile(const fs::path& path) {
    if (path.empty()) return "an empty path is not a file";
    if (!path.has_filename()) return Quoted(path) + " names a folder, not a file";
    std::error_code ec;
    const fs::file_type type = fs::status(path, ec).type();
    // Only a regular file may be replaced: writing "over" a device or pipe goes elsewhere,
    // and a temporary file renamed over one would remove it.
    if (type != fs::file_type::not_found && type != fs::file_type::regular) {
        if (ec) return Quoted(path) + " cannot be used: " + ec.message();
        return Quoted(path) + " is " + KindName(type) + ", not a file";
    }
    return CannotCreateIn(ParentFolder(path));
}

std::string CheckOutputFolder(const fs::path& path) {
    if (path.empty()) return "an empty path is not a folder";
    std::error_code ec;
    const fs::file_type type = fs::status(path, ec).type();
    if (type == fs::file_type::not_found) {
        const fs::path trimmed = path.has_filename() ? path : path.parent_path();  // "a/b/" -> "a/b"
        if (std::string why = CannotCreateIn(ParentFolder(trimmed)); !why.empty())
            return Quoted(path) + " cannot be made: " + why;
        return "";
    }
    return CannotCreateIn(path);
}

}  // namespace eng
