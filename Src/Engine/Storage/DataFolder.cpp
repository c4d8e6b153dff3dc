#include "Engine/Storage/DataFolder.h"

#include <cstdlib>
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
    if (!error && !std::filesystem::is_directory(root, ignored)) {
        error = std::make_error_code(std::errc::not_a_directory);
    }
    if (error) throw StorageError("Cannot create the data folder '" + root.string() + "': " + error.message());
    AtomicFile::RemoveStrayTemporaries(root);
}

std::filesystem::path DataFolder::DefaultPath(std::string_view organisation, std::string_view application) {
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
    return std::filesystem::exists(PathOf(fileName), error);
}

std::string DataFolder::ReadAllText(std::string_view fileName) const { return AtomicFile::Read(PathOf(fileName)); }

void DataFolder::WriteAllText(std::string_view fileName, std::string_view text) const {
    AtomicFile::Write(PathOf(fileName), text, durability);
}

void DataFolder::CheckPlainName(std::string_view name) {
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
