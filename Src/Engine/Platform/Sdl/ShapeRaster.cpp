#include "Engine/Platform/Sdl/ShapeRaster.h"

#include <algorithm>
#include <cmath>

namespace Engine::Platform::Sdl {

namespace {

// std::hypot guards against overflow that box sizes in pixels never reach, and is much slower.
float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// Distance from a point (relative to the box centre) to a rounded rectangle's outline; negative inside.
float RoundedRectangleDistance(float x, float y, float halfWidth, float halfHeight, float radius) {
    const float round = std::clamp(radius, 0.0f, std::min(halfWidth, halfHeight));
    const float outX = std::fabs(x) - (halfWidth - round);
    const float outY = std::fabs(y) - (halfHeight - round);
    const float corner = Length(std::max(outX, 0.0f), std::max(outY, 0.0f));
    return corner + std::min(std::max(outX, outY), 0.0f) - round;
}

// An ellipse has no simple exact distance; scaling the overshoot by the slope of the ellipse's
// equation is within a fraction of a pixel near the outline, which is all the edge needs.
float EllipseDistance(float x, float y, float radiusX, float radiusY) {
    const float scaledX = x / radiusX;
    const float scaledY = y / radiusY;
    const float level = Length(scaledX, scaledY);
    const float slope = Length(scaledX / radiusX, scaledY / radiusY);
    if (slope <= 0.0f) return -std::min(radiusX, radiusY);
    return level * (level - 1.0f) / slope;
}

}  // namespace

float ShapeRaster::Coverage(const ShapeKey& key, int column, int row) {
    if (key.width <= 0 || key.height <= 0) return 0.0f;
    const float halfWidth = static_cast<float>(key.width) * 0.5f;
    const float halfHeight = static_cast<float>(key.height) * 0.5f;
    const float x = static_cast<float>(column) + 0.5f - halfWidth;
    const float y = static_cast<float>(row) + 0.5f - halfHeight;
    const float distance = key.kind == ShapeKind::Ellipse
                               ? EllipseDistance(x, y, halfWidth, halfHeight)
                               : RoundedRectangleDistance(x, y, halfWidth, halfHeight, key.Radius());
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

std::vector<std::uint32_t> ShapeRaster::ArgbPixels(const ShapeKey& key) {
    std::vector<std::uint32_t> pixels;
    if (key.width <= 0 || key.height <= 0) return pixels;
    pixels.reserve(static_cast<std::size_t>(key.width) * static_cast<std::size_t>(key.height));
    const std::uint32_t colour = (std::uint32_t{key.tint.r} << 16) | (std::uint32_t{key.tint.g} << 8) | key.tint.b;
    if (key.kind == ShapeKind::RoundedRectangle && key.radiusQuarters == 0) {
        // A box on whole pixels covers each of them fully: the blocks plain fills are copied from.
        pixels.assign(pixels.capacity(), (std::uint32_t{key.tint.a} << 24) | colour);
        return pixels;
    }
    for (int row = 0; row < key.height; ++row) {
        for (int column = 0; column < key.width; ++column) {
            const float alpha = static_cast<float>(key.tint.a) * Coverage(key, column, row);
            pixels.push_back((static_cast<std::uint32_t>(std::lround(alpha)) << 24) | colour);
        }
    }
    return pixels;
}

}  // namespace Engine::Platform::Sdl
