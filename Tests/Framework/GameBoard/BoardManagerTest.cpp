/*
 * Checks how the board manager turns stored progress and a level list into a playable board. A
 * test writes the level files, sets up a BoardScene of separate objects wired together by hand,
 * and calls Build(), which runs the manager's Initialize(). What follows is read from the
 * components, from BusSystem's static state, from the log and from the recorded analytics events.
 * Frames are stepped by hand for the opening animation and the pacing. The files have to be
 * written before Build(), since the manager reads them there.
 */
#include "Framework/GameBoard/BoardManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Color.h"
#include "Engine/Core/LogCapture.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/TextLabel.h"
#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/TemporaryFolder.h"
#include "Framework/AdsSystem/AdsWrapper.h"
#include "Framework/GameBoard/NumberSystem/TestTile.h"
#include "Framework/LoaderSystem/GameStorage.h"
#include "Framework/LoaderSystem/LevelFiles.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/Player/PlayerTile.h"
#include "Services/Analytics/RecordingAnalytics.h"

namespace Src::Framework::GameBoard {
namespace {

using LoaderSystem::GameData;
using LoaderSystem::JsonLevelConfig;
using LoaderSystem::LevelFiles;
using LoaderSystem::LevelLoaderData;
using Main::BusSystem;
using Services::Analytics::RecordingAnalytics;

// Used to turn frame counts into seconds; the timing checks rest on the headless platform
// advancing by this much per frame.
constexpr float FrameSeconds = 1.0f / 60.0f;
constexpr float ProgressMargin = 0.75f;
constexpr float NumberMargin = -1.5f;
constexpr Engine::Color MaskColor{0.2f, 0.4f, 0.6f, 1.0f};

// Two board templates of different heights, so the one built can be told apart.
struct BoardShape {
    float topPoint;
    float lowPoint;
};
constexpr std::array<BoardShape, 2> Shapes{{{4.5f, -4.5f}, {5.25f, -5.0f}}};

// Ten tiles: row 0 holds 1 to 7, row 1 holds 8 and 9, row 2 a single 1.
const GameData FirstLevel{"1234567;89x;1", 0, 0, 12, {5, 2}, 1};
// The level's own number, 4, differs from its place in the list, 1, so a mix-up of the two shows.
const GameData FifthLevel{"55;5", 1, 4, 7, {2, 9}, 2};
// Board 7 lies past the two templates, the moves are negative and there is no preset number.
const GameData BrokenLevel{"3;3", 7, 9, -3, {}, 0};

// Gives one string per column, read from the top down, with '?' for a null tile. Rows 1234567, 89x
// and 1 make column 0 read "181". It holds for one-digit numbers, as the character is reached by
// adding to '0'.
std::vector<std::string> DigitsByColumn(const std::vector<Column>& columns) {
    std::vector<std::string> digits;
    for (const Column& column : columns) {
        std::string text;
        for (const auto& tile : column.NumberList) text += tile ? char('0' + tile->Number) : '?';
        digits.push_back(text);
    }
    return digits;
}

// The shape is captured by value, because the manager keeps the template and runs it later.
Engine::Template BoardTemplate(BoardShape shape) {
    // The settings sit one level below the board's root, as on the game's boards.
    return [shape](Engine::World& world) -> Engine::SceneObject& {
        Engine::SceneObject& root = world.CreateObject("Board");
        auto& settings = world.CreateObject("Frame", &root).AddComponent<BoardSettings>();
        settings.TopPoint = shape.topPoint;
        settings.LowPoint = shape.lowPoint;
        return root;
    };
}

// The game scene with everything the board build touches, each piece a plain object of its own.
struct BoardScene {
    explicit BoardScene(bool withMenu = true) {
        // Comes before the components exist, so that what they do to BusSystem while starting is
        // kept.
        BusSystem::ResetForTests();
        // Without this registration there is no menu to load, which one case relies on.
        if (withMenu) world.RegisterScene("MenuScene", [](Engine::World& w) { w.CreateObject("Menu"); });
        world.CreateObject("Main Camera").AddComponent<Engine::Render::Camera>(7.0f);
        BuildPanels();
        BuildBoardComponents();
        BuildManager();
        BusSystem::GameReadyEvent.Add(this, &BoardScene::OnGameReady);
        // One frame runs so that the components have been through their first one before Build().
        platform.RunFrames(1);
    }
    // Stands in for removing the handler by hand: the static event must not keep pointing at this
    // scene.
    ~BoardScene() { BusSystem::ResetForTests(); }
    // Events and components hold the addresses of members here, so a copy would not be wired up.
    BoardScene(const BoardScene&) = delete;
    BoardScene& operator=(const BoardScene&) = delete;

