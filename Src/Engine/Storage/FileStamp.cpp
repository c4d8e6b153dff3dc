/*
 * Condenses one stat call into a stamp that can be compared as a whole.
 */
#include "Engine/Storage/FileStamp.h"

#include <sys/stat.h>

namespace Engine::Storage {

namespace {

std::int64_t Nanoseconds(const timespec& time) {
    // Widened before multiplying, so the product is 64-bit: 2 s and 5 ns give 2000000005.
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + static_cast<std::int64_t>(time.tv_nsec);
}

}  // namespace

FileStamp FileStamp::Of(const std::filesystem::path& path) {
    struct stat status {};
    // Two failed looks give equal stamps, both with exists false.
    if (stat(path.c_str(), &status) != 0) return {};
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = static_cast<std::uint64_t>(status.st_dev);
    stamp.inode = static_cast<std::uint64_t>(status.st_ino);
    stamp.size = static_cast<std::uint64_t>(status.st_size);
    stamp.modifiedNanoseconds = Nanoseconds(status.st_mtim);
    stamp.changedNanoseconds = Nanoseconds(status.st_ctim);
    return stamp;
}

}  // namespace Engine::Storage
