#include "Engine/Platform/ExecutableFolder.h"

#include <SDL.h>

namespace Engine::Platform {

std::filesystem::path ExecutableFolder() {
    // SDL_GetBasePath needs no SDL_Init, so the headless commands can ask too.
    char* base = SDL_GetBasePath();
    if (base == nullptr) return {};
    std::filesystem::path folder(base);
    SDL_free(base);
    return folder;
}

}  // namespace Engine::Platform
