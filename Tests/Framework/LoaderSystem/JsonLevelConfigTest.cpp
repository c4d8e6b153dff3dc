/*
 * Fixes the file format of the level list from both sides: the exact indented text that is
 * written, and what reading makes of text that is complete, reordered, incomplete or mistyped.
 * Reading goes by member name and does not fail on any well-formed JSON tried here; what it cannot
 * use becomes zero or empty.
 */
#include "Framework/LoaderSystem/JsonLevelConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Storage/JsonValue.h"
#include "Framework/LoaderSystem/GameData.h"

namespace Src::Framework::LoaderSystem {
namespace {

using Engine::Storage::JsonValue;

TEST(JsonLevelConfigTest, WritesEveryLevelsMembersInOrderIndented) {
    const JsonLevelConfig config({GameData("12x;3;", 1, 4, 12, {3, 7}, 2), GameData("5", 0, 5, 8, {}, 0)});

    EXPECT_EQ(config.ToJson().Dump(4), R"({
    "levels": [
        {
            "encodedLevel": "12x;3;",
            "boardNumber": 1,
            "levelNo": 4,
            "remainingMoves": 12,
            "presetNumbers": [
                3,
                7
            ],
            "levelOfHardness": 2
        },
        {
            "encodedLevel": "5",
            "boardNumber": 0,
            "levelNo": 5,
            "remainingMoves": 8,
            "presetNumbers": [],
            "levelOfHardness": 0
        }
    ]
})");
}

TEST(JsonLevelConfigTest, ReadsBackWhatItWrote) {
    // The second level covers the edges of a round trip: an empty string, a negative number and an
    // empty array all have to come back as they were.
    const JsonLevelConfig config({GameData("x;91", 2, 0, 30, {1, 9, 5}, 3), GameData("", -1, 7, 0, {}, 1)});

    EXPECT_EQ(JsonLevelConfig::FromJson(JsonValue::Parse(config.ToJson().Dump(4))), config);
}

TEST(JsonLevelConfigTest, ReadsMembersByNameWhateverTheirOrder) {
    const auto config = JsonLevelConfig::FromJson(
        JsonValue::Parse(R"({"extra":1,"levels":[{"levelOfHardness":2,"presetNumbers":[4],"levelNo":3,)"
                         R"("encodedLevel":"7","boardNumber":1,"remainingMoves":9,"unknown":"x"}]})"));

    EXPECT_EQ(config, JsonLevelConfig({GameData("7", 1, 3, 9, {4}, 2)}));
}

TEST(JsonLevelConfigTest, MissingOrMistypedMembersReadAsZeroOrEmpty) {
    struct Case {
        const char* text;
        std::vector<GameData> expected;
    };
    // A bad element keeps its slot, so [2,"x",8] reads as {2, 0, 8} and the 8 stays at index 2.
    // The fraction 2.5 reads as 0 and is not cut to 2. A level that is no object still counts as
    // one default level, while a levels value that is no array gives no levels.
    const Case cases[] = {
        {R"({})", {}},
        {R"({"levels":{}})", {}},
        {R"({"levels":[{}]})", {GameData("", 0, 0, 0, {}, 0)}},
        {R"({"levels":[{"levelNo":6,"presetNumbers":[2,"x",8]}]})", {GameData("", 0, 6, 0, {2, 0, 8}, 0)}},
        {R"({"levels":[{"encodedLevel":5,"boardNumber":"1","remainingMoves":2.5,"presetNumbers":3}]})",
         {GameData("", 0, 0, 0, {}, 0)}},
        {R"({"levels":[7]})", {GameData()}},
        {R"([1,2])", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(JsonLevelConfig::FromJson(JsonValue::Parse(c.text)).levels, c.expected);
    }
}

}  // namespace
}  // namespace Src::Framework::LoaderSystem
