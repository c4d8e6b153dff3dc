/*
 * Turns plain file names into paths under one root and hands the reading and writing to
 * AtomicFile. Opening a DataFolder makes the folder and then finds out, once, whether files can be
 * made there. PathOf checks the name, and reading, writing, testing for existence and setting
 * aside go through it. Failures surface as StorageError, except that an unwritable folder is only
 * recorded and a failed existence test reads as absent.
 */
#include "Engine/Storage/DataFolder.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <utility>

#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/StorageError.h"

namespace Engine::Storage {

namespace {

// Unset and empty variables count as missing.
const char* Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

}  // namespace

DataFolder::DataFolder(std::filesystem::path rootPath, Durability writes)
    : root(std::move(rootPath)), durability(writes) {
    std::error_code error;
    std::filesystem::create_directories(root, error);
    std::error_code ignored;
    // A root that exists as something else, or cannot be looked at, becomes an error here too.
    if (!error && !std::filesystem::is_directory(root, ignored)) {
        error = std::make_error_code(std::errc::not_a_directory);
    }
    if (error) throw StorageError("Cannot create the data folder '" + root.string() + "': " + error.message());
    // An unwritable folder does not throw: its files may still be readable, so only the reason is
    // kept.
    writeProblem = AtomicFile::ProbeWrite(root);
    if (Writable()) AtomicFile::RemoveStrayTemporaries(root);
}

std::filesystem::path DataFolder::DefaultPath(std::string_view organisation, std::string_view application) {
    // Names are checked before they are joined, because appending an absolute path would replace
    // the base instead of extending it.
    if (!organisation.empty()) CheckPlainName(organisation);
    CheckPlainName(application);
    std::filesystem::path path = UserDataBase();
    if (!organisation.empty()) path /= organisation;
    path /= application;
    // Trailing separator, as SDL_GetPrefPath hands it out.
    return path / "";
}

const std::filesystem::path& DataFolder::Root() const { return root; }

std::filesystem::path DataFolder::PathOf(std::string_view fileName) const {
    CheckPlainName(fileName);
    return root / fileName;
}

bool DataFolder::Exists(std::string_view fileName) const {
    std::error_code error;
    // The overload with an error code makes a file that cannot be looked at read as absent; a bad
    // name still throws from PathOf.
    return std::filesystem::exists(PathOf(fileName), error);
}

std::string DataFolder::ReadAllText(std::string_view fileName) const { return AtomicFile::Read(PathOf(fileName)); }

void DataFolder::WriteAllText(std::string_view fileName, std::string_view text) const {
    AtomicFile::Write(PathOf(fileName), text, durability);
}

std::filesystem::path DataFolder::KeepAside(std::string_view fileName) const {
    const std::filesystem::path path = PathOf(fileName);
    const std::string base = path.string() + ".broken-" + UtcStamp();
    std::filesystem::path aside = base;
    std::error_code error;
    // Two files kept aside in the same second must not overwrite each other.
    for (int copy = 2; std::filesystem::symlink_status(aside, error).type() != std::filesystem::file_type::not_found;
         ++copy) {
        // The first name has no number, the next ones end in -2, -3 and so on. A free one is
        // needed because rename replaces an existing file; symlink_status counts a dangling link
        // as taken too.
        aside = base + "-" + std::to_string(copy);
    }
    error = Rename(path, aside);
    if (error) throw StorageError("Cannot keep '" + path.string() + "' aside as '" + aside.string() + "': " + error.message());
    return aside;
}

std::error_code DataFolder::Rename(const std::filesystem::path& from, const std::filesystem::path& to) const {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    return error;
}

// Sorts as it reads, e.g. 20261224T153000Z.
std::string DataFolder::UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    // The stamp takes 16 characters and a terminating null.
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

void DataFolder::CheckPlainName(std::string_view name) {
    // The length 3 is given so that the null byte is searched for as well: a C path call would
    // stop at it. A name like "a..b" passes.
    const bool plain = !name.empty() && name != "." && name != ".." &&
                       name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
    if (!plain) throw StorageError("Not a plain file name: '" + std::string(name) + "'");
}

// The XDG base-directory rule: an XDG_DATA_HOME that is not absolute is to be ignored.
std::filesystem::path DataFolder::UserDataBase() {
    if (const char* dataHome = Variable("XDG_DATA_HOME"); dataHome != nullptr && dataHome[0] == '/') {
        return dataHome;
    }
    if (const char* home = Variable("HOME"); home != nullptr) return std::filesystem::path(home) / ".local" / "share";
    throw StorageError("Cannot find the user's data folder: neither XDG_DATA_HOME nor HOME is set");
}

}  // namespace Engine::Storage
