/*
 * Plays an aiming drag through a simulated pointer and checks what the player is shown: a beam
 * over the free part of the column, a ghost tile in the landing cell, and highlights on the tiles
 * the shot would take. A test fills columns, presses over one, and runs at least one frame before
 * it reads the scene. The pointer, board and preview objects come from AimingScene. The expected
 * highlights are also compared with a turn played by the rules, which ties the preview to the real
 * outcome.
 */
#include "Framework/InputSystem/Trajectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Framework/GameBoard/BoardView.h"
#include "Framework/GameBoard/NumberSystem/TestTile.h"
#include "Framework/GameBoard/Rules/Turn.h"
#include "Framework/InputSystem/AimingScene.h"
#include "Framework/Main/BusSystem.h"

namespace Src::Framework::InputSystem {
namespace {

using GameBoard::BoardGeometry;
using Main::BusSystem;
using Testing::AimingScene;
namespace TileLook = GameBoard::NumberSystem::Testing;

class TrajectoryTest : public AimingScene {
public:
    // True only when both parts are up, so a false result may still leave one of them visible.
    // Where it matters that both are gone, the tests check each part by itself.
    bool Shown() const { return beam->Object().ActiveSelf() && ghost->ActiveSelf(); }
    Engine::Color GhostBackground() const { return ghostTile->BackgroundSprite->GetColor(); }
    Engine::Color GhostForeground() const { return ghostTile->ForegroundSprite->GetColor(); }
    // The highlight is recognised by its exact background colour; a tile in any other colour
    // counts as not highlighted. The tile must exist, as its sprite is read without a check.
    bool Highlighted(int column, int index) {
        return Tile(column, index).BackgroundSprite->GetColor() == Testing::MatchedBackground;
    }
    // The tile objects are destroyed before the lists are cleared, because the lists are what
    // leads to them. Empty entries are skipped.
    void ClearBoard() {
        for (GameBoard::Column& column : columns) {
            for (const auto& tile : column.NumberList) {
                if (tile) world.Destroy(tile->Object());
            }
            column.NumberList.clear();
        }
    }
    // The fade-in is over, so the ghost shows its colours as set.
    void Settle() { platform.RunSeconds(Trajectory::FadeInDuration + Testing::FrameSeconds); }
};

TEST_F(TrajectoryTest, BeamCoversTheFreePartOfTheColumnAndTheGhostSitsInTheLandingCell) {
    struct Case {
        int column;
        int tiles;
        float ghostY;
        float beamY;
        float beamHeight;
    };
    // The free part ends at y = -4.5 and loses one unit for each tile. With 3 tiles it runs from
    // 1.5 down to -4.5, so the beam is 6 high with its centre at -1.5, and the ghost sits at 4 - 3
    // = 1. With 9 tiles nothing is free: the height is 0 and the ghost lies below the last row, at
    // -5.
    const Case cases[] = {
        {2, 0, 4.0f, 0.0f, 9.0f},
        {6, 3, 1.0f, -1.5f, 6.0f},
        {8, 9, -5.0f, -4.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("column " + std::to_string(c.column) + " holding " + std::to_string(c.tiles));
        // The cases use different columns, so tiles left by an earlier case do not change the
        // height of a later one.
        for (int tile = 0; tile < c.tiles; ++tile) AddTile(c.column, 1);
        PressOver(c.column);
        platform.RunFrames(1);

        ASSERT_TRUE(Shown());
        const float x = BoardGeometry::ColumnX(c.column);
        EXPECT_EQ(beam->Object().Position(), Engine::Vector3(x, c.beamY, 0.0f));
        EXPECT_EQ(beam->Object().LocalScale(), Engine::Vector3(Trajectory::BeamWidth, c.beamHeight, 1.0f));
        EXPECT_EQ(ghost->Position(), Engine::Vector3(x, c.ghostY, 0.0f));

        // Dragged off the board, the preview goes.
        platform.MoveTo(ColumnScreenX(c.column), ScreenY(-6.0f));
        platform.RunFrames(1);
        EXPECT_FALSE(Shown());
        platform.Release();
        platform.RunFrames(1);
    }
}

TEST_F(TrajectoryTest, PreviewFollowsTheDragAndGoesAtTheRelease) {
    PressOver(2);
    platform.RunFrames(1);
    EXPECT_FLOAT_EQ(ghost->Position().x, BoardGeometry::ColumnX(2));
    MoveOver(6);
    platform.RunFrames(1);
    EXPECT_FLOAT_EQ(ghost->Position().x, BoardGeometry::ColumnX(6));
    EXPECT_FLOAT_EQ(beam->Object().Position().x, BoardGeometry::ColumnX(6));

    platform.Release();
    platform.RunFrames(2);
    EXPECT_FALSE(beam->Object().ActiveSelf());
    EXPECT_FALSE(ghost->ActiveSelf());
}

TEST_F(TrajectoryTest, PreviewFadesInShowingThePlayersNumber) {
    PressOver(4);
    platform.RunFrames(1);
    ASSERT_TRUE(Shown());
    // After a single frame the fade has barely begun, so the colours are still almost transparent,
    // while the number and its text must already be right.
    EXPECT_LT(beam->GetColor().a, 0.1f);
    EXPECT_LT(GhostBackground().a, 0.1f);
    EXPECT_LT(ghostTile->NumberText->GetColor().a, 0.1f);
    EXPECT_EQ(ghostTile->Number, PlayerValue);
    EXPECT_EQ(ghostTile->NumberText->Text(), std::to_string(PlayerValue));

    Settle();
    EXPECT_EQ(beam->GetColor(), Testing::BeamColor.WithAlpha(1.0f));
    EXPECT_EQ(GhostBackground(), Testing::ValidBackground);
    EXPECT_EQ(GhostForeground(), Testing::ValidForeground);
    EXPECT_EQ(ghostTile->NumberText->GetColor(), TileLook::TileText.WithAlpha(1.0f));
}

TEST_F(TrajectoryTest, GhostTurnsInvalidOverAFullColumnAndValidOverAFreeOne) {
    Fill(3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    Fill(4, {7});
    PressOver(3);
    platform.RunFrames(1);
    Settle();
    EXPECT_EQ(GhostBackground(), Testing::InvalidBackground);
    EXPECT_EQ(GhostForeground(), Testing::InvalidForeground);
    // Column 3 holds a 3 and a 7, both of which go with the player's 7, yet a full column has no
    // landing cell and so nothing may light up.
    for (int index = 0; index < Testing::Rows; ++index) EXPECT_FALSE(Highlighted(3, index)) << "row " << index;

    MoveOver(4);
    // One frame is enough here, without Settle: the fade belongs to the preview's appearance and
    // does not start again when the column changes.
    platform.RunFrames(1);
    EXPECT_EQ(GhostBackground(), Testing::ValidBackground);
    EXPECT_EQ(GhostForeground(), Testing::ValidForeground);
    EXPECT_TRUE(Highlighted(4, 0)) << "a 7 on a 7";
}

TEST_F(TrajectoryTest, HighlightsLastWhileOverTheColumnAndAreRestoredAfterwards) {
    Fill(4, {3});
    Fill(5, {8, 7});
    Fill(6, {5});
    PressOver(4);
    platform.RunFrames(1);
    EXPECT_TRUE(Highlighted(4, 0)) << "3 and 7 make ten";
    EXPECT_TRUE(Highlighted(5, 1)) << "beside the landing cell";
    EXPECT_FALSE(Highlighted(5, 0)) << "never diagonally";

    // Worked out on entering the column only, whatever happens to the board meanwhile.
    Tile(4, 0).Number = 2;
    platform.RunFrames(3);
    EXPECT_TRUE(Highlighted(4, 0));

    MoveOver(2);
    platform.RunFrames(1);
    EXPECT_FALSE(Highlighted(4, 0));
    EXPECT_FALSE(Highlighted(5, 1));

    // The number lands in row 1, below the 5. 5 and 7 make 12, so the tile above stays dark, and
    // the 7 in row 1 of column 5 is the one that lights up.
    MoveOver(6);
    platform.RunFrames(1);
    EXPECT_TRUE(Highlighted(5, 1)) << "entering a new column works them out again: 7 beside a 7";
    platform.Release();
    platform.RunFrames(2);
    EXPECT_FALSE(Highlighted(5, 1));
    EXPECT_EQ(Tile(5, 1).NumberText->GetColor(), TileLook::TileText);
}

TEST_F(TrajectoryTest, HighlightsExactlyWhatTheLandingRemovesInEveryKindOfColumn) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::vector<int>>> board;  // column and its numbers from the top down
        int column;
        std::vector<GameBoard::Rules::Cell> highlighted;  // the player's number is a 7
    };
    // In the first case the 7 lands at row 0 of column 4: the 7 on its left is equal, the 3 on its
    // right makes ten, and the 1 in row 1 is not beside it. In the fourth it lands at row 1 of
    // column 6, so the 7 at row 0 of column 7 is only diagonal and stays dark.
    const Case cases[] = {
        {"an empty column reaches the top tiles on both sides", {{3, {7}}, {5, {3, 1}}}, 4, {{3, 0}, {5, 0}}},
        {"an empty column beside nothing that matches", {{1, {2}}}, 0, {}},
        {"an empty column at the right edge looks left only", {{7, {3}}}, 8, {{7, 0}}},
        {"a column with tiles: the tile above and the one beside the landing cell", {{5, {1, 7}}, {6, {3}}, {7, {7}}},
         6, {{6, 0}, {5, 1}}},
        {"a full column takes nothing", {{2, {7, 3, 7, 3, 7, 3, 7, 3, 7}}, {1, {7}}, {3, {7}}}, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases reuse the same columns, so each has to start from an empty board.
        ClearBoard();
        for (const auto& [column, numbers] : c.board) Fill(column, numbers);
        PressOver(c.column);
        platform.RunFrames(1);
        ASSERT_TRUE(Shown());

        // Goes over the whole board and not just the expected cells, so a highlight too many fails
        // as well as one too few.
        for (int column = 0; column < BoardGeometry::ColumnCount; ++column) {
            for (int index = 0; index < static_cast<int>(Length(column)); ++index) {
                const bool wanted = std::find(c.highlighted.begin(), c.highlighted.end(),
                                              GameBoard::Rules::Cell{column, index}) != c.highlighted.end();
                EXPECT_EQ(Highlighted(column, index), wanted) << "tile " << column << "," << index;
            }
        }
        // The turn itself, played on the same board, takes those tiles and the landed number.
        GameBoard::Rules::Board board = GameBoard::BoardView::Read(columns);
        const GameBoard::Rules::TurnOutcome outcome = GameBoard::Rules::Turn::Play(board, c.column, PlayerValue, 1);
        // The landed number goes along with its matches: two highlighted tiles mean three removed.
        // Without a match it stays on the board, which gives 0 and not 1.
        EXPECT_EQ(outcome.landingRemoved, c.highlighted.empty() ? 0 : static_cast<int>(c.highlighted.size()) + 1);

        // Let go off the board, so nothing is shot.
        platform.MoveTo(ColumnScreenX(c.column), ScreenY(-6.0f));
        platform.RunFrames(1);
        platform.Release();
        platform.RunFrames(1);
    }
}

TEST_F(TrajectoryTest, NothingShowsWhileTheLevelIsNotRunning) {
    Fill(4, {7});
    // The level is ended before the press, over a 7 that would otherwise be highlighted. Several
    // frames then run so that a late preview would be noticed too.
    BusSystem::CallGameEndEvent(true);
    PressOver(4);
    platform.RunFrames(3);
    EXPECT_FALSE(beam->Object().ActiveSelf());
    EXPECT_FALSE(ghost->ActiveSelf());
    EXPECT_FALSE(Highlighted(4, 0));
}

}  // namespace
}  // namespace Src::Framework::InputSystem
