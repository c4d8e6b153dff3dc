#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Platform/Sdl/SdlTypes.h"

namespace Engine::Platform::Sdl {

// PNG files through libpng, which the font library loads anyway. Pictures are written the way the game
// writes its data: the whole picture is encoded first, then written to a fresh temporary file beside
// the target and renamed into place only once every byte is on disk, so a full disk or a file-size
// limit leaves the old file (or none), never half a picture.
class PngFile {
public:
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;  // red, green, blue, alpha bytes, row by row from the top
    };

    // False with `problem` naming the file and saying why, when the picture could not be written. A
    // surface without alpha is written without it.
    static bool Write(SDL_Surface* surface, const std::filesystem::path& path, std::string& problem);
    // False with `problem` when the file is no PNG that can be read, or either side is longer than
    // `largestSide`; that is known from the header, before anything is decoded.
    static bool Read(const std::filesystem::path& path, int largestSide, Picture& picture, std::string& problem);
};

}  // namespace Engine::Platform::Sdl
