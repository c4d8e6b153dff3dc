/*
 * Turns rounded rectangles and ellipses into triangles whose edges fade out, batched for a single
 * SDL geometry call. Each shape first writes its outline into two scratch rings, inner and outer,
 * which hold the same number of points around a centre at the origin. A shared step then moves the
 * rings into place and appends vertices and indices to the batch. Shapes pile up in the order they
 * are added, and drawing leaves them there until they are cleared.
 */
#include "Engine/Platform/Sdl/ShapeMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine::Platform::Sdl {

namespace {

// The rim straddles the true edge: a 10-pixel-wide shape is solid to 4.5 pixels from its centre
// and clear at 5.5.
constexpr float HalfRim = 0.5f;
constexpr float QuarterTurn = std::numbers::pi_v<float> * 0.5f;

Uint8 ToByte(float channel) { return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

// Shapes narrower than a pixel cover only part of it: they fade instead of vanishing or popping.
SDL_Color Coverage(Color color, float width, float height) {
    // A shape 0.5 wide and 4 high gets 0.5 * 1, so an opaque colour ends up with alpha 128.
    const float covered = std::min(width, 1.0f) * std::min(height, 1.0f);
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a * covered)};
}

// The point at `angle` on a rounded rectangle's corner arc; the corner is picked by the angle's quarter.
SDL_FPoint CornerPoint(float angle, float middle, float halfWidth, float halfHeight, float radius) {
    // The signs come from the quarter's middle because at the quarter's ends a sine or cosine is
    // about zero and could pick the wrong corner.
    const float signX = std::cos(middle) >= 0.0f ? 1.0f : -1.0f;
    const float signY = std::sin(middle) >= 0.0f ? 1.0f : -1.0f;
    return {signX * (halfWidth - radius) + radius * std::cos(angle),
            signY * (halfHeight - radius) + radius * std::sin(angle)};
}

}  // namespace

void ShapeMesh::Clear() {
    vertices.clear();
    indices.clear();
}

int ShapeMesh::SegmentsPerQuarter(float radius) {
    if (radius <= 1.0f) return 1;
    // Enough segments that no chord strays more than a quarter pixel from the true curve.
    const float step = 2.0f * std::acos(1.0f - 0.25f / radius);
    return std::clamp(static_cast<int>(std::ceil(QuarterTurn / step)), 2, 32);
}

void ShapeMesh::AddRoundedRectangle(float centreX, float centreY, float width, float height, float radius,
                                    Color color) {
    if (width <= 0.0f || height <= 0.0f || color.a <= 0.0f) return;
    const float halfWidth = width * 0.5f;
    const float halfHeight = height * 0.5f;
    const float round = std::clamp(radius, 0.0f, std::min(halfWidth, halfHeight));
    const float innerWidth = std::max(halfWidth - HalfRim, 0.0f);
    const float innerHeight = std::max(halfHeight - HalfRim, 0.0f);
    // Below one pixel of width or height the inner ring collapses onto a line or point.
    const float innerRound = std::min({std::max(round - HalfRim, 0.0f), innerWidth, innerHeight});
    const int segments = SegmentsPerQuarter(round);
    inner.clear();
    outer.clear();
    for (int quarter = 0; quarter < 4; ++quarter) {
        const float middle = QuarterTurn * (static_cast<float>(quarter) + 0.5f);
        // Both ends are included: neighbouring quarters share an angle but not a corner, and
        // joining those two points makes the straight side.
        for (int step = 0; step <= segments; ++step) {
            const float angle = QuarterTurn * (static_cast<float>(quarter) + static_cast<float>(step) / segments);
            inner.push_back(CornerPoint(angle, middle, innerWidth, innerHeight, innerRound));
            outer.push_back(CornerPoint(angle, middle, halfWidth + HalfRim, halfHeight + HalfRim, round + HalfRim));
        }
    }
    AddOutlinedShape(centreX, centreY, Coverage(color, width, height));
}

void ShapeMesh::AddEllipse(float centreX, float centreY, float width, float height, Color color) {
    if (width <= 0.0f || height <= 0.0f || color.a <= 0.0f) return;
    const float radiusX = width * 0.5f;
    const float radiusY = height * 0.5f;
    const int points = 4 * SegmentsPerQuarter(std::max(radiusX, radiusY));
    inner.clear();
    outer.clear();
    // The last point does not repeat the first, as the index wrap closes the ring.
    for (int index = 0; index < points; ++index) {
        const float angle = 4.0f * QuarterTurn * static_cast<float>(index) / static_cast<float>(points);
        const float cosine = std::cos(angle);
        const float sine = std::sin(angle);
        inner.push_back({std::max(radiusX - HalfRim, 0.0f) * cosine, std::max(radiusY - HalfRim, 0.0f) * sine});
        outer.push_back({(radiusX + HalfRim) * cosine, (radiusY + HalfRim) * sine});
    }
    AddOutlinedShape(centreX, centreY, Coverage(color, width, height));
}

void ShapeMesh::AddOutlinedShape(float centreX, float centreY, SDL_Color color) {
    // Keeping the colour and dropping just the alpha stops the rim from darkening as it fades.
    const SDL_Color clear = {color.r, color.g, color.b, 0};
    // Indices count from this shape's first vertex, since earlier shapes may already be in the
    // batch.
    const int centre = static_cast<int>(vertices.size());
    vertices.push_back({{centreX, centreY}, color, {0.0f, 0.0f}});
    for (std::size_t index = 0; index < inner.size(); ++index) {
        vertices.push_back({{centreX + inner[index].x, centreY + inner[index].y}, color, {0.0f, 0.0f}});
        vertices.push_back({{centreX + outer[index].x, centreY + outer[index].y}, clear, {0.0f, 0.0f}});
    }
    const int count = static_cast<int>(inner.size());
    for (int index = 0; index < count; ++index) {
        const int in = centre + 1 + 2 * index;
        const int out = in + 1;
        const int nextIn = centre + 1 + 2 * ((index + 1) % count);
        const int nextOut = nextIn + 1;
        // One fan triangle fills towards the centre and two make the rim's quad. For centre 0 and
        // index 1 these are 0 3 5, 3 4 6 and 3 6 5.
        indices.insert(indices.end(), {centre, in, nextIn, in, out, nextOut, in, nextOut, nextIn});
    }
}

// Without a texture SDL blends by the renderer's draw blend mode, which is not set here, so the
// caller must have blending on for the rims to fade.
int ShapeMesh::Draw(SDL_Renderer* renderer) const {
    if (IsEmpty()) return 0;
    return SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                              static_cast<int>(indices.size()));
}

}  // namespace Engine::Platform::Sdl
