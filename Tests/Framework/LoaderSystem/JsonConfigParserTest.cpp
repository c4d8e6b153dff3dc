/*
 * Checks how level list text becomes a JsonLevelConfig and how Parse then hands on that record's
 * levels. Two kinds of bad input are kept apart: text without a usable levels array gives no
 * record at all, while a bad member inside a level costs just that member. Either way the parser
 * reports in a single log line, which the tests capture and search.
 */
#include "Framework/LoaderSystem/JsonConfigParser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/LogCapture.h"
#include "Framework/LoaderSystem/ParseCases.h"

namespace Src::Framework::LoaderSystem {
namespace {

using Levels = std::vector<GameData>;

const GameData FirstLevel("12;x3;", 0, 0, 12, {4, 5}, 1);
const GameData SecondLevel("9;", 1, 1, 8, {}, 2);

std::string ListText(const Levels& levels) { return JsonLevelConfig(levels).ToJson().Dump(); }

// For depth 2 this gives "[[]]". The brackets balance, so Nested(200) is well-formed JSON and can
// be refused for its depth alone.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonConfigParserTest, ParseTextReadsALevelListAndRefusesAnythingElseInOneLogLine) {
    const Testing::ParseCase<Levels> cases[] = {
        {"two good levels", ListText({FirstLevel, SecondLevel}), Levels{FirstLevel, SecondLevel}, 0},
        {"an empty list", R"({"levels": []})", Levels{}, 0},
        {"unknown members are ignored", R"({"version": 3, "levels": []})", Levels{}, 0},
        {"not JSON", "{\"levels\": [", std::nullopt, 1},
        {"a number", "42", std::nullopt, 1},
        {"an array", "[]", std::nullopt, 1},
        {"no levels member", R"({"stages": []})", std::nullopt, 1},
        {"levels is not an array", R"({"levels": {"0": {}}})", std::nullopt, 1},
        {"nested past the reader's depth", "{\"levels\": " + Nested(200) + "}", std::nullopt, 1},
    };
    Testing::ExpectParses<Levels>(cases, [](const std::string& raw) -> std::optional<Levels> {
        const std::optional<JsonLevelConfig> config = JsonConfigParser().ParseText(raw);
        // Having no record stays apart from having a record with no levels: the first gives
        // nullopt, the second an empty vector.
        if (!config) return std::nullopt;
        return config->levels;
    });
}

// A level's broken members read as their defaults and the level keeps its place; one log line counts
// them and names the first.
TEST(JsonConfigParserTest, BrokenMembersReadAsDefaultsInPlaceAndAreReportedInOneLine) {
    struct Case {
        const char* name;
        std::string raw;
        Levels expected;
        const char* count;
        const char* first;
    };
    // The first text holds five bad values: encodedLevel 5, boardNumber "two", levelNo 0.5, the
    // preset "x" and the level 7. The second holds two, 1e400 and 2.5. A bad preset number becomes
    // 0 in its place, so [1, "x"] reads as {1, 0}.
    const Case cases[] = {
        {"mistyped members and a level that is no object", R"({"levels": [
            {"encodedLevel": 5, "boardNumber": "two", "levelNo": 0.5, "remainingMoves": 9,
             "presetNumbers": [1, "x"], "levelOfHardness": 0},
            7,
            {"encodedLevel": "9;", "boardNumber": 1, "levelNo": 1, "remainingMoves": 8, "presetNumbers": [],
             "levelOfHardness": 2}
        ]})",
         Levels{GameData("", 0, 0, 9, {1, 0}, 0), GameData(), SecondLevel}, "5 missing or mistyped",
         "level 0 'encodedLevel'"},
        // Whole floats read as integers; a number out of range is one bad value.
        {"whole floats and a number out of range", R"({"levels": [
            {"encodedLevel": "5;", "boardNumber": 1.0, "levelNo": 20.0, "remainingMoves": 1e400,
             "presetNumbers": [5.0, 2.5], "levelOfHardness": 3},
            {"encodedLevel": "9;", "boardNumber": 1, "levelNo": 1, "remainingMoves": 8, "presetNumbers": [],
             "levelOfHardness": 2}
        ]})",
         Levels{GameData("5;", 1, 20, 0, {5, 0}, 3), SecondLevel}, "2 missing or mistyped",
         "level 0 'remainingMoves'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::LogCapture log;

        const std::optional<JsonLevelConfig> config = JsonConfigParser().ParseText(c.raw);

        // A hard stop, because the next line dereferences the record; the check on the line count
        // below protects Lines()[0] in the same way.
        ASSERT_TRUE(config.has_value());
        EXPECT_EQ(config->levels, c.expected);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find(c.count), std::string::npos) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find(c.first), std::string::npos) << log.Lines()[0].text;
    }
}

TEST(JsonConfigParserTest, ParseGivesTheRecordsLevelsOrNothingWithoutARecord) {
    const JsonConfigParser parser;
    // The parentheses around the expected list keep the comma between its braces from splitting
    // the macro's arguments.
    EXPECT_EQ(parser.Parse(JsonLevelConfig({FirstLevel, SecondLevel})), (Levels{FirstLevel, SecondLevel}));
    EXPECT_EQ(parser.Parse(JsonLevelConfig()), Levels{});
    EXPECT_FALSE(parser.Parse(std::nullopt).has_value());
}

}  // namespace
}  // namespace Src::Framework::LoaderSystem
