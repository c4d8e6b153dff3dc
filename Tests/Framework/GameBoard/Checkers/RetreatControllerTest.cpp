#include "Framework/GameBoard/Checkers/RetreatController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "CheckerScene.h"

namespace Src::Framework::GameBoard::Checkers {
namespace {

using Main::BusSystem;
using NumberSystem::NumberTransform;
using Testing::FramesUntil;
using TileRef = Engine::Ref<NumberTransform>;

class RetreatControllerTest : public Testing::CheckerScene {
protected:
    void SetUp() override {
        CheckerScene::SetUp();
        retreat = &world.CreateObject("Retreat").AddComponent<RetreatController>();
        retreat->Columns = &columns;
        retreat->NumberParent = numberParent;
        // Not a whole number of units per frame, so the last step of a slide overshoots.
        retreat->RetreatSpeed = 7.0f;
        BusSystem::CallGameStartEvent();
        platform.RunFrames(1);
    }

    // Fills a column and takes out some of its tiles the way a checker does: out of the list at once,
    // the scene object soon after.
    void FillWithGaps(int column, const std::vector<int>& numbers, const std::vector<int>& removedIndices) {
        Fill(column, numbers);
        auto& list = columns[static_cast<std::size_t>(column)].NumberList;
        for (int index = static_cast<int>(numbers.size()) - 1; index >= 0; --index) {
            if (std::find(removedIndices.begin(), removedIndices.end(), index) == removedIndices.end()) continue;
            world.Destroy(list[static_cast<std::size_t>(index)]->Object());
            list.erase(list.begin() + index);
        }
    }

    TileRef At(int column, int index) const {
        return columns[static_cast<std::size_t>(column)].NumberList[static_cast<std::size_t>(index)];
    }

    static float Height(const TileRef& tile) { return tile->Object().Position().y; }

    bool SlidesDone() const { return retreat->SlidesInProgress() == 0; }

