#pragma once
// Whole-file reads and writes for the converters. Writes go to a temporary file that is then
// renamed over the target, so a failed or interrupted build never leaves half an asset.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

class FileIO {
public:
    /// Throws AssetError (no line) when the file cannot be read.
    static std::string ReadText(const std::filesystem::path& path);
    /// Creates the parent folders; throws AssetError when the file cannot be written.
    static void WriteAtomically(const std::filesystem::path& path, const void* data, size_t size);
    static void WriteAtomically(const std::filesystem::path& path, const std::string& text) {
        WriteAtomically(path, text.data(), text.size());
    }
    static void WriteAtomically(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
        WriteAtomically(path, bytes.data(), bytes.size());
    }
};

}  // namespace tools
