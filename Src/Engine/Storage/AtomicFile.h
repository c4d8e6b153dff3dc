#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Storage {

// Synced writes reach the disk before they count as done, so a power cut keeps either the old file or
// the new one. A scratch folder that is thrown away afterwards need not wait for the disk.
enum class Durability { Synced, Unsynced };

// Whole-file reads and writes for the player's data. A write either replaces the file completely or
// leaves the old one as it was, even if the game dies half-way or the disk fills up.
class AtomicFile {
public:
    // Far more than any file of the game holds; callers that know better give their own bound.
    static constexpr std::size_t DefaultMaxBytes = 16 * 1024 * 1024;

    // Throws StorageError; the old file is then untouched and no temporary file is left behind. The
    // temporary beside the target is created afresh under a name nobody can guess, so nothing planted
    // there (a symlink to a file elsewhere) is ever written through. Only a regular file (or a symlink,
    // which is replaced, not followed) is replaced: a device or a pipe in the target's place is refused.
    static void Write(const std::filesystem::path& path, std::string_view text,
                      Durability durability = Durability::Synced);

    // BoundedFile::Read: a regular file of at most `maxBytes`, or StorageError.
    static std::string Read(const std::filesystem::path& path, std::size_t maxBytes = DefaultMaxBytes);

    // Opens `path` for appending, creating it when missing: a symlink in its place is refused, not
    // followed, and so is anything but a regular file. Returns the descriptor, or -1 with `problem` set.
    static int OpenForAppend(const std::filesystem::path& path, std::string& problem);

    // Empty when a file can be made in `folder` (an empty temporary is made and removed again);
    // otherwise the reason it cannot, e.g. "Read-only file system".
    static std::string ProbeWrite(const std::filesystem::path& folder);

    // Removes the temporary files that writes of processes no longer running left in `folder` when they
    // were killed half-way; those of running writers stay. Returns how many were removed.
    static int RemoveStrayTemporaries(const std::filesystem::path& folder);

    // Called after every successful write, for platforms whose files need one more step to last (the
    // browser copies them to IndexedDB). nullptr: nothing more.
    using AfterWrite = void (*)(const std::filesystem::path& path);
    static void SetAfterWrite(AfterWrite hook);

private:
    static constexpr std::string_view TemporaryMark = ".tmp-";

    // The process id in the name of one of our temporary files, or nothing for any other name.
    static std::optional<int> WriterOfTemporary(const std::string& fileName);
    static std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);
    static int CreateTemporary(const std::filesystem::path& path, std::filesystem::path& temporaryPath);
    static void CheckReplaceable(const std::filesystem::path& path);
    static int WriteAndSync(int descriptor, std::string_view text, bool sync);
    static void SyncFolderOf(const std::filesystem::path& path);

    static AfterWrite afterWrite;
};

}  // namespace Engine::Storage
