#pragma once

#include <SDL.h>

#include <tuple>

namespace Engine::Platform::Sdl {

enum class ShapeKind { RoundedRectangle, Ellipse };

// One picture of a filled shape, exactly as it is rendered into a texture: the shape fills a box of
// whole pixels, a rounded rectangle's corner radius is kept in quarter pixels (closer than the eye can
// tell apart), and the tint is baked into the pixels (white when the renderer tints as it draws).
struct ShapeKey {
    ShapeKind kind = ShapeKind::RoundedRectangle;
    int width = 0;
    int height = 0;
    int radiusQuarters = 0;
    SDL_Color tint = {255, 255, 255, 255};

    float Radius() const { return static_cast<float>(radiusQuarters) * 0.25f; }

    friend bool operator<(const ShapeKey& a, const ShapeKey& b) { return Tied(a) < Tied(b); }
    friend bool operator==(const ShapeKey& a, const ShapeKey& b) { return Tied(a) == Tied(b); }

private:
    static std::tuple<ShapeKind, int, int, int, Uint8, Uint8, Uint8, Uint8> Tied(const ShapeKey& key) {
        return {key.kind, key.width, key.height, key.radiusQuarters, key.tint.r, key.tint.g, key.tint.b, key.tint.a};
    }
};

}  // namespace Engine::Platform::Sdl
