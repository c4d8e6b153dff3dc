#pragma once

#include <cstdint>
#include <filesystem>

namespace Engine::Storage {

// What a file looks like from outside: which file it is, how long, and when it last changed. Every
// save goes through a rename, so a saved file is a new file; a stamp that is still equal means the
// text is the one read before, and what was made of it may be kept.
struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t changedNanoseconds = 0;

    // A file that cannot be looked at reads as missing.
    static FileStamp Of(const std::filesystem::path& path);

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

}  // namespace Engine::Storage
