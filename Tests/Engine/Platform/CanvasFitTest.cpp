/*
 * Checks how a page size and pixel density become a canvas size, given both in page units and in
 * device pixels. Fit yields the largest 9:14 rectangle inside the page; FitOrFillTall takes the
 * whole page when it is taller than 9:14 and otherwise agrees with Fit.
 */
#include "Engine/Platform/CanvasFit.h"

#include <gtest/gtest.h>

#include <limits>

namespace Engine::Platform {
namespace {

// A page of this size and pixel density, and the canvas it should get.
struct FitCase {
    const char* name;
    double pageWidth, pageHeight, ratio;
    // Page width and height first, then device width and height.
    CanvasSize expected;
};

TEST(CanvasFitTest, LargestPortraitRectangleInThePageAtDevicePixels) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The page size is rounded before the density is applied: 390 x 14 / 9 = 606.67 becomes 607,
    // and 607 x 3 = 1821.
    const FitCase cases[] = {
        {"tall phone: width decides", 390, 844, 3, {390, 607, 1170, 1821}},
        {"wide desktop: height decides", 1920, 1080, 1, {694, 1080, 694, 1080}},
        {"exactly 9:14", 540, 840, 2, {540, 840, 1080, 1680}},
        {"fractional density", 1280, 700, 1.5, {450, 700, 675, 1050}},
        {"collapsed page still draws", 0, 0, 1, {90, 140, 90, 140}},
        {"unusable density counts as 1", 540, 840, nan, {540, 840, 540, 840}},
        {"negative density counts as 1", 540, 840, -2, {540, 840, 540, 840}},
    };
    for (const FitCase& item : cases) {
        SCOPED_TRACE(item.name);
        EXPECT_EQ(CanvasFit::Fit(item.pageWidth, item.pageHeight, item.ratio), item.expected);
    }
}

TEST(CanvasFitTest, ATallPageIsFilledWholeAndAnyOtherFittedAsBefore) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A filled page loses its fraction of height, 915.5 to 915, while device pixels round to
    // nearest: 412 x 2.625 = 1081.5 gives 1082.
    const FitCase cases[] = {
        {"tall phone: all of it", 390, 844, 3, {390, 844, 1170, 2532}},
        {"fractional height", 412, 915.5, 2.625, {412, 915, 1082, 2402}},
        {"exactly 9:14: as before", 540, 840, 2, {540, 840, 1080, 1680}},
        {"wide tablet: as before", 1180, 820, 2, {527, 820, 1054, 1640}},
        {"unusable height: as before", 390, nan, 1, CanvasFit::Fit(390, nan, 1)},
        {"unusable density counts as 1", 390, 844, nan, {390, 844, 390, 844}},
    };
    for (const FitCase& item : cases) {
        SCOPED_TRACE(item.name);
        EXPECT_EQ(CanvasFit::FitOrFillTall(item.pageWidth, item.pageHeight, item.ratio), item.expected);
    }
}

TEST(CanvasFitTest, NeverLeavesThePageOrTheRatio) {
    for (int width = 100; width <= 2000; width += 37) {
        for (int height = 150; height <= 2000; height += 41) {
            const CanvasSize size = CanvasFit::Fit(width, height, 1);
            ASSERT_LE(size.pageWidth, width);
            ASSERT_LE(size.pageHeight, height) << width << "x" << height;
            // Whole pixels bend the ratio a little: a canvas 100 wide is 156 high, 0.641 instead
            // of 0.643.
            ASSERT_NEAR(static_cast<double>(size.pageWidth) / size.pageHeight, 9.0 / 14.0, 0.01);
        }
    }
}

}  // namespace
}  // namespace Engine::Platform