    void OnGameReady() { readyFrames.push_back(world.GetClock().FrameCount()); }

    // What the scene start-up does; the frame count is taken right before.
    void Build() {
        buildFrame = world.GetClock().FrameCount();
        manager->Initialize();
    }

    // Null until a board is built. The search goes into the children because the settings are not
    // on the board's root.
    BoardSettings* Settings() const {
        return manager->Board() ? manager->Board()->GetComponentInChildren<BoardSettings>() : nullptr;
    }
    // The parser is given this object as the parent for its tiles, so its children are the tiles
    // on the board.
    std::size_t TileCount() const { return numbers->Children().size(); }

    // The world comes first and so goes last. The plain pointers below refer to objects it owns
    // and must not be followed after a scene load has cleared them away.
    Engine::World world;
    Engine::Platform::Headless::HeadlessPlatform platform{world};
    Engine::SceneObject* progressBar = nullptr;
    Engine::Render::Sprite* mask = nullptr;
    Engine::Render::TextLabel* movesLabel = nullptr;
    Engine::Render::TextLabel* levelLabel = nullptr;
    Engine::SceneObject* numbers = nullptr;
    Checkers::GameCheckController* gameCheck = nullptr;
    Checkers::GhostNumberChecker* ghost = nullptr;
    Checkers::InstantiatedNumberChecker* landing = nullptr;
    Checkers::BoardNumberChecker* boardCheck = nullptr;
    Checkers::RetreatController* retreat = nullptr;
    InputSystem::Raycaster* raycaster = nullptr;
    InputSystem::Trajectory* trajectory = nullptr;
    InputSystem::MoveController* moves = nullptr;
    Main::LevelManager* levelManager = nullptr;
    Player::PlayerManager* player = nullptr;
    BoardSettingsController* settingsController = nullptr;
    BoardManager* manager = nullptr;
    std::vector<std::uint64_t> readyFrames;
    std::uint64_t buildFrame = 0;

private:
    void BuildPanels() {
        progressBar = &world.CreateObject("ProgressBar");
        // An x other than zero lets a test see that the build moves the bar in y alone.
        progressBar->SetPosition({1.5f, 0.0f, 0.0f});
        mask = &world.CreateObject("ProgressMask", progressBar)
                    .AddComponent<Engine::Render::Sprite>(Engine::Render::SpriteShape::Bar, 6.0f, 0.4f, MaskColor);
        settingsController = &world.CreateObject("BoardSettingsController").AddComponent<BoardSettingsController>();
        settingsController->ProgressBar = progressBar;
        settingsController->YMarginForProgressPanel = ProgressMargin;
        movesLabel = &world.CreateObject("MovesCount").AddComponent<Engine::Render::TextLabel>();
        moves = &world.CreateObject("MoveController").AddComponent<InputSystem::MoveController>();
        moves->MovesCount = *movesLabel;
        levelLabel = &world.CreateObject("LevelCount").AddComponent<Engine::Render::TextLabel>();
        levelManager = &world.CreateObject("LevelManager").AddComponent<Main::LevelManager>();
        levelManager->LevelCountText = *levelLabel;
    }

    void BuildBoardComponents() {
        gameCheck = &world.CreateObject("GameCheckController").AddComponent<Checkers::GameCheckController>();
        ghost = &world.CreateObject("GhostNumberChecker").AddComponent<Checkers::GhostNumberChecker>();
        landing = &world.CreateObject("InstantiatedNumberChecker").AddComponent<Checkers::InstantiatedNumberChecker>();
        boardCheck = &world.CreateObject("BoardNumberChecker").AddComponent<Checkers::BoardNumberChecker>();
        retreat = &world.CreateObject("RetreatController").AddComponent<Checkers::RetreatController>();
        raycaster = &world.CreateObject("Raycaster").AddComponent<InputSystem::Raycaster>();
        trajectory = &world.CreateObject("Trajectory").AddComponent<InputSystem::Trajectory>();
        player = &world.CreateObject("PlayerManager").AddComponent<Player::PlayerManager>();
        player->PlayerNumberTemplate = Player::Testing::BuildPlayerTile;
        // Stale numbers of some earlier board, which the build must replace.
        raycaster->RowCount = 3;
        trajectory->RowCount = 3;
    }

