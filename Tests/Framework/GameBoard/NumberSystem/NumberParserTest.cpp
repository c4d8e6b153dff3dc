/*
 * Feeds level strings to a NumberParser and checks the tiles it builds, the start-up delay it
 * reports and what it logs. ParserScene wires a parser to nine empty columns through Init; Parse
 * then fills those columns and writes the delay to its second argument. Digits become tiles, 'x'
 * leaves a cell empty and ';' starts the next row. Faults in the string cost only the characters
 * concerned and give one warning, while a broken set-up builds no tiles and gives one error.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/LogCapture.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Framework/GameBoard/BoardGeometry.h"
#include "Framework/GameBoard/Column.h"
#include "Framework/GameBoard/NumberSystem/NumberParser.h"
#include "Framework/GameBoard/NumberSystem/NumberTransform.h"
#include "Framework/GameBoard/NumberSystem/TestTile.h"

namespace Src::Framework::GameBoard::NumberSystem {
namespace {

constexpr const char* LevelName = "level 7";

// A game scene cut down to what the parser needs: the tile holder, set off from the origin so that
// tiles must keep their world position when placed under it, and a standard board.
struct ParserScene {
    // The body runs after the members are built, so the columns exist when Init receives them
    // although they are declared last.
    ParserScene() {
        numbers.SetPosition({0.25f, -0.5f, 0.0f});
        parser.NumberParent = numbers;
        parser.NumberTemplate = Testing::BuildTile;
        parser.Init(columns, BoardGeometry::RowCount, LevelName);
    }

    // Must come first, since the two references below are bound to objects created in it.
    Engine::World world;
    Engine::SceneObject& numbers = world.CreateObject("Numbers");
    NumberParser& parser = world.CreateObject("Parser").AddComponent<NumberParser>();
    std::vector<Column> columns = std::vector<Column>(BoardGeometry::ColumnCount);
};

// Row r of the full board holds (r + c) % 10 in column c, so every column reads differently.
std::string FullBoard() {
    std::string level;
    for (int row = 0; row < BoardGeometry::RowCount; ++row) {
        // The separator goes before each row but the first, so the string does not end in ';'. It
        // begins "012345678;123456789;234567890".
        if (row > 0) level += ';';
        for (int column = 0; column < BoardGeometry::ColumnCount; ++column) level += char('0' + (row + column) % 10);
    }
    return level;
}

// The same formula with the loops swapped, giving what each column must read from the top: column
// 2 is "234567890". A 0 is a tile like any other digit.
std::array<std::string, 9> FullBoardColumns() {
    std::array<std::string, 9> columns;
    for (int column = 0; column < BoardGeometry::ColumnCount; ++column) {
        for (int row = 0; row < BoardGeometry::RowCount; ++row) columns[column] += char('0' + (row + column) % 10);
    }
    return columns;
}

struct ParseCase {
    const char* name;
    std::optional<std::string> level;  // none: the level has no string at all
    std::array<std::string, 9> columns;  // each column's digits from the top row down
    std::vector<std::string> warningMentions;  // empty: the string is good and nothing is logged
};

// A failed ASSERT leaves only this function, so the calling test goes on with its other checks.
void ExpectColumnsHold(const std::vector<Column>& columns, const std::array<std::string, 9>& expected) {
    std::size_t tileNumber = 0;
    for (int column = 0; column < BoardGeometry::ColumnCount; ++column) {
        SCOPED_TRACE(::testing::Message() << "column " << column);
        const auto& list = columns[column].NumberList;
        // Must hold before the loop, which uses the list's size to index the expected digits.
        ASSERT_EQ(list.size(), expected[column].size());
        for (int row = 0; row < static_cast<int>(list.size()); ++row, ++tileNumber) {
            SCOPED_TRACE(::testing::Message() << "row " << row);
            NumberTransform* tile = list[row].Get();
            ASSERT_NE(tile, nullptr);
            const char digit = expected[column][row];
            EXPECT_EQ(tile->Number, digit - '0');
            EXPECT_EQ(tile->NumberText->Text(), std::string(1, digit));
            const Engine::Vector3 cell = BoardGeometry::CellCenter(column, row);
            // Compared with a tolerance, since the holder's offset makes the world position the
            // result of float arithmetic.
            EXPECT_NEAR(tile->Object().Position().x, cell.x, 1e-5f);
            EXPECT_NEAR(tile->Object().Position().y, cell.y, 1e-5f);
            EXPECT_EQ(tile->Object().Parent()->Name(), "Numbers");
            // Parse places the tiles at once but at zero size; they grow in later frames.
            EXPECT_EQ(tile->Object().LocalScale(), Engine::Vector3::Zero());
        }
    }
}

std::size_t TileCount(const std::array<std::string, 9>& columns) {
    std::size_t count = 0;
    for (const std::string& column : columns) count += column.size();
    return count;
}

TEST(NumberParserTest, PutsEachDigitInItsColumnAndLeavesOutWhatDoesNotFit) {
    // An unknown character takes up no column: in "1a2;3" the 2 still lands in column 1. An 'x'
    // does take one, so in "1x3;456" the 5 has no tile above it and is dropped, while 4 and 6
    // stay. In the last case the second row keeps only its first 2: the next eight lie below empty
    // cells and the tenth is past the last column.
    const ParseCase cases[] = {
        {"empty string", "", {}, {}},
        {"only empty cells", "xxx;x;;xxxxxxxxx", {}, {}},
        {"short rows", "12x;3;", {"13", "2"}, {}},
        {"a digit after ';' starts at column 0", "123;45;6", {"146", "25", "3"}, {}},
        {"full board", FullBoard(), FullBoardColumns(), {}},
        {"full board closed by ';'", FullBoard() + ";", FullBoardColumns(), {}},
        {"unknown character", "1a2;3", {"13", "2"}, {"unknown character 'a'"}},
        {"row longer than the board", "1234567891;2", {"12", "2", "3", "4", "5", "6", "7", "8", "9"},
         {"past the last column"}},
        {"tenth row", "1;1;1;1;1;1;1;1;1;7", {"111111111"}, {"below the last row"}},
        {"digit below an empty cell", "1x3;456", {"14", "", "36"}, {"below an empty cell"}},
        {"no string at all", std::nullopt, {}, {"no level string"}},
        {"several faults in one line", "1?;2222222222", {"12"},
         {"unknown character '?'", "below an empty cell", "past the last column"}},
    };
    for (const ParseCase& test : cases) {
        SCOPED_TRACE(test.name);
        ParserScene scene;
        // Starts after the scene is built, so only lines logged by Parse are counted.
        Engine::LogCapture log;
        // A value Parse cannot produce, so the check fails if the delay is left unwritten, even
        // where 0 is expected.
        float delayTime = -1.0f;

        // A null pointer means there is no string, which earns a warning; an empty string is a
        // valid empty level and logs nothing.
        scene.parser.Parse(test.level ? &*test.level : nullptr, delayTime);

        ExpectColumnsHold(scene.columns, test.columns);
        // Only placed tiles use up a stagger: "123;45;6" gives six of them, while empty cells and
        // dropped digits add nothing.
        EXPECT_NEAR(delayTime, static_cast<float>(TileCount(test.columns)) * NumberParser::TileStagger, 1e-5f);
        if (test.warningMentions.empty()) {
            EXPECT_TRUE(log.Lines().empty());
            continue;
        }
        // However many faults the string has, they share one line that also names the level.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Warning);
        EXPECT_TRUE(log.Contains(LevelName));
        for (const std::string& mention : test.warningMentions) EXPECT_TRUE(log.Contains(mention)) << mention;
    }
}

TEST(NumberParserTest, TilesStartGrowingOneStaggerApartAndReachFullSize) {
    ParserScene scene;
    // Three of these frames make one stagger of 0.015 s, so the start times fall on whole frames.
    Engine::Platform::Headless::HeadlessPlatform platform(scene.world, 0.005f);
    float delayTime = 0.0f;
    scene.parser.Parse("12;3", delayTime);
    const Engine::SceneObject& first = scene.columns[0].NumberList[0]->Object();
    const Engine::SceneObject& second = scene.columns[1].NumberList[0]->Object();
    const Engine::SceneObject& third = scene.columns[0].NumberList[1]->Object();

    // 0.025 s: the first two have begun (at 0 and 0.015 s), the third begins at 0.03 s.
    platform.RunFrames(5);
    EXPECT_GT(first.LocalScale().x, 0.0f);
    EXPECT_GT(second.LocalScale().x, 0.0f);
    EXPECT_EQ(third.LocalScale(), Engine::Vector3::Zero());

    // 0.225 s: the first two have grown for 0.2 s, the third not yet.
    platform.RunFrames(40);
    EXPECT_EQ(first.LocalScale(), Engine::Vector3::One());
    EXPECT_EQ(second.LocalScale(), Engine::Vector3::One());
    EXPECT_LT(third.LocalScale().x, 1.0f);

    // 48 frames make 0.24 s. The third tile began at 0.03 s and needs 0.2 s, so it is full size by
    // now.
    platform.RunFrames(3);
    EXPECT_EQ(third.LocalScale(), Engine::Vector3::One());
}

TEST(NumberParserTest, BrokenSetUpIsReportedAsOneErrorInsteadOfCrashing) {
    struct SetUpCase {
        const char* name;
        // Applied after Init, so the fault has to be noticed by Parse itself.
        std::function<void(ParserScene&)> breakIt;
    };
    const SetUpCase cases[] = {
        {"no tile template", [](ParserScene& scene) { scene.parser.NumberTemplate = nullptr; }},
        {"template without a tile component",
         [](ParserScene& scene) {
             scene.parser.NumberTemplate = [](Engine::World& world) -> Engine::SceneObject& {
                 return world.CreateObject("Not a tile");
             };
         }},
    };
    for (const SetUpCase& test : cases) {
        SCOPED_TRACE(test.name);
        ParserScene scene;
        test.breakIt(scene);
        Engine::LogCapture log;
        float delayTime = -1.0f;

        scene.parser.Parse("123;45", delayTime);

        EXPECT_EQ(delayTime, 0.0f);
        for (const Column& column : scene.columns) EXPECT_TRUE(column.NumberList.empty());
        // The string has five digits, yet the failure is reported once rather than for each of
        // them.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Error);
        EXPECT_TRUE(log.Contains(LevelName));
    }
}

TEST(NumberParserTest, ParseWithoutInitIsReportedAsOneError) {
    Engine::World world;
    auto& parser = world.CreateObject("Parser").AddComponent<NumberParser>();
    // Set so that a missing template cannot be the cause of the error.
    parser.NumberTemplate = Testing::BuildTile;
    Engine::LogCapture log;
    float delayTime = -1.0f;

    parser.Parse("123", delayTime);

    EXPECT_EQ(delayTime, 0.0f);
    // Only the parser's own object exists, so no tile was built and left behind.
    EXPECT_EQ(world.ObjectCount(), 1u);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Error);
}

}  // namespace
}  // namespace Src::Framework::GameBoard::NumberSystem
