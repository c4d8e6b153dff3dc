#include "Engine/Platform/Sdl/ShapeCache.h"

#include <vector>

#include "Engine/Platform/Sdl/ShapeRaster.h"

namespace Engine::Platform::Sdl {

namespace {

// Shapes unused for this many frames are let go; the sweep runs four times a second. A fade makes a
// texture per frame for each colour it passes through, so they must not be kept long.
constexpr std::uint64_t KeepFrames = 15;
constexpr std::uint64_t SweepEvery = 15;

// A plain block of an opaque colour: every pixel of it is solid.
bool IsSolid(const ShapeKey& key) {
    return key.kind == ShapeKind::RoundedRectangle && key.radiusQuarters == 0 && key.tint.a == 255;
}

}  // namespace

std::size_t ShapeCache::KeyHash::operator()(const ShapeKey& key) const {
    const std::uint64_t tint = (std::uint64_t{key.tint.r} << 24) | (std::uint64_t{key.tint.g} << 16) |
                               (std::uint64_t{key.tint.b} << 8) | key.tint.a;
    std::uint64_t hash = static_cast<std::uint64_t>(key.kind);
    for (const std::uint64_t part : {static_cast<std::uint64_t>(key.width), static_cast<std::uint64_t>(key.height),
                                     static_cast<std::uint64_t>(key.radiusQuarters), tint}) {
        hash = (hash ^ part) * 0x100000001b3ULL;
    }
    return static_cast<std::size_t>(hash ^ (hash >> 29));
}

ShapeCache::ShapeCache(SDL_Renderer* target, std::uint32_t format) : renderer(target), targetFormat(format) {}

ShapeCache::~ShapeCache() {
    for (auto& [key, entry] : textures) {
        if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
    }
}

ShapeCache::Entry& ShapeCache::Get(const ShapeKey& key) {
    auto found = textures.find(key);
    if (found == textures.end()) {
        Entry entry;
        entry.texture = Make(key);
        // A new texture copies untinted and opaque until told otherwise.
        if (entry.texture != nullptr) SDL_GetTextureBlendMode(entry.texture, &entry.blend);
        found = textures.emplace(key, entry).first;
    }
    found->second.lastUsed = frame;
    return found->second;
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
    std::vector<std::uint32_t> pixels = ShapeRaster::ArgbPixels(key);
    const int pitch = key.width * static_cast<int>(sizeof(std::uint32_t));
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    if (IsSolid(key) && targetFormat != SDL_PIXELFORMAT_ARGB8888 && SDL_BYTESPERPIXEL(targetFormat) == 4 &&
        SDL_ConvertPixels(key.width, key.height, SDL_PIXELFORMAT_ARGB8888, pixels.data(), pitch, targetFormat,
                          pixels.data(), pitch) == 0) {
        format = targetFormat;
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, key.width, key.height);
    if (texture == nullptr) return nullptr;
    if (SDL_UpdateTexture(texture, nullptr, pixels.data(), pitch) < 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

}  // namespace Engine::Platform::Sdl
