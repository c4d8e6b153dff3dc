#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "Engine/Platform/Sdl/ShapeKey.h"

namespace Engine::Platform::Sdl {

// Shapes rendered once into textures and kept while they are drawn, so a steady frame only copies
// pixels. Shapes that stop being drawn (an animation's passing sizes and colours) are let go after a
// while, as the text cache does. A shape with no see-through pixel is kept in the format of the
// picture it is copied onto, so copying it is a plain copy of memory; the others keep their alpha.
class ShapeCache {
public:
    // A texture and the copy settings it was last given, so a setting is only passed to SDL when it
    // changes.
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
        ShapeKey::Tint tint;
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    };

    ShapeCache(SDL_Renderer* renderer, std::uint32_t targetFormat);
    ~ShapeCache();
    ShapeCache(const ShapeCache&) = delete;
    ShapeCache& operator=(const ShapeCache&) = delete;

    // The shape's texture; its texture is nullptr when SDL could not make it (SDL_GetError says why). A
    // shape that failed is not tried again while it keeps being asked for.
    Entry& Get(const ShapeKey& key);
    void EndFrame();
    std::size_t Count() const { return textures.size(); }

private:
    struct KeyHash {
        std::size_t operator()(const ShapeKey& key) const;
    };

    SDL_Texture* Make(const ShapeKey& key) const;

    SDL_Renderer* renderer;
    std::uint32_t targetFormat;
    std::unordered_map<ShapeKey, Entry, KeyHash> textures;
    std::uint64_t frame = 0;
};

}  // namespace Engine::Platform::Sdl
