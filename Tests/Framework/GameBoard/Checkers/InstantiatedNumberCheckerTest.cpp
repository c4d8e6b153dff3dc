/*
 * Lands shots on a simulated board and follows what comes of them, from the column lists changed
 * during the call to the explosions, points and turn events of later frames. Land appends a tile
 * and calls Check; frames are then run to just before and just past each delay to pin down when an
 * effect happens. A landing without a match, or one that leaves no gap, ends in a game check,
 * while one that makes tiles slide ends in a board check. The last test runs no frames and
 * compares the immediate result with the rules code on random boards.
 */
#include "Framework/GameBoard/Checkers/InstantiatedNumberChecker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Framework/GameBoard/BoardView.h"
#include "Framework/GameBoard/Rules/TurnSteps.h"
#include "RemovingCheckerScene.h"

namespace Src::Framework::GameBoard::Checkers {
namespace {

using Engine::Haptics::ImpactStrength;
using Main::BusSystem;
using NumberSystem::NumberTransform;
using Testing::FramesUntil;

// Points for each removed tile, the shot included: a shot with three matches earns 4 * 5 = 20.
constexpr int LandingMultiplier = 5;
constexpr Engine::Color LandingMatchedBackground = Engine::Color::FromBytes(240, 200, 40);
constexpr Engine::Color LandingMatchedForeground = Engine::Color::FromBytes(250, 230, 120);

class InstantiatedNumberCheckerTest : public Testing::RemovingCheckerScene<InstantiatedNumberChecker> {
protected:
    // The closer is created before the checker that refers to it, and the game start event goes
    // out once both are wired.
    void SetUp() override {
        RemovingCheckerScene::SetUp();
        retreat = &AddRetreat();
        checker = &AddChecker("LandingChecker", "landing-chime", LandingMultiplier);
        checker->RetreatController = *retreat;
        checker->MatchedBGColor = LandingMatchedBackground;
        checker->MatchedFGColor = LandingMatchedForeground;
        BusSystem::CallGameStartEvent();
    }

    // Lands a shot the way the shooter does: the tile joins its column first, then the check runs
    // against the tile it came to rest on.
    NumberTransform& Land(int column, int number) {
        // Taken before the shot is added, so it is the index of the tile above; afterwards the
        // same sum would give the shot itself. With {2} in the column it is 0 and the shot gets
        // index 1.
        const int yCoord = static_cast<int>(columns[static_cast<std::size_t>(column)].NumberList.size()) - 1;
        NumberTransform& shot = AddTile(column, number);
        checker->Check(column, yCoord, number);
        return shot;
    }

    std::vector<std::string> PlayedClips() {
        std::vector<std::string> names;
        for (const auto& played : platform.Audio().Played()) names.push_back(played.clipName);
        return names;
    }

    std::size_t ActiveExplosions() const {
        std::size_t active = 0;
        for (std::size_t slot = 0; slot < explosionPool.SlotCount(); ++slot) {
            if (explosionPool.Slot(slot)->ActiveSelf()) ++active;
        }
        return active;
    }

