/*
 * Checks the three answers of GameCheckController to the game check event: an empty board wins,
 * even with no moves left; a full board or no moves left loses; otherwise the next number is asked
 * for. A Listener on the bus stores the answers with their frame numbers and, when the game ends,
 * notes what had been reported by then. On a win the moves left are first paid out one by one as
 * points, so those tests run the platform on and compare frame counts.
 */
#include "Framework/GameBoard/Checkers/GameCheckController.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Framework/GameBoard/BoardGeometry.h"
#include "Framework/GameBoard/NumberSystem/TestTile.h"
#include "Framework/GameBoard/Pools/PointParticle.h"
#include "Framework/GameBoard/Pools/PointParticlePool.h"
#include "Framework/Main/BusSystem.h"
#include "Services/Analytics/RecordingAnalytics.h"

namespace Src::Framework::GameBoard::Checkers {
namespace {

using Engine::Haptics::ImpactStrength;
using Main::BusSystem;
using Services::Analytics::Analytics;
using Services::Analytics::RecordingAnalytics;
using Event = RecordingAnalytics::Event;

// Shows up twice in the expected reports: as the value of the level parameter and in the key
// LevelNo_7.
constexpr int LevelIndex = 7;
constexpr int GameMultiplier = 3;
constexpr float FlightSeconds = 0.6f;

// Rounds to the nearest frame: 0.65 s is 39 frames, 1.75 s is 105. A wait can still end a frame to
// either side, hence the tolerance of 1 in the comparisons.
int FramesOf(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }

Engine::SceneObject& ParticleTemplate(Engine::World& world) {
    Engine::SceneObject& particle = world.CreateObject("PointParticle");
    particle.AddComponent<Pools::PointParticle>().duration = FlightSeconds;
    return particle;
}

// What the rest of the game hears from the check, with the frame each thing happened in.
struct Listener {
    // Both pointers must be set before an event arrives, as the handlers read the clock and the
    // analytics through them.
    Engine::World* world = nullptr;
    RecordingAnalytics* analytics = nullptr;
    std::vector<std::uint64_t> decreaseFrames;
    std::vector<std::uint64_t> pointFrames;
    std::vector<int> points;
    // Holds one entry per announcement, so an end announced twice would show as two entries.
    std::vector<bool> gameEnds;
    std::uint64_t gameEndFrame = 0;
    // This and the other AtGameEnd fields are copies taken inside the handler. They prove order:
    // work done after the announcement is missing from them, though it would show up at the end of
    // the test.
    std::size_t analyticsAtGameEnd = 0;
    int pointsAtGameEnd = 0;
    bool lostByOutOfMoveAtGameEnd = false;
    int nextTurns = 0;

    std::uint64_t Frame() const { return world->GetClock().FrameCount(); }
    int TotalPoints() const {
        int total = 0;
        for (int amount : points) total += amount;
        return total;
    }

    void OnDecrease() { decreaseFrames.push_back(Frame()); }
    void OnAddPoints(int amount) {
        points.push_back(amount);
        pointFrames.push_back(Frame());
    }
    void OnGameEnd(bool isWin) {
        gameEnds.push_back(isWin);
        gameEndFrame = Frame();
        analyticsAtGameEnd = analytics->Events().size();
        pointsAtGameEnd = TotalPoints();
        lostByOutOfMoveAtGameEnd = BusSystem::IsLostByOutOfMove;
    }
    void OnCreatePlayerNumber() { ++nextTurns; }
};

class GameCheckControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        BusSystem::ResetForTests();
        BusSystem::currentLevelNum = LevelIndex;
        Analytics::SetCurrent(&analytics);
        listener.world = &world;
        listener.analytics = &analytics;
        BusSystem::DecreaseMoveEvent.Add(&listener, &Listener::OnDecrease);
        BusSystem::AddPointsEvent.Add(&listener, &Listener::OnAddPoints);
        BusSystem::GameEndEvent.Add(&listener, &Listener::OnGameEnd);
        BusSystem::CreatePlayerNumberEvent.Add(&listener, &Listener::OnCreatePlayerNumber);

        // The scene is built after the reset, which would otherwise drop the controller's subscription.
        pool = &world.CreateObject("PointParticlePool").AddComponent<Pools::PointParticlePool>();
        pool->Template = ParticleTemplate;
        pool->WarmUp();
        Engine::SceneObject& moveCounter = world.CreateObject("MoveCount");
        moveCounter.SetPosition({-2.0f, 6.0f, 0.0f});
        Engine::SceneObject& scoreLabel = world.CreateObject("ScoreText");
        scoreLabel.SetPosition({2.0f, 6.0f, 0.0f});
        check = &world.CreateObject("GameCheck").AddComponent<GameCheckController>();
        check->Columns = &columns;
        check->MoveCountTransform = moveCounter;
        check->ScoreText = scoreLabel;
        check->AudioClip = Engine::Audio::MakeClip("bonus", std::vector<std::int16_t>(100), 1000);
        check->LevelMultiplier = GameMultiplier;
    }
    void TearDown() override {
        // The current analytics and the bus subscriptions point into this fixture, so both are
        // cleared before it is destroyed.
        Analytics::SetCurrent(nullptr);
        BusSystem::ResetForTests();
    }

