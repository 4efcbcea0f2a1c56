// asset_build <Assets folder> <output folder>
// Converts sprite sources, sound recipes and music scores and copies the rest of the game's
// content; only what is out of date is redone. Errors are printed as "file:line: message", one a
// line, and make the exit status 1; the summary line goes to standard output.
#include <filesystem>
#include <iostream>
#include <optional>

#include "AssetBuild/AssetBuilder.h"

namespace {
// Outputs older than this converter are redone, since a newer converter may render them
// differently.
std::optional<std::filesystem::file_time_type> ToolTime() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    auto time = std::filesystem::last_write_time(self, ec);
    if (ec) return std::nullopt;
    return time;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: asset_build <Assets folder> <output folder>\n";
        return 2;
    }
    try {
        tools::AssetBuildReport report = tools::AssetBuilder::Run(argv[1], argv[2], ToolTime());
        for (const std::string& error : report.errors) std::cerr << error << "\n";
        std::cout << report.Summary() << "\n";
        return report.Ok() ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "asset_build: " << error.what() << "\n";
        return 1;
    }
}