    RetreatController* retreat = nullptr;
};

TEST_F(RetreatControllerTest, TilesBelowAGapSlideUpTopFirstAndEndExactlyInTheirCells) {
    FillWithGaps(2, {1, 2, 3, 4, 5, 6}, {2, 3});
    FillWithGaps(6, {7, 8, 9}, {0});
    const TileRef still[] = {At(2, 0), At(2, 1)};
    const TileRef firstOfTwo = At(2, 2);
    const TileRef secondOfTwo = At(2, 3);
    const TileRef firstOfSix = At(6, 0);
    const TileRef secondOfSix = At(6, 1);

    retreat->CheckBoard();
    platform.RunFrames(1);
    // The top mover of every column sets off at once; the next ones wait their turn.
    EXPECT_GT(Height(firstOfTwo), 0.0f);
    EXPECT_GT(Height(firstOfSix), 3.0f);
    EXPECT_EQ(Height(secondOfTwo), -1.0f);
    EXPECT_EQ(Height(secondOfSix), 2.0f);

    platform.RunFrames(FramesUntil(RetreatController::SlideStagger) - 2);
    EXPECT_EQ(Height(secondOfTwo), -1.0f);
    EXPECT_EQ(Height(secondOfSix), 2.0f);
    platform.RunFrames(1);
    EXPECT_GT(Height(secondOfTwo), -1.0f);
    EXPECT_GT(Height(secondOfSix), 2.0f);

    ASSERT_TRUE(platform.RunUntil([&] { return SlidesDone(); }, 2.0f));
    platform.RunSeconds(0.5f);
    const float columnTwoX = BoardGeometry::ColumnX(2);
    EXPECT_EQ(firstOfTwo->Object().Position(), Engine::Vector3(columnTwoX, 2.0f, 0.0f));
    EXPECT_EQ(secondOfTwo->Object().Position(), Engine::Vector3(columnTwoX, 1.0f, 0.0f));
    EXPECT_EQ(firstOfSix->Object().Position(), Engine::Vector3(BoardGeometry::ColumnX(6), 4.0f, 0.0f));
    EXPECT_EQ(secondOfSix->Object().Position(), Engine::Vector3(BoardGeometry::ColumnX(6), 3.0f, 0.0f));
    EXPECT_EQ(Height(still[0]), 4.0f);
    EXPECT_EQ(Height(still[1]), 3.0f);
    for (const TileRef& tile : {firstOfTwo, secondOfTwo, firstOfSix, secondOfSix}) {
        EXPECT_EQ(tile->Object().Parent(), &numberParent);
        EXPECT_EQ(tile->Object().LocalScale(), Engine::Vector3::One());
    }
}

TEST_F(RetreatControllerTest, TheBoardCheckComesInTheFrameAfterTheLastSlideArrived) {
    FillWithGaps(4, {1, 2, 3, 4}, {0, 1});
    retreat->CheckBoard();
    EXPECT_TRUE(retreat->IsUpdating());

    ASSERT_TRUE(platform.RunUntil([&] { return SlidesDone(); }, 2.0f));
    EXPECT_TRUE(boardCheckFrames.empty());
    platform.RunFrames(1);
    EXPECT_EQ(boardCheckFrames, std::vector<std::uint64_t>{Frame()});
    EXPECT_FALSE(retreat->IsUpdating());

    platform.RunSeconds(1.0f);
    EXPECT_EQ(boardCheckFrames.size(), 1u);
    EXPECT_TRUE(gameCheckFrames.empty());
}

TEST_F(RetreatControllerTest, WithNothingToMoveTheTurnEndsDuringTheCall) {
    Fill(0, {1, 2, 3});
    FillWithGaps(1, {4, 5, 6}, {2});
    const std::uint64_t callFrame = Frame();

    retreat->CheckBoard();
    EXPECT_EQ(gameCheckFrames, std::vector<std::uint64_t>{callFrame});
    EXPECT_FALSE(retreat->IsUpdating());

    platform.RunSeconds(1.0f);
    EXPECT_EQ(gameCheckFrames.size(), 1u);
    EXPECT_TRUE(boardCheckFrames.empty());
}

TEST_F(RetreatControllerTest, AfterTheGameEndedSlidesFinishButTheBoardIsNotCheckedAgain) {
    FillWithGaps(3, {1, 2, 3}, {0});
    const TileRef mover = At(3, 1);
    BusSystem::CallGameEndEvent(true);

    retreat->CheckBoard();
    ASSERT_TRUE(platform.RunUntil([&] { return SlidesDone(); }, 2.0f));
    platform.RunSeconds(1.0f);
    EXPECT_EQ(Height(mover), 3.0f);
    EXPECT_TRUE(boardCheckFrames.empty());
    EXPECT_TRUE(gameCheckFrames.empty());
}

TEST_F(RetreatControllerTest, OnArrivalTheTileBumpsOnAnAnchorAtItsCellsTopEdgeAndReturnsToTheBoard) {
    FillWithGaps(5, {1, 2}, {0});
    const TileRef mover = At(5, 0);
    retreat->CheckBoard();
    ASSERT_TRUE(platform.RunUntil([&] { return SlidesDone(); }, 2.0f));

    // The bump starts in the arrival frame itself, so the tile is checked where it hangs from the anchor.
    Engine::SceneObject* anchor = mover->Object().Parent();
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->Parent(), &anchorPool.Object());
    EXPECT_EQ(anchor->Position(), Engine::Vector3(BoardGeometry::ColumnX(5), 4.5f, 0.0f));
    EXPECT_EQ(mover->Object().LocalPosition(), Engine::Vector3(0.0f, -RetreatController::AnchorOffsetY, 0.0f));

    // Halfway through the bump the anchor is pressed flat and the tile is pushed up into it.
    const int halfBumpFrames = FramesUntil(RetreatController::BumpHalfSeconds) - 1;
    platform.RunFrames(halfBumpFrames);
    EXPECT_NEAR(anchor->LocalScale().y, RetreatController::BumpScaleY, 1e-4);
    EXPECT_GT(Height(mover), 4.0f);

    platform.RunFrames(FramesUntil(RetreatController::ReparentDelay) - halfBumpFrames - 1);
    EXPECT_EQ(mover->Object().Parent(), anchor);
    platform.RunFrames(1);
    EXPECT_EQ(mover->Object().Parent(), &numberParent);
    EXPECT_EQ(Height(mover), 4.0f);
}

TEST_F(RetreatControllerTest, WithoutAFreeAnchorTheTileStillSettlesExactlyAndTheChainGoesOn) {
    while (anchorPool.GetObject({}) != nullptr) {
    }
    FillWithGaps(7, {1, 2, 3}, {1});
    const TileRef mover = At(7, 1);
    retreat->CheckBoard();

    ASSERT_TRUE(platform.RunUntil([&] { return SlidesDone(); }, 0.45f));
    EXPECT_EQ(mover->Object().Position(), Engine::Vector3(BoardGeometry::ColumnX(7), 3.0f, 0.0f));
    EXPECT_EQ(mover->Object().Parent(), &numberParent);
    platform.RunFrames(1);
    EXPECT_EQ(boardCheckFrames.size(), 1u);

    platform.RunSeconds(0.3f);
    EXPECT_EQ(mover->Object().Position(), Engine::Vector3(BoardGeometry::ColumnX(7), 3.0f, 0.0f));
    EXPECT_EQ(mover->Object().LocalScale(), Engine::Vector3::One());
}

}  // namespace
}  // namespace Src::Framework::GameBoard::Checkers

