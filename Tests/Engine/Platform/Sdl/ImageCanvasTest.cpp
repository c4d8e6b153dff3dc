/*
 * Checks an image canvas by pasting blocks of bytes, filling a rectangle, saving to a PNG and
 * reading the pixels back from the loaded copy. Bad sizes and a missing file show up as a canvas
 * that is not ready.
 */
#include "Engine/Platform/Sdl/ImageCanvas.h"

#include <gtest/gtest.h>

#include "Engine/Core/LogCapture.h"
#include "Engine/Storage/TemporaryFolder.h"

namespace Engine::Platform::Sdl {
namespace {

constexpr Color Blue = Color::FromBytes(10, 20, 200);
constexpr Color CanvasRed = Color::FromBytes(230, 30, 30);

// Four bytes a pixel in the order red, green, blue, alpha, fully opaque.
std::vector<std::uint8_t> Block(int width, int height, std::uint8_t red) {
    std::vector<std::uint8_t> bytes;
    for (int pixel = 0; pixel < width * height; ++pixel) bytes.insert(bytes.end(), {red, 0, 0, 255});
    return bytes;
}

TEST(ImageCanvasTest, PastedBlocksAndRectanglesSurviveTheTripThroughAPng) {
    ImageCanvas canvas(40, 30, Blue);
    ASSERT_TRUE(canvas.IsReady());
    EXPECT_TRUE(canvas.Paste(5, 5, 10, 4, Block(10, 4, 200)));
    // Hangs over the right and bottom edges: the part outside is cut off.
    EXPECT_TRUE(canvas.Paste(35, 26, 10, 10, Block(10, 10, 100)));
    canvas.FillRectangle(20, 0, 3, 3, CanvasRed);
    // The block holds 360 bytes where 10 x 10 pixels need 400. It must be refused whole: (0, 0) is
    // still blue further down.
    EXPECT_FALSE(canvas.Paste(0, 0, 10, 10, Block(10, 9, 50))) << "a block of the wrong size";

    ::Testing::TemporaryFolder folder;
    ASSERT_TRUE(canvas.SavePng(folder.Path() / "sheet.png"));
    const ImageCanvas read = ImageCanvas::LoadPng(folder.Path() / "sheet.png");
    ASSERT_TRUE(read.IsReady());
    EXPECT_EQ(read.Width(), 40);
    EXPECT_EQ(read.Height(), 30);
    struct Case {
        int x;
        int y;
        Color expected;
    };
    // The first block covers x 5 to 14 and y 5 to 8, so (14, 8) is its last pixel and (15, 8) the
    // first beyond. The second starts at x = 35 and is cut at the canvas corner (39, 29).
    const Case cases[] = {{0, 0, Blue},   {5, 5, Color::FromBytes(200, 0, 0)}, {14, 8, Color::FromBytes(200, 0, 0)},
                          {15, 8, Blue},  {39, 29, Color::FromBytes(100, 0, 0)}, {34, 29, Blue},
                          {21, 1, CanvasRed},   {23, 1, Blue}};
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.x) + ", " + std::to_string(test.y));
        EXPECT_EQ(read.PixelAt(test.x, test.y), test.expected);
    }
    // Reading just outside gives the clear colour instead of failing.
    EXPECT_EQ(read.PixelAt(40, 0), Color::Clear());
}

TEST(ImageCanvasTest, SizesThatCannotBeHeldMakeAnEmptyCanvas) {
    LogCapture log;
    // A zero side, a negative side and one pixel more than the largest side.
    for (const auto& [width, height] : {std::pair{0, 10}, std::pair{10, -1}, std::pair{ImageCanvas::LargestSide + 1, 1}}) {
        ImageCanvas canvas(width, height, Blue);
        EXPECT_FALSE(canvas.IsReady());
        EXPECT_FALSE(canvas.Paste(0, 0, 1, 1, Block(1, 1, 1)));
    }
    EXPECT_FALSE(ImageCanvas::LoadPng("/nonexistent/sheet.png").IsReady());
}

}  // namespace
}  // namespace Engine::Platform::Sdl