    void BuildManager() {
        Engine::SceneObject& root = world.CreateObject("BoardManager");
        // The tiles hang below the manager's object, so the scale of its opening animation applies
        // to them too.
        numbers = &world.CreateObject("Numbers", &root);
        auto& parser = world.CreateObject("NumberParser").AddComponent<NumberSystem::NumberParser>();
        parser.NumberParent = *numbers;
        parser.NumberTemplate = NumberSystem::Testing::BuildTile;
        manager = &root.AddComponent<BoardManager>();
        // Pushed in the order of Shapes, so a level's board number indexes both.
        for (const BoardShape& shape : Shapes) manager->Boards.push_back(BoardTemplate(shape));
        manager->BoardSettingsController = settingsController;
        manager->NumberParser = parser;
        manager->PlayerManager = player;
        manager->Raycaster = raycaster;
        manager->Trajectory = trajectory;
        manager->GhostNumberChecker = ghost;
        manager->InstantiatedNumberChecker = landing;
        manager->BoardNumberChecker = boardCheck;
        manager->RetreatController = retreat;
        manager->GameCheckController = gameCheck;
        manager->MoveController = moves;
        manager->LevelManager = levelManager;
        manager->ProgressBarAlphaMask = *mask;
        manager->YMarginForPlayerNumber = NumberMargin;
    }
};

// The data folder and the analytics client are the game's own for each test.
class BoardManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both setters are handed addresses of fixture members, so TearDown sets them back to null
        // before those members go.
        LoaderSystem::GameStorage::SetFolder(&folder);
        Services::Analytics::Analytics::SetCurrent(&analytics);
    }
    void TearDown() override {
        Services::Analytics::Analytics::SetCurrent(nullptr);
        LoaderSystem::GameStorage::SetFolder(nullptr);
        BusSystem::ResetForTests();
    }

    // The first argument is a position in the list, counted from 0, not a level's own number.
    static void StoreLevels(int lastLevelNo, std::vector<GameData> levels) {
        LevelFiles::WriteProgress(LevelLoaderData(lastLevelNo, 0));
        LevelFiles::WriteLevelList(JsonLevelConfig(std::move(levels)));
    }
    static std::vector<GameData> ThreeLevels() { return {FirstLevel, FifthLevel, BrokenLevel}; }

    ::Testing::TemporaryFolder temporary;
    Engine::Storage::DataFolder folder{temporary.Path()};
    RecordingAnalytics analytics;
};

