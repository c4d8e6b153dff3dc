#include "Engine/Platform/Sdl/ShapeCache.h"

#include <vector>

#include "Engine/Platform/Sdl/ShapeRaster.h"

namespace Engine::Platform::Sdl {

namespace {

// Shapes unused for this many frames are let go; the sweep runs four times a second. A fade makes a
// texture per frame for each colour it passes through, so they must not be kept long.
constexpr std::uint64_t KeepFrames = 15;
constexpr std::uint64_t SweepEvery = 15;

}  // namespace

ShapeCache::ShapeCache(SDL_Renderer* target) : renderer(target) {}

ShapeCache::~ShapeCache() {
    for (auto& [key, entry] : textures) {
        if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
    }
}

SDL_Texture* ShapeCache::Get(const ShapeKey& key) {
    auto found = textures.find(key);
    if (found == textures.end()) found = textures.emplace(key, Entry{Make(key), frame}).first;
    found->second.lastUsed = frame;
    return found->second.texture;
}

void ShapeCache::EndFrame() {
    ++frame;
    if (frame % SweepEvery != 0) return;
    std::erase_if(textures, [&](const auto& item) {
        if (frame - item.second.lastUsed <= KeepFrames) return false;
        if (item.second.texture != nullptr) SDL_DestroyTexture(item.second.texture);
        return true;
    });
}

SDL_Texture* ShapeCache::Make(const ShapeKey& key) const {
    if (key.width <= 0 || key.height <= 0) {
        SDL_SetError("a shape of %d x %d pixels cannot be drawn", key.width, key.height);
        return nullptr;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, key.width, key.height);
    if (texture == nullptr) return nullptr;
    const std::vector<std::uint32_t> pixels = ShapeRaster::ArgbPixels(key);
    if (SDL_UpdateTexture(texture, nullptr, pixels.data(), key.width * static_cast<int>(sizeof(std::uint32_t))) < 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

}  // namespace Engine::Platform::Sdl
