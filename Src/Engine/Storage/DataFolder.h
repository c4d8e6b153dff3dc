#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "Engine/Storage/AtomicFile.h"

namespace Engine::Storage {

// The folder that holds the player's own files (preferences, log). Files are reached by plain names
// only, so no caller can read or write anything outside it.
class DataFolder {
public:
    // Creates the folder and its parents when missing; throws StorageError when it cannot. Temporary
    // files of writes that were killed half-way are removed.
    // A scratch folder that is removed afterwards may be Unsynced: its writes are still atomic, but do
    // not wait for the disk.
    explicit DataFolder(std::filesystem::path root, Durability durability = Durability::Synced);
    virtual ~DataFolder() = default;
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    // The per-user folder: $XDG_DATA_HOME/<organisation>/<application>/, or
    // $HOME/.local/share/<organisation>/<application>/ when XDG_DATA_HOME is unset, empty or relative.
    // An empty organisation is left out. Throws StorageError when neither variable helps or a name is
    // not a plain name.
    static std::filesystem::path DefaultPath(std::string_view organisation, std::string_view application);

    const std::filesystem::path& Root() const;

    // Whether files can be made in the folder, found out once when it is opened by making (and
    // removing) an empty temporary there; otherwise why not, e.g. a folder on a read-only disk.
    bool Writable() const { return writeProblem.empty(); }
    const std::string& WriteProblem() const { return writeProblem; }

    // The functions below throw StorageError for a name that is empty, ".", "..", or has a slash or
    // backslash in it.
    std::filesystem::path PathOf(std::string_view fileName) const;
    bool Exists(std::string_view fileName) const;
    std::string ReadAllText(std::string_view fileName) const;
    void WriteAllText(std::string_view fileName, std::string_view text) const;
    // Renames a file the game cannot use to "<name>.broken-<UTC time>" beside it, so that nothing
    // written later replaces what it held; returns the new path. Throws StorageError when it cannot:
    // the file is then as it was, and the caller must not write over it.
    std::filesystem::path KeepAside(std::string_view fileName) const;

protected:
    // The one rename of KeepAside, apart so that a failing one can be tried out.
    virtual std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) const;

private:
    static void CheckPlainName(std::string_view name);
    static std::string UtcStamp();
    static std::filesystem::path UserDataBase();

    std::filesystem::path root;
    Durability durability;
    std::string writeProblem;
};

}  // namespace Engine::Storage
