#pragma once

#include <filesystem>
#include <string_view>

namespace Engine::Storage {

// An advisory lock on a data folder for as long as this lives, so that two processes never play on
// the same files and lose each other's updates. The lock is the operating system's (flock) on a
// small file in the folder: it goes with the process, however that ends, and a file left behind by a
// crash holds nothing.
class FolderLock {
public:
    static constexpr std::string_view FileName = ".lock";

    // Throws FolderInUse when another process holds the folder, StorageError when the lock file
    // cannot be made or locked (a read-only folder, a symlink planted in its place).
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int descriptor = -1;
};

}  // namespace Engine::Storage
