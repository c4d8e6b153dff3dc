/*
 * Feeds hand-built level lists to LevelValidator and compares the complete vector of problems it
 * returns, so the wording, position and order of every message are pinned and an extra message
 * fails as surely as a missing one. GoodLevel is the faultless baseline, and With and Without each
 * change one member of it, which ties an expected message to a single cause. The tables cover one
 * fault at a time, then faults repeated within a level, then several faults across a list.
 */
#include "LevelValidator.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Engine/Storage/BoundedJson.h"

namespace Tools::Levels {

// GoogleTest finds this printer by argument-dependent lookup, so it stays in Tools::Levels,
// outside the unnamed namespace. Without it a failed comparison would dump raw bytes instead of
// text such as "1: levelNo is not a whole number".
void PrintTo(const LevelProblem& problem, std::ostream* out) { *out << problem.position << ": " << problem.message; }

namespace {

using nlohmann::ordered_json;

// The validator reads the list as the level file hands it on.
std::vector<LevelProblem> Validated(int boards, const ordered_json& levels) {
    // The count of boards sets the known range from 0 to boards - 1, so 1 leaves boardNumber 0 as
    // the only valid one.
    return LevelValidator(boards).Validate(Engine::Storage::BoundedJson::Value(levels));
}

// Must stay free of every fault, since the tables expect no message beyond the one their change
// causes. On its board the 4 and 5 of row 1 sit in columns 2 and 3, right under the 3 and 7 of row
// 0.
ordered_json GoodLevel() {
    return ordered_json::parse(R"({"encodedLevel": "xx373;xx45;", "boardNumber": 0, "levelNo": 0,
                                   "remainingMoves": 8, "presetNumbers": [4, 3, 5, 7, 3], "levelOfHardness": 0})");
}

// The subscript adds a member that does not exist yet, so a misspelled name would leave the good
// value in place and test nothing.
ordered_json With(const char* member, const ordered_json& value) {
    ordered_json level = GoodLevel();
    level[member] = value;
    return level;
}

// Erasing a name that is not there does nothing, so the name must match one in GoodLevel.
ordered_json Without(const char* member) {
    ordered_json level = GoodLevel();
    level.erase(member);
    return level;
}

TEST(LevelValidatorTest, EachKindOfProblemIsFoundWithItsPlace) {
    struct Case {
        const char* kind;
        ordered_json level;
        std::vector<std::string> expected;
    };
    // Some boards break a rule in more than one place yet expect one message. In
    // "123456789;1234567891;" the tenth cell of row 1 has nothing above it, but only the row
    // length is reported. Eleven one-cell rows name row 9, the first past the limit, without
    // counting row 10. In "12;123;" the 3 hangs because row 0 ends after column 1, so a short row
    // counts as empty beyond its end.
    const Case cases[] = {
        {"well-formed", GoodLevel(), {}},
        {"a final row without ;", With("encodedLevel", "123;45"), {}},
        {"bad character", With("encodedLevel", "12a;3"),
         {"encodedLevel: bad character 'a' at offset 2 (row 0, column 2); only 0-9, x and ; belong"}},
        {"unprintable character", With("encodedLevel", "1\t;"),
         {"encodedLevel: bad character \\x09 at offset 1 (row 0, column 1); only 0-9, x and ; belong"}},
        {"row too long", With("encodedLevel", "123456789;1234567891;"),
         {"encodedLevel: row 1 has 10 cells; a row holds at most 9"}},
        {"last row too long, no ;", With("encodedLevel", "xxxxxxxxxx1"),
         {"encodedLevel: row 0 has 11 cells; a row holds at most 9"}},
        {"too many rows", With("encodedLevel", "1;1;1;1;1;1;1;1;1;1;1;"),
         {"encodedLevel: a cell in row 9; a board holds at most 9 rows"}},
        {"digit below an x", With("encodedLevel", "1x3;456;"),
         {"encodedLevel: the tile at row 1, column 1 hangs below an empty cell"}},
        {"digit below a short row", With("encodedLevel", "12;123;"),
         {"encodedLevel: the tile at row 1, column 2 hangs below an empty cell"}},
        {"no tiles", With("encodedLevel", "xxx;x;"),
         {"encodedLevel: no tiles; the level would be won before the first shot"}},
        {"level string not a text", With("encodedLevel", 12), {"encodedLevel is not a text"}},
        {"unknown board", With("boardNumber", 1), {"boardNumber 1 is unknown; the game has boards 0 to 0"}},
        {"negative board", With("boardNumber", -1), {"boardNumber -1 is unknown; the game has boards 0 to 0"}},
        {"no moves", With("remainingMoves", 0), {"remainingMoves 0 is out of range; moves run from 1 to 99"}},
        {"too many moves", With("remainingMoves", 100), {"remainingMoves 100 is out of range; moves run from 1 to 99"}},
        {"moves missing", Without("remainingMoves"), {"remainingMoves is missing (reads as 0); moves run from 1 to 99"}},
        {"moves a fraction", With("remainingMoves", 7.5), {"remainingMoves is not a whole number"}},
        {"preset zero and ten", With("presetNumbers", ordered_json::array({1, 0, 9, 10})),
         {"presetNumbers[1] is 0; preset numbers run from 1 to 9 (and 1 more like it)"}},
        {"preset not a number", With("presetNumbers", ordered_json::array({"5"})), {"presetNumbers[0] is not a whole number"}},
        {"presets not a list", With("presetNumbers", 5), {"presetNumbers is not a list"}},
        {"level number text", With("levelNo", "3"), {"levelNo is not a whole number"}},
        {"not an object", ordered_json::array({1, 2}), {"is not a level object"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.kind);
        // The level under test stands between two good ones, so its problems must carry position 1
        // and the neighbours must add none.
        const ordered_json levels = ordered_json::array({GoodLevel(), test.level, GoodLevel()});
        std::vector<LevelProblem> expected;
        for (const std::string& message : test.expected) expected.push_back(LevelProblem{1, message});
        EXPECT_EQ(Validated(1, levels), expected);
    }
}

// However often a fault repeats in a level, it costs one line: a level string of ten million bad
// characters must not turn into a gigabyte of output.
TEST(LevelValidatorTest, EachKindOfFaultIsOneLineWithTheCountOfTheOthers) {
    struct Case {
        const char* kind;
        ordered_json level;
        std::vector<std::string> expected;
    };
    // The first fault of a kind is spelled out and the rest are counted. In "x1x;111;111;" columns
    // 0 and 2 are open at the top, so two tiles in row 1 and two in row 2 hang: one named and 3
    // more. The presets 0, 12 and -3 are out of range, while "x" and true are not numbers, which
    // gives two separate lines.
    const Case cases[] = {
        {"ten million bad characters", With("encodedLevel", "1" + std::string(10'000'000, 'a')),
         {"encodedLevel: bad character 'a' at offset 1 (row 0, column 1); only 0-9, x and ; belong (and 9999999 more like it)",
          "encodedLevel: row 0 has 10000001 cells; a row holds at most 9"}},
        {"tiles below empty cells", With("encodedLevel", "x1x;111;111;"),
         {"encodedLevel: the tile at row 1, column 0 hangs below an empty cell (and 3 more like it)"}},
        {"rows too long", With("encodedLevel", "1234567891;1234567891;1234567891;"),
         {"encodedLevel: row 0 has 10 cells; a row holds at most 9 (and 2 more like it)"}},
        {"two kinds of bad presets", With("presetNumbers", ordered_json::array({0, "x", 12, 5, true, -3})),
         {"presetNumbers[0] is 0; preset numbers run from 1 to 9 (and 2 more like it)",
          "presetNumbers[1] is not a whole number (and 1 more like it)"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.kind);
        std::vector<LevelProblem> expected;
        for (const std::string& message : test.expected) expected.push_back(LevelProblem{0, message});
        EXPECT_EQ(Validated(1, ordered_json::array({test.level})), expected);
    }
}

TEST(LevelValidatorTest, MoreBoardTemplatesMakeHigherBoardNumbersKnown) {
    // Three boards make 2 the highest known number, so the first level passes and only the second,
    // at position 1, is reported.
    const ordered_json levels = ordered_json::array({With("boardNumber", 2), With("boardNumber", 3)});

    EXPECT_EQ(Validated(3, levels),
              (std::vector<LevelProblem>{{1, "boardNumber 3 is unknown; the game has boards 0 to 2"}}));
}

TEST(LevelValidatorTest, EveryProblemOfALevelIsReportedInListOrder) {
    // The 2 in row 1 lies under the bad '?' and is not reported as hanging; only the 3 under the x
    // is. A bad character therefore does not count as an empty cell.
    ordered_json broken = With("encodedLevel", "1?x;x23;");
    broken["remainingMoves"] = 0;
    const ordered_json levels = ordered_json::array({broken, GoodLevel(), With("presetNumbers", ordered_json::array({11}))});

    // Problems are grouped by level, with the board string's before the move count's, and the good
    // level at position 1 leaves a gap in the positions.
    const std::vector<LevelProblem> expected{
        {0, "encodedLevel: bad character '?' at offset 1 (row 0, column 1); only 0-9, x and ; belong"},
        {0, "encodedLevel: the tile at row 1, column 2 hangs below an empty cell"},
        {0, "remainingMoves 0 is out of range; moves run from 1 to 99"},
        {2, "presetNumbers[0] is 11; preset numbers run from 1 to 9"}};
    EXPECT_EQ(Validated(1, levels), expected);
}

}  // namespace
}  // namespace Tools::Levels
