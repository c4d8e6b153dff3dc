/*
 * Tests how BoardNumberChecker removes neighbouring tiles that hold equal numbers or add up to
 * ten, and what follows from a removal. The tests build small boards with Fill and start a check
 * directly or through the bus. The lists shrink during the check itself, while explosions and
 * points come in later frames, so tests that look at points run the platform on first. The count
 * of checks and the praise flag carry over between checks until the input unblock event.
 */
#include "Framework/GameBoard/Checkers/BoardNumberChecker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Random.h"
#include "Engine/Render/TextLabel.h"
#include "Framework/UI/FeedbackText.h"
#include "RemovingCheckerScene.h"

namespace Src::Framework::GameBoard::Checkers {
namespace {

using Engine::Haptics::ImpactStrength;
using Main::BusSystem;
using Testing::FramesUntil;

constexpr int Multiplier = 3;

class BoardNumberCheckerTest : public Testing::RemovingCheckerScene<BoardNumberChecker> {
protected:
    void SetUp() override {
        RemovingCheckerScene::SetUp();

        Engine::SceneObject& praiseObject = world.CreateObject("Praise");
        Engine::SceneObject& praiseLabel = world.CreateObject("PraiseLabel", &praiseObject);
        praiseLabel.SetActive(false);
        feedback = &praiseObject.AddComponent<UI::FeedbackText>();
        feedback->Texts = {"Nice"};
        feedback->Label = praiseLabel.AddComponent<Engine::Render::TextLabel>();
        feedback->Sound = praiseObject.AddComponent<Engine::Audio::AudioSource>(Testing::SilentClip("praise"));

        checker = &AddChecker("BoardChecker", "board-chime", Multiplier);
        checker->FeedbackText = *feedback;
        BusSystem::CallGameStartEvent();
    }

    // The cases of one test share a fixture, so tiles left by one case must go before the next is
    // filled. A reference whose tile is already destroyed is empty and is skipped; the list is
    // cleared either way.
    void ClearBoard() {
        for (Column& column : columns) {
            for (const auto& tile : column.NumberList) {
                if (tile) world.Destroy(tile->Object());
            }
            column.NumberList.clear();
        }
    }

    // Counts list entries, so a reference to a destroyed tile left in a list would still be
    // counted.
    int TileCount() const {
        int count = 0;
        for (const Column& column : columns) count += static_cast<int>(column.NumberList.size());
        return count;
    }

    int ClipsPlayed(const std::string& name) {
        int count = 0;
        for (const auto& played : platform.Audio().Played()) count += played.clipName == name ? 1 : 0;
        return count;
    }

    // Lets the explosions and the particles of the last check run out.
    void FinishEffects() {
        platform.RunSeconds(BoardNumberChecker::DestroyDelay + Testing::ParticleFlightSeconds + 0.1f);
    }