TEST_F(BoardManagerTest, TheLevelAtTheStoredPositionIsBuiltAndHandedToEveryBoardComponent) {
    struct BuildCase {
        int lastLevelNo;
        std::size_t shape;
        std::vector<std::string> columns;
        int multiplier;
        const char* moves;
        int firstNumber;
    };
    // Worked through for position 0: the first characters of the three rows are 1, 8 and 1, hence
    // "181"; the x leaves no tile, so column 2 is just "3". The multiplier is the level's own
    // number plus one: 0 + 1 = 1 and 4 + 1 = 5.
    const BuildCase cases[] = {
        {0, 0, {"181", "29", "3", "4", "5", "6", "7", "", ""}, 1, "12", 5},
        {1, 1, {"55", "5", "", "", "", "", "", "", ""}, 5, "7", 2},
    };
    for (const BuildCase& buildCase : cases) {
        SCOPED_TRACE(::testing::Message() << "position " << buildCase.lastLevelNo);
        StoreLevels(buildCase.lastLevelNo, ThreeLevels());
        // The client outlives each scene, so the event of the pass before is dropped.
        analytics.Clear();
        BoardScene scene;
        scene.Build();

        BoardSettings* settings = scene.Settings();
        ASSERT_NE(settings, nullptr);
        const BoardShape shape = Shapes[buildCase.shape];
        EXPECT_FLOAT_EQ(settings->TopPoint, shape.topPoint);
        EXPECT_EQ(scene.manager->Board()->Parent(), &scene.manager->Object());
        EXPECT_EQ(DigitsByColumn(settings->Columns), buildCase.columns);

        // One list of columns for every component that works on the board.
        std::vector<Column>* columns = &settings->Columns;
        // Addresses are compared, not contents: a component with a copy of the list would miss
        // tiles added later.
        EXPECT_EQ(scene.raycaster->Columns, columns);
        EXPECT_EQ(scene.trajectory->Columns, columns);
        EXPECT_EQ(scene.ghost->Columns, columns);
        EXPECT_EQ(scene.landing->Columns, columns);
        EXPECT_EQ(scene.boardCheck->Columns, columns);
        EXPECT_EQ(scene.retreat->Columns, columns);
        EXPECT_EQ(scene.gameCheck->Columns, columns);
        EXPECT_EQ(scene.player->Columns, columns);
        EXPECT_EQ(scene.raycaster->RowCount, settings->RowCount);
        EXPECT_EQ(scene.trajectory->RowCount, settings->RowCount);

        EXPECT_EQ(scene.landing->LevelMultiplier, buildCase.multiplier);
        EXPECT_EQ(scene.boardCheck->LevelMultiplier, buildCase.multiplier);
        EXPECT_EQ(scene.gameCheck->LevelMultiplier, buildCase.multiplier);
        EXPECT_EQ(scene.levelLabel->Text(), "Level\n" + std::to_string(buildCase.multiplier));
        EXPECT_EQ(scene.movesLabel->Text(), buildCase.moves);
        EXPECT_FLOAT_EQ(scene.progressBar->Position().x, 1.5f);
        // The margin goes on top of the board: 4.5 + 0.75 = 5.25 for the first template, 5.25 +
        // 0.75 = 6 for the second.
        EXPECT_FLOAT_EQ(scene.progressBar->Position().y, shape.topPoint + ProgressMargin);

        // The first number is the level's first preset one, waiting below this board.
        ASSERT_NE(scene.player->ShownNumber(), nullptr);
        EXPECT_EQ(scene.player->PlayerNumber(), buildCase.firstNumber);
        // The margin is negative, so adding it goes down: -4.5 - 1.5 = -6, and -5 - 1.5 = -6.5.
        EXPECT_FLOAT_EQ(scene.player->ShownNumber()->Position().y, shape.lowPoint + NumberMargin);

        // Here and in the analytics event the level goes by its position, so the second case gives
        // 1 although the label shows 5.
        EXPECT_EQ(BusSystem::currentLevelNum, buildCase.lastLevelNo);
        EXPECT_EQ(BusSystem::totalLevelCount, 3);
        const RecordingAnalytics::Event levelStart{"level_start", {{"level", buildCase.lastLevelNo}}};
        EXPECT_EQ(analytics.Events(), std::vector<RecordingAnalytics::Event>{levelStart});
        const auto* ads = scene.world.FindFirst<AdsSystem::AdsWrapper>();
        ASSERT_NE(ads, nullptr);
        EXPECT_TRUE(ads->HasBanner());
    }
}

// The shown number and the multiplier are levelNo + 1, held to the largest int for the largest levelNo.
TEST_F(BoardManagerTest, TheLargestLevelNumberShowsAndScoresWithoutWrappingRound) {
    StoreLevels(0, {GameData{"12;", 0, 2147483647, 5, {8}, 0}});
    BoardScene scene;
    scene.Build();

    EXPECT_EQ(scene.landing->LevelMultiplier, 2147483647);
    EXPECT_EQ(scene.boardCheck->LevelMultiplier, 2147483647);
    EXPECT_EQ(scene.gameCheck->LevelMultiplier, 2147483647);
    EXPECT_EQ(scene.levelLabel->Text(), "Level\n2147483647");
}

