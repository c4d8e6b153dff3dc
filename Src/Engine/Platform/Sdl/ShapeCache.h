#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <map>

#include "Engine/Platform/Sdl/ShapeKey.h"

namespace Engine::Platform::Sdl {

// Shapes rendered once into textures and kept while they are drawn, so a steady frame only copies
// pixels. Shapes that stop being drawn (an animation's passing sizes and colours) are let go after a
// while, as the text cache does.
class ShapeCache {
public:
    explicit ShapeCache(SDL_Renderer* renderer);
    ~ShapeCache();
    ShapeCache(const ShapeCache&) = delete;
    ShapeCache& operator=(const ShapeCache&) = delete;

    // The texture of the shape; nullptr when SDL could not make it (SDL_GetError says why). A shape
    // that failed is not tried again while it keeps being asked for. How it is blended is left to the
    // caller.
    SDL_Texture* Get(const ShapeKey& key);
    void EndFrame();
    std::size_t Count() const { return textures.size(); }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };

    SDL_Texture* Make(const ShapeKey& key) const;

    SDL_Renderer* renderer;
    std::map<ShapeKey, Entry> textures;
    std::uint64_t frame = 0;
};

}  // namespace Engine::Platform::Sdl
