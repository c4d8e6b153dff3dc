#pragma once

#include <cstdint>
#include <tuple>

namespace Engine::Platform::Sdl {

enum class ShapeKind { RoundedRectangle, Ellipse };

// One picture of a filled shape, exactly as it is rendered into a texture: the shape fills a box of
// whole pixels, a rounded rectangle's corner radius is kept in quarter pixels (closer than the eye can
// tell apart), and the tint is baked into the pixels (white when the renderer tints as it copies).
struct ShapeKey {
    struct Tint {
        std::uint8_t r = 255;
        std::uint8_t g = 255;
        std::uint8_t b = 255;
        std::uint8_t a = 255;
    };

    ShapeKind kind = ShapeKind::RoundedRectangle;
    int width = 0;
    int height = 0;
    int radiusQuarters = 0;
    Tint tint;

    float Radius() const { return static_cast<float>(radiusQuarters) * 0.25f; }

    friend bool operator<(const ShapeKey& a, const ShapeKey& b) { return Tied(a) < Tied(b); }
    friend bool operator==(const ShapeKey& a, const ShapeKey& b) { return Tied(a) == Tied(b); }

private:
    using Fields = std::tuple<ShapeKind, int, int, int, std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t>;
    static Fields Tied(const ShapeKey& key) {
        return {key.kind, key.width, key.height, key.radiusQuarters, key.tint.r, key.tint.g, key.tint.b, key.tint.a};
    }
};

}  // namespace Engine::Platform::Sdl
