/*
 * Finds a shipped file by trying the share folders around the program's own folder in order, and
 * logs the places tried when none has it.
 */
#include "Session/ShippedData.h"

#include <string>
#include <system_error>

#include "Engine/Core/Log.h"

namespace Session {

std::vector<std::filesystem::path> ShippedData::Folders(const std::filesystem::path& executableFolder) {
    if (executableFolder.empty()) return {};
    // "bin/" ends with a separator, so its parent path is "bin" itself: step up from there.
    const std::filesystem::path bin = executableFolder.has_filename() ? executableFolder : executableFolder.parent_path();
    // For "/usr/bin/" this gives "/usr/share/tenshot", then "/usr/bin/share/tenshot". The
    // installed layout comes first, so it wins when both hold the file.
    return {(bin.parent_path() / "share" / FolderName).lexically_normal(),
            (bin / "share" / FolderName).lexically_normal()};
}

std::optional<std::filesystem::path> ShippedData::Find(const std::filesystem::path& executableFolder,
                                                       std::string_view fileName) {
    std::string looked;
    for (const auto& folder : Folders(executableFolder)) {
        const auto candidate = folder / fileName;
        // With an error code, a folder that can't be read counts as a miss instead of throwing.
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
        looked += (looked.empty() ? "" : ", ") + candidate.string();
    }
    // Still empty only when Folders returned no folder to try.
    if (looked.empty()) looked = "nowhere: the program's own folder is unknown";
    Engine::Log::Error("The shipped file " + std::string(fileName) + " was not found; looked in " + looked);
    return std::nullopt;
}

}  // namespace Session
