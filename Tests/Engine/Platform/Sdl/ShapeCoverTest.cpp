/*
 * Checks ShapeCover's answer to whether one shape completely hides another against a slow answer
 * read from ShapeRaster's coverage. A table of named pairs pins down the cases that matter, and a
 * long run of random pairs looks for disagreements elsewhere. Both tests keep one ShapeCover for
 * all their pairs, so an answer must not depend on what was asked before.
 */
#include "Engine/Platform/Sdl/ShapeCover.h"

#include <gtest/gtest.h>

#include <random>

#include "Engine/Platform/Sdl/ShapeRaster.h"

namespace Engine::Platform::Sdl {
namespace {

// The answer worked out pixel by pixel from the textures' own coverage: hidden when every pixel the
// back touches at all is one the front covers fully.
bool HiddenByRaster(const PixelShape& front, const PixelShape& back) {
    const ShapeKey frontKey{ShapeKind::RoundedRectangle, front.width, front.height, front.radiusQuarters, {}};
    const ShapeKey backKey{ShapeKind::RoundedRectangle, back.width, back.height, back.radiusQuarters, {}};
    for (int row = 0; row < back.height; ++row) {
        for (int column = 0; column < back.width; ++column) {
            if (ShapeRaster::Coverage(backKey, column, row) <= 0.0f) continue;
            // From the back's own pixels to the front's: with the back at 102 and the front at
            // 100, column 0 of the back is column 2 of the front.
            const int x = back.x + column - front.x;
            const int y = back.y + row - front.y;
            if (x < 0 || y < 0 || x >= front.width || y >= front.height) return false;
            // Partial coverage lets the back show through. That is why a rounded shape does not
            // hide its exact equal: their smoothed corner pixels touch the back without being full
            // in the front.
            if (ShapeRaster::Coverage(frontKey, x, y) < 1.0f) return false;
        }
    }
    return true;
}

TEST(ShapeCoverTest, KnownPairs) {
    struct Case {
        const char* what;
        PixelShape front;
        PixelShape back;
        bool hidden;
    };
    const Case cases[] = {
        {"a board cell under its tile", {100, 100, 52, 52, 42}, {102, 102, 48, 48, 38}, true},
        {"the same cell under a tile a pixel off", {101, 100, 52, 52, 42}, {102, 102, 48, 48, 38}, true},
        {"a cell under a tile still popping in", {110, 110, 32, 32, 26}, {102, 102, 48, 48, 38}, false},
        {"square corners under round ones", {100, 100, 52, 52, 42}, {102, 102, 48, 48, 0}, false},
        {"a shape exactly as large as the one in front", {0, 0, 40, 30, 0}, {0, 0, 40, 30, 0}, true},
        {"a round one as large as the one in front", {0, 0, 40, 30, 20}, {0, 0, 40, 30, 20}, false},
        {"sticking out by a pixel", {0, 0, 40, 30, 0}, {1, 1, 40, 28, 0}, false},
    };
    ShapeCover cover;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is held against the pixels first, so a mistaken expectation is told apart from
        // a mistaken ShapeCover.
        EXPECT_EQ(HiddenByRaster(c.front, c.back), c.hidden) << "the case itself is wrong";
        EXPECT_EQ(cover.Hides(c.front, c.back), c.hidden);
        EXPECT_EQ(cover.Hides(c.front, c.back), c.hidden) << "asked again";
    }
}

TEST(ShapeCoverTest, AgreesWithThePixelsForManyPairs) {
    // A fixed seed, so a failing pair comes up again on the next run.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> size(2, 40);
    std::uniform_int_distribution<int> offset(-3, 6);
    ShapeCover cover;
    int hidden = 0;
    for (int pair = 0; pair < 3000; ++pair) {
        const PixelShape front{0, 0, size(random) + 10, size(random) + 10, 0};
        PixelShape back{offset(random), offset(random), size(random), size(random), 0};
        // Radii are in quarter pixels, so twice the shorter side is the largest that fits: for a
        // side of 12 that is 24 quarters, or 6 pixels, half the side.
        const PixelShape frontRound{front.x, front.y, front.width, front.height,
                                    std::uniform_int_distribution<int>(0, 2 * std::min(front.width, front.height))(random)};
        back.radiusQuarters = std::uniform_int_distribution<int>(0, 2 * std::min(back.width, back.height))(random);
        const bool expected = HiddenByRaster(frontRound, back);
        hidden += expected;
        ASSERT_EQ(cover.Hides(frontRound, back), expected)
            << "front " << frontRound.width << "x" << frontRound.height << " r/4 " << frontRound.radiusQuarters
            << ", back at " << back.x << "," << back.y << " " << back.width << "x" << back.height << " r/4 "
            << back.radiusQuarters;
    }
    EXPECT_GT(hidden, 100) << "the pairs should include many hidden ones";
}

}  // namespace
}  // namespace Engine::Platform::Sdl