namespace Src::Framework::GameBoard::Checkers {
namespace {

// Whether a tile moves is decided by its row alone: a tile drawn a hair off its cell stays, and a
// tile whose row changed slides even when it happens to be drawn at its new height.
TEST_F(RetreatControllerTest, ATileSlidesWhenItsRowChangedWhateverItsDrawnHeight) {
    Fill(3, {4, 5});
    At(3, 0)->Object().SetPosition(At(3, 0)->Object().Position() + Engine::Vector3(0.0f, 3e-6f, 0.0f));
    retreat->CheckBoard();
    EXPECT_FALSE(retreat->IsUpdating());
    EXPECT_EQ(gameCheckFrames.size(), 1u) << "nothing moved, so the turn is over at once";

    Fill(5, {1, 2});
    At(5, 1)->Row = 3;  // taken for a tile that sat two rows lower
    retreat->CheckBoard();
    EXPECT_TRUE(retreat->IsUpdating());
    EXPECT_EQ(At(5, 1)->Row, 1);
    platform.RunFrames(1);
    EXPECT_EQ(boardCheckFrames.size(), 1u) << "a slide ran, so the board is checked again";
    EXPECT_EQ(gameCheckFrames.size(), 1u);
}

// However long the frames, a slid tile ends up under the board exactly in its cell, even when its
// bump had not quite ended in the frame it was put back.
TEST_F(RetreatControllerTest, AtLongFramesASlidTileStillEndsExactlyInItsCell) {
    FillWithGaps(4, {1, 2, 3}, {0});
    const TileRef mover = At(4, 1);
    Engine::Platform::Headless::HeadlessPlatform coarse(world, 0.07f);
    retreat->CheckBoard();
    coarse.RunFrames(20);
    EXPECT_EQ(mover->Object().Parent(), &numberParent);
    EXPECT_EQ(mover->Object().Position(), BoardGeometry::CellCenter(4, 1));
    EXPECT_EQ(mover->Row, 1);
}

}  // namespace
}  // namespace Src::Framework::GameBoard::Checkers

namespace Src::Framework::GameBoard::Checkers {
namespace {

// The closer slides exactly the tiles the close-up step it is given names, whatever rows the tiles
// say they hold, and a step that names none ends the turn at once.
TEST_F(RetreatControllerTest, SlidesOnlyWhatTheCloseUpStepNames) {
    FillWithGaps(4, {1, 2, 3, 4}, {1});
    const TileRef named = At(4, 1);
    const TileRef unnamed = At(4, 2);
    ASSERT_EQ(unnamed->Row, 3);

    Rules::CloseUpStep nothing;
    nothing.counts[4] = 3;
    retreat->CheckBoard(nothing);
    EXPECT_EQ(gameCheckFrames, std::vector<std::uint64_t>{Frame()});
    EXPECT_FALSE(retreat->IsUpdating());
    EXPECT_EQ(named->Row, 2);

    Rules::CloseUpStep one;
    one.columns[4].Add({2, 1});
    one.counts[4] = 3;
    retreat->CheckBoard(one);
    EXPECT_TRUE(retreat->IsUpdating());
    ASSERT_TRUE(platform.RunUntil([&] { return SlidesDone(); }, 2.0f));
    platform.RunSeconds(0.5f);
    EXPECT_EQ(named->Object().Position(), BoardGeometry::CellCenter(4, 1));
    EXPECT_EQ(named->Row, 1);
    EXPECT_EQ(unnamed->Object().Position(), BoardGeometry::CellCenter(4, 3));
    EXPECT_EQ(unnamed->Row, 3);
    EXPECT_EQ(boardCheckFrames.size(), 1u);
    EXPECT_EQ(gameCheckFrames.size(), 1u);
}

}  // namespace
}  // namespace Src::Framework::GameBoard::Checkers
