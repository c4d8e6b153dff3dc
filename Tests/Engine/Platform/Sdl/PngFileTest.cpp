/*
 * Round-trips pictures through PNG files and checks how the reader refuses bad ones. Each picture
 * is written by a frame or a canvas, then looked at twice: as raw file bytes, to see which colour
 * type the header carries, and through PngFile::Read, whose pixels must equal those the writer
 * handed back. The refusal test feeds the reader an oversized picture, plain text and an absent
 * file, and expects a message while the caller's picture stays untouched.
 */
#include "Engine/Platform/Sdl/PngFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Sdl/ImageCanvas.h"
#include "Engine/Platform/Sdl/OffscreenFrame.h"
#include "Engine/Render/Camera.h"
#include "Engine/Storage/TemporaryFolder.h"

namespace Engine::Platform::Sdl {
namespace {

std::string PngFileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    // Stream buffer iterators copy whitespace bytes too, which formatted extraction would skip. A
    // file that cannot be opened yields an empty string.
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Writes a picture to `path` and gives back the red, green, blue and alpha bytes it should hold.
using PictureWriter = std::function<std::vector<std::uint8_t>(const std::filesystem::path& path)>;

std::vector<std::uint8_t> WriteFrame(const std::filesystem::path& path, OffscreenFrame::Pixels pixels) {
    World world;
    world.CreateObject("Camera").AddComponent<Render::Camera>(5.0f).SetBackground(Color::FromBytes(30, 200, 60));
    OffscreenFrame frame(6, 4, FontLocator::FindDejaVu(), ShapeTinting::Automatic, pixels);
    // An empty result stands for a failed draw or save; the test asserts on it before it opens the
    // file.
    if (!frame.Draw(world) || !frame.SavePng(path)) return {};
    return frame.RgbaPixels();
}

TEST(PngFileTest, PicturesOfEachFormatComeBackByteForByte) {
    struct Case {
        const char* name;
        PictureWriter write;
        unsigned char colourType;  // in the header: 2 is red-green-blue, 6 adds alpha
    };
    const Case cases[] = {
        {"a frame the way a window draws it, no alpha",
         [](const auto& path) { return WriteFrame(path, OffscreenFrame::Pixels::Rgb888); }, 2},
        {"an off-screen frame with alpha",
         [](const auto& path) { return WriteFrame(path, OffscreenFrame::Pixels::Argb8888); }, 6},
        {"a contact sheet with a half-clear block",
         [](const auto& path) {
             ImageCanvas canvas(5, 3, Color::FromBytes(10, 20, 200));
             const std::vector<std::uint8_t> block = {250, 10, 20, 128, 5, 240, 15, 255};
             canvas.Paste(1, 2, 2, 1, block);
             if (!canvas.SavePng(path)) return std::vector<std::uint8_t>{};
             std::vector<std::uint8_t> expected;
             for (int pixel = 0; pixel < 15; ++pixel) expected.insert(expected.end(), {10, 20, 200, 255});
             // The block starts at column 1 of row 2, so its first byte is (2 * 5 + 1) * 4 = 44.
             // Its 8 bytes end at 51, inside the 60 bytes of the 5 by 3 picture, and replace the
             // background there, alpha included, without blending.
             std::copy(block.begin(), block.end(), expected.begin() + (2 * 5 + 1) * 4);
             return expected;
         },
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::Testing::TemporaryFolder folder;
        const std::filesystem::path path = folder.Path() / "picture.png";
        const std::vector<std::uint8_t> expected = c.write(path);
        ASSERT_FALSE(expected.empty());
        const std::string bytes = PngFileBytes(path);
        // A PNG opens with an 8-byte signature and a 4-byte chunk length, so the chunk type sits
        // at bytes 12 to 15 and the colour type at byte 25. The size check keeps those reads
        // inside the string.
        ASSERT_GT(bytes.size(), 26u);
        EXPECT_EQ(bytes.substr(12, 4), "IHDR");
        EXPECT_EQ(static_cast<unsigned char>(bytes[25]), c.colourType);

        PngFile::Picture picture;
        std::string problem;
        ASSERT_TRUE(PngFile::Read(path, 16, picture, problem)) << problem;
        EXPECT_EQ(static_cast<std::size_t>(picture.width) * picture.height * 4, expected.size());
        EXPECT_EQ(picture.rgba, expected);
    }
}

TEST(PngFileTest, ReadingRefusesWhatIsNoPngOrTooLargeBeforeDecodingIt) {
    ::Testing::TemporaryFolder folder;
    // Only the width breaks the limit of 16, so one side that is too long is enough for a refusal.
    ASSERT_TRUE(ImageCanvas(40, 1, Color::FromBytes(1, 2, 3)).SavePng(folder.Path() / "wide.png"));
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // anything reads it.
    std::ofstream(folder.Path() / "text.png") << "not a picture at all";
    struct Case {
        const char* file;
        const char* saying;
    };
    const Case cases[] = {
        {"wide.png", "40 x 1 pixels, more than 16 a side"},
        {"text.png", "text.png"},
        {"missing.png", "missing.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Values no reader would produce from these files, so that any write to the picture during
        // a refused read shows up below.
        PngFile::Picture picture{7, 7, {1, 2, 3}};
        std::string problem;
        EXPECT_FALSE(PngFile::Read(folder.Path() / c.file, 16, picture, problem));
        EXPECT_NE(problem.find(c.saying), std::string::npos) << problem;
        EXPECT_EQ(picture.width, 7) << "a refused file leaves the picture as it was";
        EXPECT_EQ(picture.rgba.size(), 3u);
    }
}

}  // namespace
}  // namespace Engine::Platform::Sdl