TEST_F(BoardManagerTest, TenTilesPaceTheMaskTheFirstNumberAndTheGameReady) {
    StoreLevels(0, ThreeLevels());
    BoardScene scene;
    scene.Build();
    ASSERT_EQ(scene.TileCount(), 10u);
    // The start scale is set within Build(), before a frame has run.
    EXPECT_FLOAT_EQ(scene.manager->Object().LocalScale().x, BoardManager::OpeningStartScale);

    // delay = 10 x 0.015 s: the number waits 0.15 s, the mask fades over 0.3 s, ready at 0.45 s.
    std::optional<float> numberGrows;
    std::optional<float> maskGone;
    float peakScale = 0.0f;
    // Sixty frames make one second, enough for the longest effect, the 0.8 s opening.
    for (int frame = 1; frame <= 60; ++frame) {
        scene.platform.RunFrames(1);
        const float time = static_cast<float>(frame) * FrameSeconds;
        // The optionals keep the first time a condition held; later frames leave them alone.
        if (!numberGrows && scene.player->ShownNumber()->LocalScale().x > 0.0f) numberGrows = time;
        if (!maskGone && scene.mask->GetColor().a <= 1e-4f) maskGone = time;
        peakScale = std::max(peakScale, scene.manager->Object().LocalScale().x);
    }

    ASSERT_TRUE(numberGrows.has_value());
    // Times are sampled once per frame, so the tolerance is one and a half frames, 1.5 / 60 =
    // 0.025 s.
    EXPECT_NEAR(*numberGrows, 0.15f, 1.5f * FrameSeconds);
    ASSERT_TRUE(maskGone.has_value());
    EXPECT_NEAR(*maskGone, 0.3f, 1.5f * FrameSeconds);
    const Engine::Color faded = scene.mask->GetColor();
    // With alpha set back to 1 the colour equals the one it began with, so the fade changed alpha
    // alone.
    EXPECT_EQ(faded.WithAlpha(1.0f), MaskColor);
    // Raised once, 0.15 + 0.3 = 0.45 s after Build(), which is 27 frames.
    ASSERT_EQ(scene.readyFrames.size(), 1u);
    EXPECT_NEAR(static_cast<float>(scene.readyFrames[0] - scene.buildFrame) * FrameSeconds, 0.45f, 1.5f * FrameSeconds);

    // The opening swells the board past full size and settles at 1 after 0.8 s.
    EXPECT_NEAR(peakScale, BoardManager::OpeningPeakScale, 1e-3f);
    EXPECT_FLOAT_EQ(scene.manager->Object().LocalScale().x, 1.0f);
}

TEST_F(BoardManagerTest, ThePacingClocksStandStillWhileAnAdvertisementIsUp) {
    StoreLevels(0, ThreeLevels());
    BoardScene scene;
    scene.Build();
    // Set after Build(), and to different values, so the two clocks cannot be mistaken for each
    // other.
    BusSystem::InterstitialShownTime = 10.0f;
    BusSystem::RewardedVideoShownTime = 2.0f;

    scene.platform.RunFrames(30);
    // Thirty frames are half a second: 10 + 0.5 = 10.5.
    EXPECT_NEAR(BusSystem::InterstitialShownTime, 10.5f, 1e-3f);
    EXPECT_NEAR(BusSystem::RewardedVideoShownTime, 2.5f, 1e-3f);

    BusSystem::CallAdStartEvent();
    scene.platform.RunFrames(30);
    EXPECT_NEAR(BusSystem::InterstitialShownTime, 10.5f, 1e-3f);
    EXPECT_NEAR(BusSystem::RewardedVideoShownTime, 2.5f, 1e-3f);

    BusSystem::CallAdFinishedEvent();
    scene.platform.RunFrames(30);
    // Counting goes on from 10.5 to 11; the time under the advertisement is not made up.
    EXPECT_NEAR(BusSystem::InterstitialShownTime, 11.0f, 1e-3f);
    EXPECT_NEAR(BusSystem::RewardedVideoShownTime, 3.0f, 1e-3f);
}

TEST_F(BoardManagerTest, AnUnreadableOrNegativeProgressStartsTheFirstLevel) {
    struct ProgressCase {
        const char* name;
        std::optional<std::string> text;  // none: no file at all
        bool logged;
    };
    const ProgressCase cases[] = {{"missing", std::nullopt, true},
                                  {"not JSON", "{\"lastLevelNo\": 2", true},
                                  {"a negative position", "{\"lastLevelNo\": -1}", false}};
    for (const ProgressCase& progressCase : cases) {
        SCOPED_TRACE(progressCase.name);
        // A valid position 2 is stored first and then spoilt, so the ten tiles and the position 0
        // checked below have to come from the fallback.
        StoreLevels(2, ThreeLevels());
        if (progressCase.text) {
            folder.WriteAllText(LevelFiles::ProgressName, *progressCase.text);
        } else {
            std::filesystem::remove(folder.PathOf(LevelFiles::ProgressName));
        }
        BoardScene scene;
        // Begun after the scene is set up, so messages from its construction are left out.
        Engine::LogCapture log;
        scene.Build();

        // A negative position is readable, so it is turned into 0 without a log line naming the
        // file; the other two cases are logged.
        EXPECT_EQ(log.Contains(LevelFiles::ProgressName), progressCase.logged);
        EXPECT_EQ(scene.TileCount(), 10u);
        EXPECT_EQ(BusSystem::currentLevelNum, 0);
    }
}

