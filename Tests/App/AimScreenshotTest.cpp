#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <utility>

#include "App/ReplayCommand.h"
#include "App/ScreenshotCommand.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Sdl/OffscreenFrame.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/UI/Palette.h"
#include "ShotPixels.h"

namespace {

using Engine::Color;
using Src::Framework::UI::Palette;
using Src::Framework::Main::BusSystem;

using App::Testing::Near;
constexpr int Width = App::Testing::ShotWidth;
constexpr int Height = App::Testing::ShotHeight;

// A point of the tile at (column, row), (right, up) world units from its centre.
Color PixelOfTile(const Engine::Platform::Sdl::OffscreenFrame& frame, int column, int row, float right, float up) {
    const auto [x, y] = App::Testing::TilePixel(column, row, right, up);
    return frame.PixelAt(x, y);
}

TEST(AimScreenshotTest, TheHeldAimMarksTheTilesItWouldClearWithADarkFaceInAGoldRing) {
    BusSystem::ResetForTests();
    Engine::Platform::Sdl::OffscreenFrame frame(Width, Height);
    ASSERT_TRUE(frame.IsReady());
    App::ReplayOptions options;
    // Column 1 holds a 4 over a 5: a 5 aimed there lands against that 5 (equal); its left neighbour in
    // column 0, row 2, is a 5 (equal) and its right neighbour in column 2, row 2, an 8 (no match).
    options.levelJson = R"({"encodedLevel":"343;152;5x8;","remainingMoves":5,"presetNumbers":[5]})";
    std::ostringstream out;
    std::ostringstream errors;
    bool drawn = false;
    ASSERT_EQ(App::ReplayCommand::Run(options, out, errors, [&](Engine::World& world) {
                  world.SetScreenSize(Width, Height);
                  App::ScreenshotCommand::HoldAim(world, 1);
                  drawn = frame.Draw(world);
              }),
              0)
        << errors.str();
    ASSERT_TRUE(drawn);

    // Both 5s are marked: a dark face in a gold ring. The rest keep their colours.
    for (const auto& [column, row] : {std::pair{1, 1}, std::pair{0, 2}}) {
        SCOPED_TRACE(testing::Message() << "column " << column << ", row " << row);
        EXPECT_TRUE(Near(PixelOfTile(frame, column, row, 0.3f, 0.3f), Palette::Matched));
        EXPECT_TRUE(Near(PixelOfTile(frame, column, row, 0.43f, 0.0f), Palette::MatchedEdge));
    }
    EXPECT_TRUE(Near(PixelOfTile(frame, 2, 2, 0.3f, 0.3f), Palette::Digits[8]));
    EXPECT_TRUE(Near(PixelOfTile(frame, 1, 0, 0.3f, 0.3f), Palette::Digits[4]));
    // The beam lights the free part of the aimed column: its empty cells are lighter than others.
    const Color aimedCell = PixelOfTile(frame, 1, 6, 0.3f, 0.3f);
    const Color otherCell = PixelOfTile(frame, 4, 6, 0.3f, 0.3f);
    EXPECT_GT(aimedCell.r + aimedCell.g + aimedCell.b, otherCell.r + otherCell.g + otherCell.b + 0.05f);
    BusSystem::ResetForTests();
}

}  // namespace
