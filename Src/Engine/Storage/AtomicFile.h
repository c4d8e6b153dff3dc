#pragma once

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
    // Throws StorageError; the old file is then untouched and no temporary file is left behind.
    static void Write(const std::filesystem::path& path, std::string_view text,
                      Durability durability = Durability::Synced);

    // Throws StorageError when the file is missing, cannot be read, or is not a regular file (a pipe,
    // a device, a folder), which is never waited on.
    static std::string Read(const std::filesystem::path& path);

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
    static int WriteAndSync(const std::filesystem::path& temporaryPath, std::string_view text, bool sync);
    static void SyncFolderOf(const std::filesystem::path& path);

    static AfterWrite afterWrite;
};

}  // namespace Engine::Storage
