#pragma once
// Checks for paths that come from outside the game (the command line, the preferences folder):
// what is read must be a regular file of bounded size, what is written must have a writable
// folder to go into. Every reason given back is short and names the path, so that it fits in
// one line of an error or a warning.
#include <cstdint>
#include <filesystem>
#include <string>

namespace eng {

enum class ReadOutcome { Read, Missing, Refused };

/// Reads a whole regular file of at most `maxBytes` into `out`. Missing: nothing is at `path`
/// (a dangling link included). Refused, with `problem` saying why: a folder, pipe, device or
/// socket, a larger file, or a failure to open or read. A pipe or device is never read from:
/// one would block the game, another (/dev/zero) never ends.
ReadOutcome ReadRegularFile(const std::filesystem::path& path, uint64_t maxBytes, std::string& out,
                            std::string& problem);

/// "" when ReadRegularFile would read `path`; otherwise why not.
std::string CheckInputFile(const std::filesystem::path& path, uint64_t maxBytes);
/// "" when a file can be created or replaced at `path`: nothing but a regular file is there,
/// and its folder exists and is writable.
std::string CheckOutputFile(const std::filesystem::path& path);
/// "" when `path` is a writable folder, or can be made one in a writable existing parent.
std::string CheckOutputFolder(const std::filesystem::path& path);

/// A byte count as messages show it: "900 bytes", "1 MB", "64 MB".
std::string DescribeSize(uint64_t bytes);

}  // namespace eng
