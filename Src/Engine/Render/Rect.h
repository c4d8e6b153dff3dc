#pragma once

namespace Engine::Render {

// An axis-aligned rectangle; for viewports in normalised screen units with the origin at the bottom left.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;

    constexpr bool operator==(const Rect&) const = default;
    constexpr bool Contains(float pointX, float pointY) const {
        return pointX >= x && pointX <= x + width && pointY >= y && pointY <= y + height;
    }
};

}  // namespace Engine::Render