    // Both components belong to the world; these pointers are set in SetUp.
    RetreatController* retreat = nullptr;
    InstantiatedNumberChecker* checker = nullptr;
};

// The shot lands in row 1, next to 8 and 4 and under 2. With 3 these make 11, 7 and 5, and none
// equals 3, so nothing matches.
TEST_F(InstantiatedNumberCheckerTest, WithoutAMatchTheTurnEnds0_21SecondsAfterTheLandingAndItsLightPulse) {
    Fill(3, {9, 8});
    Fill(4, {2});
    Fill(5, {1, 4});
    const Engine::Ref<NumberTransform> shot = Land(4, 3);

    EXPECT_EQ(checker->MatchCount(), 0);
    EXPECT_EQ(NumbersIn(4), (std::vector<int>{2, 3}));
    EXPECT_EQ(platform.Haptics().Impacts(), std::vector<ImpactStrength>{ImpactStrength::Light});
    EXPECT_TRUE(PlayedClips().empty());

    // Stopping one frame short and then running a single frame shows that the event comes in
    // exactly that frame, not merely by then.
    platform.RunFrames(FramesUntil(InstantiatedNumberChecker::NoMatchDelay) - 1);
    EXPECT_TRUE(gameCheckFrames.empty());
    platform.RunFrames(1);
    ASSERT_EQ(gameCheckFrames.size(), 1u);
    EXPECT_EQ(gameCheckFrames[0], static_cast<std::uint64_t>(FramesUntil(InstantiatedNumberChecker::NoMatchDelay)));

    // A further second shows that the turn end is not repeated and that no late removal, credit or
    // second pulse follows.
    platform.RunSeconds(1.0f);
    EXPECT_EQ(gameCheckFrames.size(), 1u);
    EXPECT_TRUE(boardCheckFrames.empty());
    EXPECT_TRUE(credited.empty());
    EXPECT_TRUE(shot);
    EXPECT_EQ(platform.Haptics().Impacts(), std::vector<ImpactStrength>{ImpactStrength::Light});
}

// The shot lands in row 3: the 7 above and the 7 on the right make ten with it, and the 3 on the
// left is equal.
TEST_F(InstantiatedNumberCheckerTest, AllThreeNeighboursMatchingRemoveFourTilesForFourTimesTheMultiplier) {
    Fill(3, {1, 2, 6, 3});
    Fill(4, {5, 8, 7});
    Fill(5, {9, 4, 2, 7});
    // Taken before the landing, because Check removes these tiles from the lists and they could no
    // longer be found by index. A reference turns false once its tile is destroyed.
    std::vector<Engine::Ref<NumberTransform>> removed = {columns[4].NumberList[2], columns[3].NumberList[3],
                                                         columns[5].NumberList[3]};
    removed.emplace_back(Land(4, 3));

    // The lists are right at once; the tiles stay on screen, already in their matched look.
    EXPECT_EQ(checker->MatchCount(), 3);
    EXPECT_EQ(NumbersIn(3), (std::vector<int>{1, 2, 6}));
    EXPECT_EQ(NumbersIn(4), (std::vector<int>{5, 8}));
    EXPECT_EQ(NumbersIn(5), (std::vector<int>{9, 4, 2}));
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"match", "landing-chime"}));
    EXPECT_EQ(platform.Haptics().Impacts(), std::vector<ImpactStrength>{ImpactStrength::Light});
    for (const auto& tile : removed) {
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->NumberText->GetColor(), Engine::Color::White());
    }

    // The text is white at once, while the other two colours only need to have reached their
    // matched values by the last frame before the tiles go.
    platform.RunFrames(FramesUntil(InstantiatedNumberChecker::DestroyDelay) - 1);
    for (const auto& tile : removed) {
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->BackgroundSprite->GetColor(), LandingMatchedBackground);
        EXPECT_EQ(tile->ForegroundSprite->GetColor(), LandingMatchedForeground);
    }
    EXPECT_EQ(ActiveExplosions(), 0u);

    // One explosion for each of the four tiles, but a single medium pulse for them together.
    platform.RunFrames(1);
    for (const auto& tile : removed) EXPECT_FALSE(tile);
    EXPECT_EQ(ActiveExplosions(), 4u);
    EXPECT_EQ(platform.Haptics().Impacts(),
              (std::vector<ImpactStrength>{ImpactStrength::Light, ImpactStrength::Medium}));

    // Points are credited when the particles arrive, so the flight time has to pass first.
    platform.RunSeconds(Testing::ParticleFlightSeconds + 0.1f);
    EXPECT_EQ(credited, (std::vector<int>(4, LandingMultiplier)));
    EXPECT_EQ(TotalPoints(), 4 * LandingMultiplier);
    EXPECT_EQ(platform.Haptics().Impacts(),
              (std::vector<ImpactStrength>{ImpactStrength::Light, ImpactStrength::Medium}));
    // The removals left no gap, so the closer, called 0.35 s after the landing, ends the turn.
    ASSERT_EQ(gameCheckFrames.size(), 1u);
    EXPECT_NEAR(static_cast<double>(gameCheckFrames[0]), FramesUntil(InstantiatedNumberChecker::RetreatDelay), 1.0);
    EXPECT_TRUE(boardCheckFrames.empty());
}

TEST_F(InstantiatedNumberCheckerTest, AMatchClosesTheColumns0_35SecondsAfterTheLanding) {
    Fill(3, {1, 2, 6, 3, 8});
    Fill(4, {5, 8, 7});
    // This 8 starts in row 4, at y = 0. Taking out the 3 above it leaves it at index 3, whose cell
    // is at y = 1.
    const Engine::Ref<NumberTransform> below = columns[3].NumberList[4];
    Land(4, 3);
    ASSERT_EQ(NumbersIn(3), (std::vector<int>{1, 2, 6, 8}));

    const int retreatFrame = FramesUntil(InstantiatedNumberChecker::RetreatDelay);
    platform.RunFrames(retreatFrame - 1);
    EXPECT_EQ(below->Object().Position().y, 0.0f);
    platform.RunFrames(2);
    EXPECT_GT(below->Object().Position().y, 0.0f);

    ASSERT_TRUE(platform.RunUntil([&] { return !boardCheckFrames.empty(); }, 1.0f));
    // Gives the bump after the slide time to end; during it the tile is pushed above its cell and
    // the exact comparison would fail.
    platform.RunSeconds(0.3f);
    EXPECT_EQ(below->Object().Position().y, 1.0f);
    EXPECT_TRUE(gameCheckFrames.empty());
}

