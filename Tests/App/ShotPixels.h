#pragma once

#include <cmath>
#include <utility>

#include "Engine/Core/Color.h"

namespace App::Testing {

// The size of the game's pictures in the screenshot tests.
constexpr int ShotWidth = 540;
constexpr int ShotHeight = 840;
constexpr float ShotPixelsPerUnit = ShotHeight / 15.0f;  // the game camera shows 15 units of height

inline bool Near(Engine::Color actual, Engine::Color expected, float tolerance = 0.06f) {
    return std::fabs(actual.r - expected.r) <= tolerance && std::fabs(actual.g - expected.g) <= tolerance &&
           std::fabs(actual.b - expected.b) <= tolerance;
}

// The pixel (right, up) world units from the centre of the tile at (column, row) in such a picture.
inline std::pair<int, int> TilePixel(int column, int row, float right, float up) {
    const float x = static_cast<float>(column - 4) + right;
    const float y = static_cast<float>(4 - row) + up;
    return {static_cast<int>(std::lround(ShotWidth * 0.5f + x * ShotPixelsPerUnit)),
            static_cast<int>(std::lround(ShotHeight * 0.5f - y * ShotPixelsPerUnit))};
}

}  // namespace App::Testing
