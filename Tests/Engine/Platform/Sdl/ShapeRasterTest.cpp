/*
 * Checks the coverage ShapeRaster gives each pixel of a shape, and the texture pixels made from
 * it. Single pixels at telling places come first, then the width of the smoothed edge, then the
 * sum over a whole shape, which shows errors too small to see in one pixel. The last test ties
 * ArgbPixels to Coverage, so the earlier checks count for the textures as well.
 */
#include "Engine/Platform/Sdl/ShapeRaster.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numbers>
#include <vector>

namespace Engine::Platform::Sdl {
namespace {

// The key holds quarter pixels, and the cast drops any smaller part; the radii used here are whole
// pixels.
ShapeKey RoundedRectangle(int width, int height, float radius) {
    return {ShapeKind::RoundedRectangle, width, height, static_cast<int>(radius * 4.0f), {}};
}

ShapeKey Ellipse(int width, int height) { return {ShapeKind::Ellipse, width, height, 0, {}}; }

TEST(ShapeRasterTest, PixelsAreCoveredInsideTheOutlineAndNotOutsideIt) {
    struct Case {
        const char* where;
        ShapeKey key;
        int column;
        int row;
        float coverage;
    };
    // Pixels are judged at their centres. With a radius of 10 the corner's arc is centred on (10,
    // 10): pixel (1, 1) lies 12.0 from it and is outside, pixel (5, 5) lies 6.4 from it and is
    // inside.
    const Case cases[] = {
        {"centre of a rounded square", RoundedRectangle(40, 40, 10), 20, 20, 1.0f},
        {"middle of its top edge", RoundedRectangle(40, 40, 10), 20, 0, 1.0f},
        {"middle of its left edge", RoundedRectangle(40, 40, 10), 0, 20, 1.0f},
        {"its cut-off corner", RoundedRectangle(40, 40, 10), 1, 1, 0.0f},
        {"just inside its corner arc", RoundedRectangle(40, 40, 10), 5, 5, 1.0f},
        {"a corner with no rounding", RoundedRectangle(40, 40, 0), 0, 0, 1.0f},
        {"centre of a circle", Ellipse(30, 30), 15, 15, 1.0f},
        {"the circle's box corner", Ellipse(30, 30), 2, 2, 0.0f},
        {"the circle's rightmost column", Ellipse(30, 30), 29, 15, 1.0f},
        {"near the end of a wide ellipse", Ellipse(60, 20), 58, 10, 1.0f},
        {"above the middle of a wide ellipse, at its top", Ellipse(60, 20), 30, 0, 1.0f},
        {"near the end of a wide ellipse, off its curve", Ellipse(60, 20), 55, 2, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_NEAR(ShapeRaster::Coverage(c.key, c.column, c.row), c.coverage, 0.02f);
    }
}

TEST(ShapeRasterTest, CurvedEdgesAreSmoothedAcrossAboutOnePixel) {
    const ShapeKey circle = Ellipse(40, 40);
    int partial = 0;
    for (int row = 0; row < circle.height; ++row) {
        for (int column = 0; column < circle.width; ++column) {
            const float coverage = ShapeRaster::Coverage(circle, column, row);
            if (coverage > 0.02f && coverage < 0.98f) ++partial;
        }
    }
    // A one-pixel band around a circumference of about 126 pixels; a hard edge would have none.
    EXPECT_GT(partial, 60);
    EXPECT_LT(partial, 200);
}

TEST(ShapeRasterTest, CoverageAddsUpToTheShapesArea) {
    struct Case {
        const char* shape;
        ShapeKey key;
        float area;
    };
    // Each corner's square keeps only a quarter circle. For radius 8 the four squares lose (4 -
    // pi) * 64, about 55 pixels of 1800, well over the one percent allowed, so missing corners
    // would show.
    const float quarterCircles = std::numbers::pi_v<float>;  // four quarter circles of radius r: pi r squared
    const Case cases[] = {
        {"circle", Ellipse(50, 50), std::numbers::pi_v<float> * 25.0f * 25.0f},
        {"ellipse", Ellipse(80, 30), std::numbers::pi_v<float> * 40.0f * 15.0f},
        {"rounded rectangle", RoundedRectangle(60, 30, 8), 60.0f * 30.0f - (4.0f - quarterCircles) * 64.0f},
        {"rectangle", RoundedRectangle(17, 9, 0), 17.0f * 9.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        float sum = 0.0f;
        for (int row = 0; row < c.key.height; ++row) {
            for (int column = 0; column < c.key.width; ++column) sum += ShapeRaster::Coverage(c.key, column, row);
        }
        EXPECT_NEAR(sum, c.area, c.area * 0.01f);
    }
}

TEST(ShapeRasterTest, PixelsCarryTheTintWithTheCoverageInTheirAlpha) {
    const ShapeKey key{ShapeKind::RoundedRectangle, 20, 10, 16, {200, 100, 50, 128}};
    const std::vector<std::uint32_t> pixels = ShapeRaster::ArgbPixels(key);
    ASSERT_EQ(pixels.size(), 200u);
    for (int row = 0; row < key.height; ++row) {
        for (int column = 0; column < key.width; ++column) {
            const std::uint32_t pixel = pixels[static_cast<std::size_t>(row * key.width + column)];
            // The colour is not multiplied by the alpha: 200, 100, 50 is c86432 in the corners
            // too, where the pixel is fully transparent.
            ASSERT_EQ(pixel & 0xffffffu, 0xc86432u) << "at " << column << ", " << row;
            const float alpha = 128.0f * ShapeRaster::Coverage(key, column, row);
            // Alpha is a whole number, so rounding may move it by half a step; the rest is room
            // for float error.
            ASSERT_NEAR(static_cast<float>(pixel >> 24), alpha, 0.51f) << "at " << column << ", " << row;
        }
    }
    EXPECT_EQ(pixels[0] >> 24, 0u) << "the corner is cut off";
    // Rows follow one another, 20 pixels each, so this is column 10 of row 5.
    EXPECT_EQ(pixels[5 * 20 + 10] >> 24, 128u) << "the middle is the tint's own alpha";
}

}  // namespace
}  // namespace Engine::Platform::Sdl
