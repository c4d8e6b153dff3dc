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

namespace {

using Engine::Color;
using Src::Framework::UI::Palette;
using Src::Framework::Main::BusSystem;

constexpr int Width = 540;
constexpr int Height = 840;
constexpr float PixelsPerUnit = Height / 15.0f;  // the game camera shows 15 units of height

bool Near(Color actual, Color expected, float tolerance = 0.06f) {
    return std::fabs(actual.r - expected.r) <= tolerance && std::fabs(actual.g - expected.g) <= tolerance &&
           std::fabs(actual.b - expected.b) <= tolerance;
}

// A point of the tile at (column, row), (right, up) world units from its centre.
Color PixelOfTile(const Engine::Platform::Sdl::OffscreenFrame& frame, int column, int row, float right, float up) {
    const float x = static_cast<float>(column - 4) + right;
    const float y = static_cast<float>(4 - row) + up;
    return frame.PixelAt(static_cast<int>(std::lround(Width * 0.5f + x * PixelsPerUnit)),
                         static_cast<int>(std::lround(Height * 0.5f - y * PixelsPerUnit)));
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
