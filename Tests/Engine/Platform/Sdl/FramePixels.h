#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>

#include "Engine/Core/Color.h"
#include "Engine/Platform/Sdl/OffscreenFrame.h"

namespace Testing {

// Every channel within `tolerance`: drawn colours round to bytes, and blending rounds again.
inline bool Near(Engine::Color actual, Engine::Color expected, float tolerance = 0.04f) {
    return std::fabs(actual.r - expected.r) <= tolerance && std::fabs(actual.g - expected.g) <= tolerance &&
           std::fabs(actual.b - expected.b) <= tolerance;
}

// A colour as the bytes a paint program shows, for failure messages.
inline std::string Describe(Engine::Color color) {
    return "(" + std::to_string(std::lround(color.r * 255)) + ", " + std::to_string(std::lround(color.g * 255)) + ", " +
           std::to_string(std::lround(color.b * 255)) + ")";
}

// A pixel of a drawn frame and the colour the player should see there.
struct PixelCase {
    const char* where;
    int x;
    int y;
    Engine::Color expected;
};

inline void ExpectPixelNear(const Engine::Platform::Sdl::OffscreenFrame& frame, int x, int y, Engine::Color expected,
                            float tolerance) {
    const Engine::Color seen = frame.PixelAt(x, y);
    EXPECT_TRUE(Near(seen, expected, tolerance))
        << "at (" << x << ", " << y << "): " << Describe(seen) << " instead of " << Describe(expected);
}

inline void ExpectPixels(const Engine::Platform::Sdl::OffscreenFrame& frame, std::span<const PixelCase> cases,
                         float tolerance) {
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(c.where);
        ExpectPixelNear(frame, c.x, c.y, c.expected, tolerance);
    }
}

}  // namespace Testing
