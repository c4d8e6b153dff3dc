#pragma once

#include <filesystem>
#include <string>

struct SDL_Surface;

namespace Engine::Platform::Sdl {

// Writes pictures as PNG files the way the game writes its data: the whole picture is encoded first,
// then written to a fresh temporary file beside the target and renamed into place only once every
// byte is on disk, so a full disk or a file-size limit leaves the old file (or none), never half a
// picture.
class PngFile {
public:
    // False with `problem` naming the file and saying why, when the picture could not be written.
    static bool Write(SDL_Surface* surface, const std::filesystem::path& path, std::string& problem);
};

}  // namespace Engine::Platform::Sdl