// With no particle free to carry the points, both tiles are credited in the explosion frame. The
// total after another second is still 10, so nothing is credited twice.
TEST_F(InstantiatedNumberCheckerTest, WithEveryParticleBusyTheTilesPointsAreCreditedAtTheExplosion) {
    ExhaustParticles();
    Fill(4, {7});
    Land(4, 3);

    platform.RunFrames(FramesUntil(InstantiatedNumberChecker::DestroyDelay) - 1);
    EXPECT_TRUE(credited.empty());
    platform.RunFrames(1);
    EXPECT_EQ(credited, (std::vector<int>{LandingMultiplier, LandingMultiplier}));
    EXPECT_EQ(ActiveExplosions(), 2u);
    platform.RunSeconds(1.0f);
    EXPECT_EQ(TotalPoints(), 2 * LandingMultiplier);
}

}  // namespace
}  // namespace Src::Framework::GameBoard::Checkers

namespace Src::Framework::GameBoard::Checkers {
namespace {

// Writes each move as column:from>to, so a tile going from row 2 to row 1 in column 4 reads "4:2>1
// ". A step without moves gives an empty text. The step's counts are not part of it.
std::string LandingMovesText(const Rules::CloseUpStep& step) {
    std::string text;
    for (std::size_t column = 0; column < step.columns.size(); ++column) {
        for (const Rules::TileMove move : step.columns[column]) {
            text += std::to_string(column) + ":" + std::to_string(move.FromRow) + ">" + std::to_string(move.ToRow) + " ";
        }
    }
    return text;
}

// On seeded boards the checker takes what the rules' landing step names and leaves the lists as the
// rules' close-up leaves the board, and hands the closer that very close-up.
TEST_F(InstantiatedNumberCheckerTest, PlaysTheRulesLandingAndCloseUpOnSeededBoards) {
    std::mt19937 random(31);
    // At most seven tiles, so the landed shot is the eighth at most and still fits the nine rows.
    std::uniform_int_distribution<int> height(0, 7);
    std::uniform_int_distribution<int> digit(1, 9);
    std::uniform_int_distribution<int> anyColumn(0, 8);
    int closedGaps = 0;
    for (int round = 0; round < 200; ++round) {
        // Each round starts from an empty board. As no frames run between rounds, delayed effects
        // of earlier landings do not interfere.
        for (Column& column : columns) {
            for (const auto& tile : column.NumberList) {
                if (tile) world.Destroy(tile->Object());
            }
            column.NumberList.clear();
        }
        for (int column = 0; column < BoardGeometry::ColumnCount; ++column) {
            for (int tile = height(random); tile > 0; --tile) AddTile(column, digit(random));
        }
        const int shotColumn = anyColumn(random);
        const int number = digit(random);
        // Read before the real landing changes the lists. The rules then play the shot on this
        // copy, and the trace text is built before that, so a failure shows the starting board.
        Rules::Board expected = BoardView::Read(columns);
        SCOPED_TRACE(expected.Encode() + " column " + std::to_string(shotColumn) + " number " + std::to_string(number));
        const Rules::LandingStep landing = Rules::TurnSteps::Land(expected, shotColumn, number, LandingMultiplier);
        Rules::CloseUpStep closeUp;
        // Without a match the step stays empty, so a close-up left over in the checker from an
        // earlier round would show up as a difference.
        if (landing.Matched()) closeUp = Rules::TurnSteps::CloseUp(expected);

        Land(shotColumn, number);
        EXPECT_EQ(checker->MatchCount(), static_cast<int>(landing.matching.Size()));
        EXPECT_EQ(checker->LastLanding().landed, landing.landed);
        EXPECT_EQ(LandingMovesText(checker->LastCloseUp()), LandingMovesText(closeUp));
        EXPECT_EQ(BoardView::Read(columns).Encode(), expected.Encode());
        closedGaps += closeUp.Moved() ? 1 : 0;
    }
    // The seed gives landings that leave gaps, so the close-up was more than an empty step.
    EXPECT_GT(closedGaps, 8);
}

}  // namespace
}  // namespace Src::Framework::GameBoard::Checkers