    // Fills the columns from the left, nine tiles each.
    void PlaceTiles(int count) {
        for (int index = 0; index < count; ++index) {
            auto* tile = NumberSystem::Testing::BuildTile(world).GetComponent<NumberSystem::NumberTransform>();
            // Integer division picks the column: with nine rows, tile 8 goes to column 0 and tile
            // 9 to column 1. A count above 81 would run past the last column.
            columns[static_cast<std::size_t>(index / BoardGeometry::RowCount)].NumberList.push_back(tile);
        }
    }

    // Frames run since the check, when the check happened at frame `start`.
    static int Since(std::uint64_t start, std::uint64_t frame) { return static_cast<int>(frame - start); }

    // The standard event comes first, then the game's own; the order counts, because the tests
    // compare whole vectors. For level 7 and value 4 the second event carries LevelNo_7 = 4.
    std::vector<Event> LevelEvents(std::string_view standardName, const std::string& ownName, int value) const {
        return {Event{std::string(standardName), {{std::string(Analytics::ParameterLevel), LevelIndex}}},
                Event{ownName, {{"LevelNo_" + std::to_string(LevelIndex), value}}}};
    }

    Engine::World world;
    Engine::Platform::Headless::HeadlessPlatform platform{world};
    RecordingAnalytics analytics;
    Listener listener;
    std::vector<Column> columns = std::vector<Column>(BoardGeometry::ColumnCount);
    Pools::PointParticlePool* pool = nullptr;
    GameCheckController* check = nullptr;
};

// The time runs from the check to the win announcement and includes 0.15 s per move.
struct WinCase {
    int movesLeft;
    float secondsToWin;
};

class GameCheckWinTest : public GameCheckControllerTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(GameCheckWinTest, AnEmptyBoardTurnsTheMovesLeftIntoPointsThenAnnouncesTheWin) {
    const WinCase winCase = GetParam();
    check->MoveCount = winCase.movesLeft;
    const auto moves = static_cast<std::size_t>(winCase.movesLeft);
    const std::uint64_t start = world.GetClock().FrameCount();

    BusSystem::CallGameCheckEvent();
    // The extra half second leaves room for a second announcement, which the next check would
    // catch.
    platform.RunSeconds(winCase.secondsToWin + 0.5f);

    ASSERT_EQ(listener.gameEnds, std::vector<bool>{true});
    EXPECT_NEAR(Since(start, listener.gameEndFrame), FramesOf(winCase.secondsToWin), 1);
    // One decrease per move, 0.15 s (9 frames) apart, the first with the check itself.
    ASSERT_EQ(listener.decreaseFrames.size(), moves);
    for (std::size_t move = 0; move < moves; ++move) {
        EXPECT_NEAR(Since(start, listener.decreaseFrames[move]), static_cast<int>(move) * 9, 1);
    }
    // The controller itself counts the moves down; the listener only records the decreases.
    EXPECT_EQ(check->MoveCount, 0);
    // Every bonus particle has landed before the win is announced, and the first one only after its flight.
    EXPECT_EQ(listener.pointsAtGameEnd, winCase.movesLeft * 100 * GameMultiplier);
    EXPECT_EQ(listener.points, std::vector<int>(moves, 100 * GameMultiplier));
    // With no moves left no points arrive, and front() must not be called on an empty vector.
    if (moves > 0) {
        EXPECT_NEAR(Since(start, listener.pointFrames.front()), FramesOf(FlightSeconds), 1);
    }
    EXPECT_EQ(platform.Haptics().Impacts(), std::vector<ImpactStrength>(moves, ImpactStrength::Medium));
    EXPECT_EQ(platform.Audio().Played().size(), moves);
    EXPECT_EQ(analytics.Events(),
              LevelEvents(Analytics::EventLevelUp, "On_Win_Remaining_Move_Count", winCase.movesLeft));
    EXPECT_EQ(listener.analyticsAtGameEnd, 2u);
}

// The wins fall at frames 39, 60 and 105. With four moves the last particle starts at frame 27 and
// lands at 27 + 36 = 63, well before the announcement. The move counts name the tests, so they
// must differ.
INSTANTIATE_TEST_SUITE_P(MovesLeft, GameCheckWinTest,
                         ::testing::Values(WinCase{0, 0.65f}, WinCase{1, 0.15f + 0.85f},
                                           WinCase{4, 4 * 0.15f + 1.15f}),
                         [](const ::testing::TestParamInfo<WinCase>& info) {
                             return std::to_string(info.param.movesLeft);
                         });

