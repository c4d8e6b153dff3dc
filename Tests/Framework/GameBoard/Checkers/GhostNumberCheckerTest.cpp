/*
 * Builds small boards of tiles, asks a GhostNumberChecker to preview a shot, and compares each
 * tile's colours with the expected highlights. The fixture turns a PreviewCase into Column lists
 * that the checker reaches through a pointer; the test body calls Check once and reads the colours
 * straight back without running a frame. A tile is expected to light up when it lies directly
 * above or beside the landing cell and its number equals the shot's or adds up to ten with it.
 */
#include "Framework/GameBoard/Checkers/GhostNumberChecker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/World.h"
#include "Framework/GameBoard/BoardGeometry.h"
#include "Framework/GameBoard/BoardView.h"
#include "Framework/GameBoard/Rules/Board.h"
#include "Framework/GameBoard/Column.h"
#include "Framework/GameBoard/NumberSystem/TestTile.h"

namespace Src::Framework::GameBoard::Checkers {
namespace {

namespace TileLook = NumberSystem::Testing;

constexpr Engine::Color MatchedBackground = Engine::Color::FromBytes(250, 200, 20);
constexpr Engine::Color MatchedForeground = Engine::Color::FromBytes(255, 230, 120);

struct PreviewCase {
    const char* name;
    std::vector<std::pair<int, std::vector<int>>> board;  // column and its numbers from the top down
    int column;
    int number;
    // Column and index from the top; empty when no tile may change colour.
    std::vector<Rules::Cell> highlighted;
};

class GhostNumberCheckerTest : public ::testing::TestWithParam<PreviewCase> {
protected:
    void SetUp() override {
        checker.Columns = &columns;
        checker.MatchedBGColor = MatchedBackground;
        checker.MatchedFGColor = MatchedForeground;
        for (const auto& [column, numbers] : GetParam().board) {
            for (int number : numbers) {
                auto& tile = *NumberSystem::Testing::BuildTile(world).GetComponent<NumberSystem::NumberTransform>();
                tile.Number = number;
                columns[static_cast<std::size_t>(column)].NumberList.emplace_back(tile);
            }
        }
    }

    // Declared before the checker, whose initialiser creates an object in it.
    Engine::World world;
    std::vector<Column> columns = std::vector<Column>(BoardGeometry::ColumnCount);
    GhostNumberChecker& checker = world.CreateObject("GhostNumberChecker").AddComponent<GhostNumberChecker>();
};

TEST_P(GhostNumberCheckerTest, RecoloursExactlyTheTilesTheLandingWouldTake) {
    const PreviewCase& preview = GetParam();
    // Index of the tile the shot would rest under, so the landing row is one more. An empty column
    // gives -1 and landing row 0.
    const auto yCoord = static_cast<int>(columns[static_cast<std::size_t>(preview.column)].NumberList.size()) - 1;
    const Rules::Board before = BoardView::Read(columns);

    checker.Check(preview.column, yCoord, preview.number);

    EXPECT_EQ(BoardView::Read(columns), before) << "the preview takes nothing away";
    for (int column = 0; column < BoardGeometry::ColumnCount; ++column) {
        const auto& list = columns[static_cast<std::size_t>(column)].NumberList;
        for (int index = 0; index < static_cast<int>(list.size()); ++index) {
            SCOPED_TRACE("tile " + std::to_string(column) + "," + std::to_string(index));
            const NumberSystem::NumberTransform& tile = *list[static_cast<std::size_t>(index)];
            // Tiles not listed must keep the test tile's own colours, so one highlight too many
            // fails too.
            const bool wanted = std::find(preview.highlighted.begin(), preview.highlighted.end(),
                                          Rules::Cell{column, index}) != preview.highlighted.end();
            EXPECT_EQ(tile.BackgroundSprite->GetColor(), wanted ? MatchedBackground : TileLook::TileBackground);
            EXPECT_EQ(tile.ForegroundSprite->GetColor(), wanted ? MatchedForeground : TileLook::TileForeground);
            EXPECT_EQ(tile.NumberText->GetColor(), wanted ? Engine::Color::White() : TileLook::TileText);
        }
    }
}

// In BothSidesAndAbove yCoord is 0 and the landing row 1: the 1 above is equal, the 9 at (3,1)
// makes ten and the 1 at (5,1) is equal. In NothingDiagonal the landing row is 2, so the 2s in row
// 1 of the side columns are only diagonal.
INSTANTIATE_TEST_SUITE_P(
    Landings, GhostNumberCheckerTest,
    ::testing::Values(
        PreviewCase{"EqualTileAbove", {{4, {5}}}, 4, 5, {{4, 0}}},
        PreviewCase{"TileAboveMakesTen", {{4, {3}}}, 4, 7, {{4, 0}}},
        PreviewCase{"TileAboveDoesNotMatch", {{4, {6}}}, 4, 3, {}},
        PreviewCase{"BothSidesAndAbove", {{3, {2, 9}}, {4, {1}}, {5, {2, 1}}}, 4, 1, {{4, 0}, {3, 1}, {5, 1}}},
        PreviewCase{"NothingDiagonal", {{3, {2, 2}}, {4, {6, 6}}, {5, {2, 2, 3}}}, 4, 2, {}},
        PreviewCase{"EmptyColumnReachesTheTopRowBeside", {{1, {5}}, {2, {4}}}, 0, 5, {{1, 0}}},
        PreviewCase{"LastColumnLooksLeftOnly", {{7, {3, 4}}, {8, {6}}}, 8, 4, {{8, 0}, {7, 1}}}),
    [](const ::testing::TestParamInfo<PreviewCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Src::Framework::GameBoard::Checkers
