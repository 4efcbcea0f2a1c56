#include "AssetBuild/FileIO.h"

#include <fstream>
#include <sstream>

#include "AssetBuild/AssetError.h"

namespace tools {

namespace fs = std::filesystem;

std::string FileIO::ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AssetError(path.string(), 0, "cannot open the file for reading");
    std::ostringstream text;
    text << in.rdbuf();
    // Only `in` is tested: an empty file sets failbit on `text`, yet reads as an empty string.
    if (in.bad()) throw AssetError(path.string(), 0, "read error");
    return text.str();
}

void FileIO::WriteAtomically(const fs::path& path, const void* data, size_t size) {
    std::error_code error;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
    fs::path temporary = path;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) throw AssetError(path.string(), 0, "cannot open the file for writing");
        out.write(static_cast<const char*>(data), std::streamsize(size));
        // Pushes out buffered bytes so that a late write failure shows in the test below.
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temporary, error);
            throw AssetError(path.string(), 0, "write error");
        }
    }
    // The scope above has closed the stream, so the rename moves a finished file.
    fs::rename(temporary, path, error);
    if (error) {
        fs::remove(temporary, error);
        throw AssetError(path.string(), 0, "cannot replace the file");
    }
}

}  // namespace tools