// Level data the builder has to make sense of. Each fault is reported in one log line of its own.
TEST_F(BoardManagerTest, BadLevelDataIsReportedOnceAndHandledSoundly) {
    struct BadCase {
        const char* name;
        int lastLevelNo;
        bool withMenu;
        std::vector<std::vector<std::string>> lines;  // what each log line mentions, in order
        bool builds;
        const char* sceneAfter;  // the active scene once the frames have run
    };
    // The three levels stored hold positions 0 to 2, so 3 is the first one past the end.
    const BadCase cases[] = {
        // The broken level also has negative moves.
        {"board number past the templates", 2, true, {{"-3", "with 0"}, {"board 7", "board 0"}}, true, ""},
        {"position past the list, menu there", 3, true, {{"position 3", "3 levels", "menu"}}, false, "MenuScene"},
        {"position past the list, no menu", 5, false, {{"position 5", "3 levels", "no menu"}}, false, ""},
    };
    for (const BadCase& badCase : cases) {
        SCOPED_TRACE(badCase.name);
        StoreLevels(badCase.lastLevelNo, ThreeLevels());
        analytics.Clear();
        BoardScene scene(badCase.withMenu);
        std::vector<Engine::LogCapture::Line> lines;
        {
            // The capture ends with this block, so log lines from the frames run later are not
            // counted.
            Engine::LogCapture log;
            scene.Build();
            lines = log.Lines();
        }

        // The counts have to match before the loop, which uses one index for both lists.
        ASSERT_EQ(lines.size(), badCase.lines.size());
        for (std::size_t line = 0; line < lines.size(); ++line) {
            for (const std::string& mention : badCase.lines[line]) {
                EXPECT_NE(lines[line].text.find(mention), std::string::npos) << lines[line].text;
            }
        }
        if (badCase.builds) {
            ASSERT_NE(scene.Settings(), nullptr);
            EXPECT_FLOAT_EQ(scene.Settings()->TopPoint, Shapes[0].topPoint);
            // The text "3;3" is two rows of one tile, so column 0 reads "33".
            EXPECT_EQ(DigitsByColumn(scene.Settings()->Columns)[0], "33");
            // The stored -3 is held to 0.
            EXPECT_EQ(scene.moves->Moves, 0);
            EXPECT_EQ(scene.movesLabel->Text(), "0");
        } else {
            // Nothing is built and nothing is raised: no board, no tiles, no number, no banner.
            EXPECT_EQ(scene.manager->Board(), nullptr);
            EXPECT_EQ(scene.TileCount(), 0u);
            EXPECT_EQ(scene.player->ShownNumber(), nullptr);
            EXPECT_EQ(scene.world.FindFirst<AdsSystem::AdsWrapper>(), nullptr);
        }

        // A menu load clears the game scene away, so from here on only the records are read.
        scene.platform.RunSeconds(1.5f);
        EXPECT_EQ(scene.world.ActiveSceneName(), badCase.sceneAfter);
        EXPECT_EQ(scene.readyFrames.size(), badCase.builds ? 1u : 0u);
        EXPECT_EQ(analytics.Events().size(), badCase.builds ? 1u : 0u);
    }
}

TEST_F(BoardManagerTest, AMissingLevelListSendsThePlayerBackToTheMenu) {
    // Progress alone is written. The folder is new for this test, so there is no level list in it.
    LevelFiles::WriteProgress(LevelLoaderData(0, 0));
    BoardScene scene;
    Engine::LogCapture log;
    scene.Build();
    scene.platform.RunFrames(1);

    EXPECT_TRUE(log.Contains(LevelFiles::LevelListName));
    EXPECT_EQ(scene.world.ActiveSceneName(), "MenuScene");
    EXPECT_TRUE(scene.readyFrames.empty());
}

}  // namespace
}  // namespace Src::Framework::GameBoard