    UI::FeedbackText* feedback = nullptr;
    BoardNumberChecker* checker = nullptr;
};

TEST_F(BoardNumberCheckerTest, EveryTileOfAMatchingPairGoesOnceAndTheListsCloseUp) {
    struct Case {
        const char* name;
        std::vector<std::vector<int>> board;
        std::vector<std::vector<int>> left;
    };
    // In the third case the first 3 of column 0 matches the 3 after it and, as 3 + 7 = 10, the 7
    // beside it, yet leaves its list once. In the last case 2 and 8 go, but 6 sits in row 1, where
    // column 1 has no tile to compare.
    const Case cases[] = {
        {"a run of three across columns goes whole", {{}, {}, {4, 1}, {4}, {4, 2}, {3}}, {{}, {}, {1}, {}, {2}, {3}}},
        {"a run of three down a column goes whole", {{5, 2, 8, 2, 6}}, {{5, 6}}},
        {"a tile in two pairs goes once with both partners", {{3, 3, 5}, {7, 1}}, {{5}, {1}}},
        {"diagonal neighbours stay", {{1, 5}, {5, 2}}, {{1, 5}, {5, 2}}},
        {"a row pairs only where both columns reach", {{2, 6}, {8}, {4}}, {{6}, {}, {4}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ClearBoard();
        for (std::size_t column = 0; column < test.board.size(); ++column)
            Fill(static_cast<int>(column), test.board[column]);
        int expectedLeft = 0;
        for (const auto& column : test.left) expectedLeft += static_cast<int>(column.size());

        checker->Check(0, 0, 0);

        // Only the columns named by the case are compared here; the total below catches a tile in
        // another column.
        for (std::size_t column = 0; column < test.left.size(); ++column) {
            EXPECT_EQ(NumbersIn(static_cast<int>(column)), test.left[column]) << "column " << column;
        }
        EXPECT_EQ(TileCount(), expectedLeft);
    }
}

// The nth check credits (n + 1) squared times the multiplier per tile: 4 * 3 = 12 at the first, 9
// * 3 = 27 at the second. Four tiles give 48, then two give 54.
TEST_F(BoardNumberCheckerTest, PointsPerTileGrowWithTheSquareOfTheChecksInATurn) {
    Fill(0, {2, 8});
    Fill(1, {2, 2});
    BusSystem::CallBoardCheckEvent();
    FinishEffects();
    EXPECT_EQ(credited, (std::vector<int>(4, 4 * Multiplier)));
    EXPECT_EQ(TotalPoints(), 48);

    credited.clear();
    Fill(4, {6, 4});
    BusSystem::CallBoardCheckEvent();
    FinishEffects();
    EXPECT_EQ(credited, (std::vector<int>(2, 9 * Multiplier)));
    EXPECT_EQ(TotalPoints(), 54);
    EXPECT_EQ(checker->Counter(), 2);
}

TEST_F(BoardNumberCheckerTest, TheRemovedTilesExplodeTogether0_24SecondsLaterWithOneMediumPulse) {
    Fill(2, {4});
    Fill(3, {4});
    Fill(4, {4});
    // The references are copied before the check, which takes the tiles out of the column lists.
    // They turn empty when the tiles are destroyed, which shows the moment of the explosion.
    std::vector<Engine::Ref<NumberSystem::NumberTransform>> tiles = {columns[2].NumberList[0], columns[3].NumberList[0],
                                                                     columns[4].NumberList[0]};
    checker->Check(0, 0, 0);

    EXPECT_EQ(platform.Haptics().Impacts(),
              (std::vector<ImpactStrength>{ImpactStrength::Light, ImpactStrength::Light}));
    EXPECT_EQ(ClipsPlayed("match"), 1);
    EXPECT_EQ(ClipsPlayed("board-chime"), 1);
    for (const auto& tile : tiles) EXPECT_EQ(tile->NumberText->GetColor(), Engine::Color::White());

    // Stopping one frame short proves that nothing happens early. A delay of 0.24 s is 14.4 frames
    // at 60 a second, so the tiles are still there after 14 and gone after 15.
    platform.RunFrames(FramesUntil(BoardNumberChecker::DestroyDelay) - 1);
    for (const auto& tile : tiles) EXPECT_TRUE(tile);
    EXPECT_TRUE(credited.empty());
    platform.RunFrames(1);
    for (const auto& tile : tiles) EXPECT_FALSE(tile);
    EXPECT_EQ(platform.Haptics().Impacts(),
              (std::vector<ImpactStrength>{ImpactStrength::Light, ImpactStrength::Light, ImpactStrength::Medium}));
    std::size_t explosions = 0;
    for (std::size_t slot = 0; slot < explosionPool.SlotCount(); ++slot)
        explosions += explosionPool.Slot(slot)->ActiveSelf();
    EXPECT_EQ(explosions, 3u);
    FinishEffects();
    EXPECT_EQ(credited.size(), 3u);
}

TEST_F(BoardNumberCheckerTest, ACheckThatFindsNothingGivesOneLightPulseAndEndsTheTurnThroughTheCloser) {
    checker->RetreatController = AddRetreat();
    Fill(0, {1, 2});
    Fill(1, {3});

    checker->Check(0, 0, 0);
    EXPECT_EQ(platform.Haptics().Impacts(), std::vector<ImpactStrength>{ImpactStrength::Light});
    EXPECT_TRUE(platform.Audio().Played().empty());

    platform.RunSeconds(1.0f);
    ASSERT_EQ(gameCheckFrames.size(), 1u);
    // The frame number itself serves as the elapsed time, because this test runs no frames before
    // the check.
    EXPECT_NEAR(static_cast<double>(gameCheckFrames[0]), FramesUntil(BoardNumberChecker::RetreatDelay), 1.0);
    EXPECT_TRUE(boardCheckFrames.empty());
    EXPECT_EQ(ClipsPlayed("praise"), 0);
    EXPECT_EQ(NumbersIn(0), (std::vector<int>{1, 2}));
}

TEST_F(BoardNumberCheckerTest, ThePraiseShowsAtMostOncePerTurn) {
    // A seed whose first praise draw comes only at the third removing check, so "not before" is tested.
    std::uint32_t seed = 1;
    int praiseCheck = 0;
    // Replays the draws the checker will make, one per removing check until the first zero. The
    // loop stops at the first seed whose zero comes at draw three or later, and praiseCheck holds
    // the number of that draw.
    for (;; ++seed) {
        Engine::Random::Seed(seed);
        praiseCheck = 1;
        while (Engine::Random::Range(0, BoardNumberChecker::FeedbackChance) != 0) ++praiseCheck;
        if (praiseCheck >= 3) break;
    }
    // The search used up draws, so the generator goes back to the start of the chosen sequence.
    Engine::Random::Seed(seed);

    // Six checks past the praise show that it does not come back within the turn.
    for (int check = 1; check <= praiseCheck + 6; ++check) {
        SCOPED_TRACE("check " + std::to_string(check));
        Fill(0, {5});
        Fill(1, {5});
        checker->Check(0, 0, 0);
        EXPECT_EQ(ClipsPlayed("praise"), check >= praiseCheck ? 1 : 0);
        EXPECT_EQ(checker->CanShowFeedback(), check < praiseCheck);
    }
}

TEST_F(BoardNumberCheckerTest, TheNextPlayerNumberStartsTheCountAndThePraiseAfresh) {
    for (int check = 0; check < 2; ++check) {
        Fill(0, {5});
        Fill(1, {5});
        checker->Check(0, 0, 0);
    }
    FinishEffects();
    credited.clear();

    // Without the reset the next check would be the third of the turn and give 16 * 3 = 48 per
    // tile instead of 12.
    BusSystem::CallInputUnblockEvent();
    EXPECT_EQ(checker->Counter(), 0);
    EXPECT_TRUE(checker->CanShowFeedback());

    Fill(0, {1});
    Fill(1, {9});
    BusSystem::CallBoardCheckEvent();
    FinishEffects();
    EXPECT_EQ(checker->Counter(), 1);
    EXPECT_EQ(credited, (std::vector<int>(2, 4 * Multiplier)));
}

TEST_F(BoardNumberCheckerTest, WithEveryParticleBusyTheTilesPointsAreCreditedAtTheExplosion) {
    // With no particle to carry the points, the credit arrives in the frame of the explosion
    // instead of after a flight.
    ExhaustParticles();
    Fill(0, {2});
    Fill(1, {8});
    checker->Check(0, 0, 0);

    platform.RunFrames(FramesUntil(BoardNumberChecker::DestroyDelay) - 1);
    EXPECT_TRUE(credited.empty());
    platform.RunFrames(1);
    EXPECT_EQ(credited, (std::vector<int>(2, 4 * Multiplier)));
}

}  // namespace
}  // namespace Src::Framework::GameBoard::Checkers
