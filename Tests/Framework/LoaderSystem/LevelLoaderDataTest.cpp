/*
 * Pins the JSON form of the player's position: the text written, and the rule that a value which
 * is missing, mistyped, negative or out of range reads as 0.
 */
#include "Framework/LoaderSystem/LevelLoaderData.h"

#include <gtest/gtest.h>

#include "Engine/Storage/JsonValue.h"

namespace Src::Framework::LoaderSystem {
namespace {

using Engine::Storage::JsonValue;

TEST(LevelLoaderDataTest, WritesPositionThenRepeatedTimeIndented) {
    EXPECT_EQ(LevelLoaderData(17, 0).ToJson().Dump(4), "{\n    \"lastLevelNo\": 17,\n    \"repeatedTime\": 0\n}");
}

TEST(LevelLoaderDataTest, MissingMistypedOrNegativeMembersReadAsZero) {
    struct Case {
        const char* text;
        LevelLoaderData expected;
    };
    // 99999999999 does not fit a 32-bit int and reads as 0, while 6.0 is a whole number and reads
    // as 6. A bad member leaves the other one alone.
    const Case cases[] = {
        {R"({"repeatedTime":3,"lastLevelNo":12})", {12, 3}},
        {R"({"lastLevelNo":4})", {4, 0}},
        {R"({})", {0, 0}},
        {R"({"lastLevelNo":"4","repeatedTime":null})", {0, 0}},
        {R"({"lastLevelNo":99999999999})", {0, 0}},
        {R"(5)", {0, 0}},
        {R"({"lastLevelNo":-3})", {0, 0}},
        {R"({"lastLevelNo":6.0,"repeatedTime":1e400})", {6, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LevelLoaderData::FromJson(JsonValue::Parse(c.text)), c.expected);
    }
}

}  // namespace
}  // namespace Src::Framework::LoaderSystem
