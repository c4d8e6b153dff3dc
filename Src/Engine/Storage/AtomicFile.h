#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine::Storage {

// Whole-file reads and writes for the player's data. A write either replaces the file completely or
// leaves the old one as it was, even if the game dies half-way or the disk fills up.
class AtomicFile {
public:
    // Throws StorageError; the old file is then untouched and no temporary file is left behind.
    static void Write(const std::filesystem::path& path, std::string_view text);

    // Throws StorageError when the file is missing or cannot be read.
    static std::string Read(const std::filesystem::path& path);

private:
    static std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);
    static int WriteAndSync(const std::filesystem::path& temporaryPath, std::string_view text);
    static void SyncFolderOf(const std::filesystem::path& path);
};

}  // namespace Engine::Storage
