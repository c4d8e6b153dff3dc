#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace Session {

// The files the game ships with besides the binary (the level database). An installed game keeps them
// in <prefix>/share/tenshot beside <prefix>/bin; a build folder keeps its own copy in share/tenshot
// next to the binary. Nothing is looked up through a path fixed at build time.
class ShippedData {
public:
    static constexpr std::string_view FolderName = "tenshot";

    // The folders searched, in order, for a program that runs from `executableFolder`.
    static std::vector<std::filesystem::path> Folders(const std::filesystem::path& executableFolder);

    // The first regular file called `fileName` in those folders; empty, with one log line naming every
    // place looked at, when there is none.
    static std::optional<std::filesystem::path> Find(const std::filesystem::path& executableFolder,
                                                     std::string_view fileName);
};

}  // namespace Session
