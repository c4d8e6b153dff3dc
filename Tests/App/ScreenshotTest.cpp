/*
 * Checks pictures drawn off screen by reading single pixels back and comparing them with palette
 * colours. The first two tests replay a small level and draw the world inside the callback given
 * to ReplayCommand::Run, where the world is handed to them; the frame keeps the picture for the
 * checks that follow the run. The last test runs the whole screenshot command and looks only at
 * the start of the file it writes. The fixture resets the shared bus around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "App/ReplayCommand.h"
#include "App/ScreenshotCommand.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Camera.h"
#include "Engine/Platform/Sdl/OffscreenFrame.h"
#include "Engine/Storage/TemporaryFolder.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/UI/Palette.h"
#include "ShotPixels.h"

namespace {

using Engine::Color;
using Src::Framework::Main::BusSystem;

using App::Testing::Near;
// Taken from ShotPixels.h rather than chosen here, because TilePixel computes its pixels from the
// same numbers: 840 pixels for 15 units give 56 pixels per unit, and a frame of another size would
// put the sampled points elsewhere.
constexpr int Width = App::Testing::ShotWidth;
constexpr int Height = App::Testing::ShotHeight;
constexpr float PixelsPerUnit = App::Testing::ShotPixelsPerUnit;

// A point inside the coloured face of the tile at (column, row), clear of its digit.
std::pair<int, int> FacePoint(int column, int row) { return App::Testing::TilePixel(column, row, 0.3f, 0.3f); }

class ScreenshotTest : public ::testing::Test {
protected:
    // Reset on both sides, so a test does not depend on what ran before it and leaves no bus state
    // to the next one.
    void SetUp() override { BusSystem::ResetForTests(); }
    void TearDown() override { BusSystem::ResetForTests(); }
};

TEST_F(ScreenshotTest, TilesStandInTheirCellsInTheirDigitsColoursAndTextIsDrawn) {
    Engine::Platform::Sdl::OffscreenFrame frame(Width, Height);
    ASSERT_TRUE(frame.IsReady());
    App::ReplayOptions options;
    // Row 0: 1 _ 9; row 1: 5 under the 1. One shot of the preset 2 into column 8 lands under nothing.
    options.levelJson = R"({"encodedLevel":"1x9;5;","remainingMoves":5,"presetNumbers":[2]})";
    options.shots = "8";
    std::ostringstream out;
    std::ostringstream errors;
    // Starts false, so a callback that is not run fails the check below just as a failed Draw
    // does.
    bool drawn = false;
    float scoreX = 0.0f;
    ASSERT_EQ(App::ReplayCommand::Run(options, out, errors, [&](Engine::World& world) {
                  world.SetScreenSize(Width, Height);
                  if (const Engine::SceneObject* score = world.FindObject("Score")) scoreX = score->Position().x;
                  drawn = frame.Draw(world);
              }),
              0)
        << errors.str();
    ASSERT_TRUE(drawn);

    struct Cell {
        int column, row;
        int digit;  // -1: an empty cell
    };
    // The first three digits come from the level text, the 2 from the shot. The empty cells
    // include the gap between the 1 and the 9 and the cell below the landed 2, so a tile drawn
    // there by mistake is noticed.
    const Cell cells[] = {{0, 0, 1}, {2, 0, 9}, {0, 1, 5}, {8, 0, 2}, {1, 0, -1}, {2, 1, -1}, {8, 1, -1}};
    for (const Cell& cell : cells) {
        SCOPED_TRACE(testing::Message() << "column " << cell.column << ", row " << cell.row);
        // For column 8, row 0 the point lies 4.3 units right of and above the middle: 270 + 4.3 *
        // 56 = 510.8 and 420 - 4.3 * 56 = 179.2, so pixel (511, 179).
        const auto [x, y] = FacePoint(cell.column, cell.row);
        const Color seen = frame.PixelAt(x, y);
        if (cell.digit >= 0) {
            EXPECT_TRUE(Near(seen, Src::Framework::UI::Palette::Digits[static_cast<std::size_t>(cell.digit)]));
        } else {
            EXPECT_TRUE(Near(seen, Src::Framework::UI::Palette::CellSlot));
        }
    }

    // Comes after the tile checks, so a machine without the font still runs those and skips only
    // the text.
    if (!frame.HasFont()) GTEST_SKIP() << "no DejaVu font on this machine: text is not drawn";
    // The score reads "0" in the top bar: some of its pixels are the label's light colour.
    int lightPixels = 0;
    // World x 0 lies at pixel column 270, and each unit to the right adds 56 pixels.
    const int scoreColumn = static_cast<int>(std::lround(Width * 0.5f + scoreX * PixelsPerUnit));
    for (int y = 40; y < 120; ++y) {
        for (int x = scoreColumn - 20; x < scoreColumn + 20; ++x) {
            // Near's bool adds 0 or 1. The area is 40 by 80 pixels, and more than 20 of its 3200
            // must match.
            lightPixels += Near(frame.PixelAt(x, y), Src::Framework::UI::Palette::Text, 0.1f);
        }
    }
    EXPECT_GT(lightPixels, 20);
}

TEST_F(ScreenshotTest, EachViewIsDrawnWholeAtAPhonesSize) {
    // Narrower than the game's 9:14, so the camera has to fit itself to the picture first.
    constexpr int PhoneWidth = 390;
    constexpr int PhoneHeight = 844;
    struct Case {
        const char* view;
        bool colourBlind;
        const char* object;  // something of the view, looked at 0.3 units right of and above its middle
        Color expected;
    };
    const Case cases[] = {
        {"game", false, "Number", Src::Framework::UI::Palette::Digits[1]},
        {"game", true, "Number", Src::Framework::UI::Palette::ColourBlindDigits[1]},
        {"pause", false, "Resume Button", Src::Framework::UI::Palette::Accent},
        {"menu", false, "Play Button", Src::Framework::UI::Palette::Accent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.view) + (c.colourBlind ? ", colour-blind" : ""));
        // SetUp runs once per test, not once per case, so the bus left by the previous replay is
        // reset here.
        BusSystem::ResetForTests();
        Engine::Platform::Sdl::OffscreenFrame frame(PhoneWidth, PhoneHeight);
        ASSERT_TRUE(frame.IsReady());
        App::ScreenshotOptions options;
        // A single 1 at the left edge of the top row, where a misfitted camera cuts the board off.
        options.levelJson = R"({"encodedLevel":"1;","remainingMoves":5,"presetNumbers":[2]})";
        options.width = PhoneWidth;
        options.height = PhoneHeight;
        options.view = c.view;
        options.colourBlind = c.colourBlind;
        std::ostringstream out;
        std::ostringstream errors;
        // Both stay -1 when the callback returns early for want of a camera, the object or a drawn
        // frame, and the range checks after the run then fail.
        int x = -1;
        int y = -1;
        Color seen;
        ASSERT_EQ(App::ReplayCommand::Run(App::ScreenshotCommand::Replay(options), out, errors,
                                          [&](Engine::World& world) {
                                              // Has to come before the lookups and the drawing,
                                              // which then see the world as Prepare left it for
                                              // this view.
                                              App::ScreenshotCommand::Prepare(world, options);
                                              const auto* camera = world.FindFirst<Engine::Render::Camera>();
                                              const Engine::SceneObject* object = world.FindObject(c.object);
                                              if (camera == nullptr || object == nullptr || !frame.Draw(world)) return;
                                              // The camera is asked for the pixel because
                                              // TilePixel's formula holds only for the 540 by 840
                                              // picture.
                                              const Engine::Vector3 point = camera->WorldToScreen(
                                                  object->Position() + Engine::Vector3{0.3f, 0.3f, 0.0f}, PhoneWidth,
                                                  PhoneHeight);
                                              x = static_cast<int>(std::lround(point.x));
                                              y = static_cast<int>(std::lround(point.y));
                                              // A point outside the picture is not sampled, but x
                                              // and y still carry it to the assertions, which
                                              // print it.
                                              if (x >= 0 && x < PhoneWidth && y >= 0 && y < PhoneHeight) {
                                                  seen = frame.PixelAt(x, y);
                                              }
                                          }),
                  0)
            << errors.str();
        ASSERT_TRUE(x >= 0 && x < PhoneWidth) << "x " << x;
        ASSERT_TRUE(y >= 0 && y < PhoneHeight) << "y " << y;
        EXPECT_TRUE(Near(seen, c.expected)) << seen.r << " " << seen.g << " " << seen.b;
    }
}

TEST_F(ScreenshotTest, TheCommandWritesAPng) {
    Testing::TemporaryFolder folder;
    App::ScreenshotOptions options;
    options.outputPath = (folder.Path() / "board.png").string();
    std::ostringstream errors;
    ASSERT_EQ(App::ScreenshotCommand::Run(options, errors), 0) << errors.str();
    std::ifstream png(options.outputPath, std::ios::binary);
    // Zeroed, so a missing or too short file leaves bytes that fail the comparison.
    char signature[8] = {};
    png.read(signature, sizeof signature);
    // A PNG file starts with a non-ASCII byte followed by these three letters, hence the offset of
    // 1.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

}  // namespace