TEST_F(GameCheckControllerTest, WithEveryParticleBusyTheBonusIsCreditedAtOnceAndTheWinStillComes) {
    // Every particle of the pool is taken, as if a big clear were still flying to the score.
    while (pool->GetObject({}) != nullptr) continue;
    check->MoveCount = 2;
    const std::uint64_t start = world.GetClock().FrameCount();

    BusSystem::CallGameCheckEvent();
    // Checked before a frame runs: without a free particle the first 300 points come within the
    // call itself.
    EXPECT_EQ(listener.points, std::vector<int>{100 * GameMultiplier});
    platform.RunSeconds(0.15f * 2 + 1.15f + 0.5f);

    EXPECT_EQ(listener.points, std::vector<int>(2, 100 * GameMultiplier));
    ASSERT_EQ(listener.pointFrames.size(), 2u);
    // The second payment keeps its place 0.15 s after the first, and the win still falls at 0.3 +
    // 1.15 = 1.45 s, frame 87, though no bonus is in flight.
    EXPECT_NEAR(Since(start, listener.pointFrames[1]), 9, 1);
    EXPECT_EQ(listener.gameEnds, std::vector<bool>{true});
    EXPECT_NEAR(Since(start, listener.gameEndFrame), FramesOf(0.15f * 2 + 1.15f), 1);
    EXPECT_EQ(analytics.Events(), LevelEvents(Analytics::EventLevelUp, "On_Win_Remaining_Move_Count", 2));
}

// The name becomes part of the test's name, so it must be unique and hold no spaces or
// punctuation.
struct LossCase {
    const char* name;
    int tiles;
    int movesLeft;
    bool lostByOutOfMove;
};

class GameCheckLossTest : public GameCheckControllerTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(GameCheckLossTest, AFullBoardOrNoMovesLeftLosesTheLevel) {
    const LossCase lossCase = GetParam();
    PlaceTiles(lossCase.tiles);
    check->MoveCount = lossCase.movesLeft;
    // The flag starts at the opposite of the expected value, so the test passes only if the
    // controller writes it, be it true or false.
    BusSystem::IsLostByOutOfMove = !lossCase.lostByOutOfMove;

    BusSystem::CallGameCheckEvent();
    platform.RunSeconds(2.0f);

    EXPECT_EQ(listener.gameEnds, std::vector<bool>{false});
    // The lose panel reads the flag and the reports are out by the time it hears of the loss.
    EXPECT_EQ(listener.lostByOutOfMoveAtGameEnd, lossCase.lostByOutOfMove);
    EXPECT_EQ(listener.analyticsAtGameEnd, 2u);
    // A loss reports the tiles still on the board, not the moves: the second case sends 12.
    EXPECT_EQ(analytics.Events(),
              LevelEvents(Analytics::EventLevelEnd, "On_Lose_Remaining_Number_Count", lossCase.tiles));
    EXPECT_EQ(listener.nextTurns, 0);
    EXPECT_TRUE(listener.decreaseFrames.empty());
}

// A full board is nine columns of nine, 81 tiles. When both reasons hold, running out of moves
// decides the flag; a full board alone leaves it false.
INSTANTIATE_TEST_SUITE_P(Boards, GameCheckLossTest,
                         ::testing::Values(LossCase{"FullBoardWithMovesLeft", 81, 5, false},
                                           LossCase{"MovesUsedUpWithTilesLeft", 12, 0, true},
                                           LossCase{"FullBoardWithNoMovesLeft", 81, 0, true}),
                         [](const ::testing::TestParamInfo<LossCase>& info) { return info.param.name; });

TEST_F(GameCheckControllerTest, ABoardWithRoomAndMovesLeftAsksForTheNextNumber) {
    // One free cell and one move left is the closest a board gets to both kinds of loss without
    // being lost.
    PlaceTiles(80);
    check->MoveCount = 1;

    BusSystem::CallGameCheckEvent();
    platform.RunSeconds(2.0f);

    EXPECT_EQ(listener.nextTurns, 1);
    EXPECT_TRUE(listener.gameEnds.empty());
    EXPECT_TRUE(analytics.Events().empty());
    EXPECT_TRUE(listener.decreaseFrames.empty());
}

TEST_F(GameCheckControllerTest, AnInactiveControllerIgnoresTheCheck) {
    PlaceTiles(3);
    check->MoveCount = 2;
    check->Object().SetActive(false);

    // This call falls while the controller is inactive. A final count of 1 shows that it was
    // dropped, not kept for later, and that the controller answers again once active.
    BusSystem::CallGameCheckEvent();
    check->Object().SetActive(true);
    BusSystem::CallGameCheckEvent();

    EXPECT_EQ(listener.nextTurns, 1);
}

}  // namespace
}  // namespace Src::Framework::GameBoard::Checkers
