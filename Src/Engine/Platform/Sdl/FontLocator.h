#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Engine::Platform::Sdl {

// The font files text is drawn with; an empty path means that weight was not found.
struct FontFiles {
    std::filesystem::path regular;
    std::filesystem::path bold;
};

// Finds the game's font on the player's machine. Debian puts DejaVu in one known place; other systems
// keep it elsewhere below their font folders, so those are searched when it is not there.
class FontLocator {
public:
    static constexpr const char* RegularFile = "DejaVuSans.ttf";
    static constexpr const char* BoldFile = "DejaVuSans-Bold.ttf";

    static FontFiles FindDejaVu();
    // The first file called `fileName` directly in, then anywhere below, the folders, in their order.
    static std::filesystem::path Find(const std::string& fileName, const std::vector<std::filesystem::path>& folders);
    static std::vector<std::filesystem::path> SystemFontFolders();

private:
    static std::filesystem::path SearchBelow(const std::string& fileName, const std::filesystem::path& folder);
};

}  // namespace Engine::Platform::Sdl
