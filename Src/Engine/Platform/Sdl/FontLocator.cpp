/*
 * Looks for the two DejaVu files in a fixed list of folders plus two below HOME. Find first tests
 * every folder directly and only then walks the trees below them, so a direct hit in a later
 * folder avoids the slow search.
 */
#include "Engine/Platform/Sdl/FontLocator.h"

#include <cstdlib>
#include <system_error>

namespace Engine::Platform::Sdl {

namespace fs = std::filesystem;

std::vector<fs::path> FontLocator::SystemFontFolders() {
    std::vector<fs::path> folders = {
        "/usr/share/fonts/truetype/dejavu",  // Debian and Ubuntu
        "/usr/share/fonts/dejavu",           // Fedora
        "/usr/share/fonts/TTF",              // Arch
        "/usr/share/fonts",
        "/usr/local/share/fonts",
    };
    // An unset or empty HOME adds nothing; joined to an empty one, the paths would be relative to
    // the working directory.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        folders.push_back(fs::path(home) / ".local/share/fonts");
        folders.push_back(fs::path(home) / ".fonts");
    }
    return folders;
}

FontFiles FontLocator::FindDejaVu() {
    const std::vector<fs::path> folders = SystemFontFolders();
    return {Find(RegularFile, folders), Find(BoldFile, folders)};
}

fs::path FontLocator::Find(const std::string& fileName, const std::vector<fs::path>& folders) {
    std::error_code error;
    for (const fs::path& folder : folders) {
        const fs::path candidate = folder / fileName;
        // The error code is not looked at: a candidate that cannot be examined counts as absent.
        if (fs::is_regular_file(candidate, error)) return candidate;
    }
    for (const fs::path& folder : folders) {
        fs::path found = SearchBelow(fileName, folder);
        if (!found.empty()) return found;
    }
    return {};
}

fs::path FontLocator::SearchBelow(const std::string& fileName, const fs::path& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) return {};
    // Unreadable folders are passed over rather than ending the search.
    fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error);
    // Taking the error code makes a failed step end the loop instead of throwing. A
    // default-constructed iterator marks the end.
    for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        if (entry->path().filename() == fileName && entry->is_regular_file(error)) return entry->path();
    }
    return {};
}

}  // namespace Engine::Platform::Sdl
