/*
 * Pins down how JSON values are built, dumped, parsed and read back with fallbacks. Tests build or
 * parse a small record of their own and mostly compare its Dump text, because equal text proves
 * both the content and the member order. The middle tests cover ownership: views that look into a
 * value, copies that stand alone, and moves that leave null behind. The last ones cover bad text,
 * the nesting limit and numbers too large to hold.
 */
#include "Engine/Storage/JsonValue.h"

#include <gtest/gtest.h>

#include "Engine/Storage/JsonText.h"

#include <string>

namespace Engine::Storage {
namespace {

// Wraps inner in depth pairs of brackets, so Nested(2, "7") gives [[7]]. Without inner the
// innermost array is empty but still counts as a level.
std::string Nested(int depth, std::string_view inner = "") {
    return std::string(depth, '[') + std::string(inner) + std::string(depth, ']');
}

TEST(JsonValueTest, WritesMembersInTheOrderTheyWereSet) {
    JsonValue record = JsonValue::Object();
    record.Set("zeta", JsonValue::Int(1))
        .Set("alpha", JsonValue::Array().Append(JsonValue::Bool(true)).Append(JsonValue::Null()))
        .Set("mid", JsonValue::Object().Set("name", JsonValue::String("x")));

    EXPECT_EQ(record.Dump(), R"({"zeta":1,"alpha":[true,null],"mid":{"name":"x"}})");
    // With an indent, each level adds that many spaces and a space follows the colon. No newline
    // comes after the last brace.
    EXPECT_EQ(record.Dump(2), "{\n  \"zeta\": 1,\n  \"alpha\": [\n    true,\n    null\n  ],\n"
                              "  \"mid\": {\n    \"name\": \"x\"\n  }\n}");
}

TEST(JsonValueTest, ParseThenDumpKeepsTheTextsMemberOrder) {
    // The members are out of alphabetical order on purpose (b before a, y before x), so a tree
    // that sorted its keys would fail here.
    const std::string text = R"({"b":2,"a":{"y":[3,"s"],"x":-1.5},"c":false})";
    const JsonValue parsed = JsonValue::Parse(text);

    EXPECT_EQ(parsed.Dump(), text);
    // White space is not part of the value, so the indented text must parse to an equal tree.
    EXPECT_EQ(JsonValue::Parse(parsed.Dump(4)), parsed);
}

TEST(JsonValueTest, FloatsAreWrittenWithTheFewestDigitsThatReadBackTheSame) {
    struct Case {
        float value;
        const char* text;
    };
    // Digits must be chosen for a float, not a double: 0.1f widened to double would print as
    // 0.10000000149011612. Whole values keep ".0", so their text still shows a fraction.
    const Case cases[] = {
        {0.1f, "0.1"}, {40.0f, "40.0"}, {-2.5f, "-2.5"}, {33.3f, "33.3"}, {16777216.0f, "16777216.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const JsonValue number = JsonValue::Float(c.value);
        EXPECT_EQ(number.Dump(), c.text);
        EXPECT_EQ(JsonValue::Parse(number.Dump()).AsFloat(), c.value);
    }
}

TEST(JsonValueTest, SettingAnExistingMemberReplacesItInPlace) {
    JsonValue record = JsonValue::Object();
    // The second "first" keeps its place ahead of "second" and may change kind, here from number
    // to string. No duplicate member is added, so the size stays 2.
    record.Set("first", JsonValue::Int(1)).Set("second", JsonValue::Int(2)).Set("first", JsonValue::String("again"));

    EXPECT_EQ(record.Dump(), R"({"first":"again","second":2})");
    EXPECT_EQ(record.Size(), 2u);
}

TEST(JsonValueTest, MissingOrMistypedMembersReadAsTheFallback) {
    const JsonValue record = JsonValue::Parse(R"({"whole":7,"negative":-3,"fraction":2.5,"text":"hi","flag":true,)"
                                              R"("huge":10000000000,"list":[1],"nested":{},"wholeFloat":20.0,)"
                                              R"("negativeFloat":-4.0,"hugeFloat":3e9,"overflow":7e777})");
    struct Case {
        const char* member;
        int expectedInt;
        float expectedFloat;
        std::string expectedString;
        bool expectedBool;
    };
    // No lossy conversion takes place: 2.5 read as an int gives the fallback 42, not 2, while 20.0
    // loses nothing and reads as 20. The member "huge" does not fit an int but still reads as a
    // float. 7e777 fits no number type, so even GetFloat gives its fallback.
    const Case cases[] = {
        {"whole", 7, 7.0f, "-", false},
        {"negative", -3, -3.0f, "-", false},
        {"fraction", 42, 2.5f, "-", false},
        {"text", 42, -9.0f, "hi", false},
        {"flag", 42, -9.0f, "-", true},
        {"huge", 42, 1e10f, "-", false},
        {"list", 42, -9.0f, "-", false},
        {"nested", 42, -9.0f, "-", false},
        {"absent", 42, -9.0f, "-", false},
        {"wholeFloat", 20, 20.0f, "-", false},
        {"negativeFloat", -4, -4.0f, "-", false},
        {"hugeFloat", 42, 3e9f, "-", false},
        {"overflow", 42, -9.0f, "-", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        // 42, -9 and "-" are the value of no member above, so seeing one of them proves that the
        // fallback was used.
        EXPECT_EQ(record.GetInt(c.member, 42), c.expectedInt);
        EXPECT_FLOAT_EQ(record.GetFloat(c.member, -9.0f), c.expectedFloat);
        EXPECT_EQ(record.GetString(c.member, "-"), c.expectedString);
        EXPECT_EQ(record.GetBool(c.member, false), c.expectedBool);
    }
}

TEST(JsonValueTest, ArraysAndObjectsOfTheWrongKindReadAsEmpty) {
    const JsonValue record = JsonValue::Parse(R"({"list":[1,2],"nested":{"k":1},"text":"t"})");

    EXPECT_EQ(record.GetArray("list").Size(), 2u);
    EXPECT_EQ(record.GetObject("nested").GetInt("k"), 1);
    // A member of the wrong kind comes back as an empty container of the kind asked for, not as
    // null, so a caller can loop over it without a check. Plain Get gives null for an absent
    // member.
    EXPECT_TRUE(record.GetArray("nested").IsArray());
    EXPECT_EQ(record.GetArray("nested").Size(), 0u);
    EXPECT_TRUE(record.GetObject("list").IsObject());
    EXPECT_EQ(record.GetObject("list").Size(), 0u);
    EXPECT_EQ(record.GetArray("absent").Size(), 0u);
    EXPECT_TRUE(record.Get("absent").IsNull());
    EXPECT_FALSE(record.Has("absent"));
    EXPECT_TRUE(record.Has("text"));
}

TEST(JsonValueTest, ValuesThatAreNotObjectsHaveNoMembers) {
    // The member "a" belongs to the object inside the array, and a lookup on the array must not
    // reach into its elements.
    const JsonValue list = JsonValue::Parse(R"([{"a":1}])");

    EXPECT_FALSE(list.Has("a"));
    EXPECT_EQ(list.GetInt("a", 5), 5);
    EXPECT_TRUE(list.Get("a").IsNull());
}

TEST(JsonValueTest, ElementsComeInOrderAndReadLikeMembers) {
    const JsonValue list = JsonValue::Parse(R"([4, "x", 6, 1.5])");
    std::vector<int> numbers;
    // Elements that are no int are not skipped: "x" and 1.5 give the fallback -1, so each result
    // stays at its element's position.
    for (const JsonView& element : list.Elements()) numbers.push_back(element.AsInt(-1));

    EXPECT_EQ(numbers, (std::vector<int>{4, -1, 6, -1}));
    EXPECT_TRUE(JsonValue::Object().Elements().empty());
}

TEST(JsonValueTest, IsIntSaysWhetherAsIntReadsTheValueAsItIs) {
    // 2147483647 and -2147483648 are the ends of a 32-bit int, and the numbers one step beyond
    // must be refused. 20.0 counts as an int because nothing is lost, but the string "7" is not
    // converted.
    const JsonValue list = JsonValue::Parse(R"([20, 20.0, -2147483648, 2147483647, 2147483648, -2147483649, 2.5, "7", null, true])");
    std::vector<bool> ints;
    for (const JsonView& element : list.Elements()) ints.push_back(element.IsInt());

    EXPECT_EQ(ints, (std::vector<bool>{true, true, true, true, false, false, false, false, false, false}));
}

TEST(JsonValueTest, ViewsLookIntoTheValueAndFollowItWhenMoved) {
    JsonValue record = JsonValue::Parse(R"({"levels":[{"n":1},{"n":2}],"name":"list"})");
    const JsonView levels = record.GetArray("levels");
    const std::vector<JsonView> elements = levels.Elements();
    // Building a JsonValue from a view makes a copy of its own, unlike levels and elements, which
    // only look into record.
    const JsonValue kept(elements[1]);

    // The move hands the tree over as it is, so views taken from record before now show what moved
    // holds, and record is left null.
    JsonValue moved = std::move(record);
    EXPECT_TRUE(record.IsNull());
    EXPECT_EQ(levels.Size(), 2u);
    EXPECT_EQ(elements[0].GetInt("n"), 1);
    EXPECT_EQ(moved.Get("levels"), levels);

    // The explicit copy owns its value and outlives the one it was taken from.
    moved = JsonValue::Null();
    // The value that levels and elements look into has been replaced, so from here on only the
    // copy is read.
    EXPECT_EQ(kept.Dump(), R"({"n":2})");
    record.Set("again", JsonValue::Int(3));
    EXPECT_EQ(record.Dump(), R"({"again":3})");
}

TEST(JsonValueTest, NullBecomesAContainerOnFirstWriteButOtherKindsRefuse) {
    // A default-made value is null and has no kind yet, so the first Set makes it an object and
    // the first Append an array.
    JsonValue forObject;
    forObject.Set("a", JsonValue::Int(1));
    JsonValue forArray;
    forArray.Append(JsonValue::Int(1));
    EXPECT_EQ(forObject.Dump(), R"({"a":1})");
    EXPECT_EQ(forArray.Dump(), "[1]");

    JsonValue array = JsonValue::Array();
    JsonValue number = JsonValue::Int(3);
    JsonValue object = JsonValue::Object();
    // Once a value has a kind, writing to it in the manner of another kind throws instead of
    // dropping what it holds.
    EXPECT_THROW(array.Set("a", JsonValue::Int(1)), JsonError);
    EXPECT_THROW(number.Set("a", JsonValue::Int(1)), JsonError);
    EXPECT_THROW(object.Append(JsonValue::Int(1)), JsonError);
}

TEST(JsonValueTest, CopiesAreIndependent) {
    JsonValue original = JsonValue::Object().Set("a", JsonValue::Int(1));
    JsonValue copy = original;
    // Changes are made on both sides, one to the copy and one to the original after both copies
    // exist. A shared tree would show "b" or the 2 in the wrong dump.
    copy.Set("a", JsonValue::Int(2));
    JsonValue assigned;
    assigned = original;
    original.Set("b", JsonValue::Int(3));

    EXPECT_EQ(original.Dump(), R"({"a":1,"b":3})");
    EXPECT_EQ(copy.Dump(), R"({"a":2})");
    EXPECT_EQ(assigned.Dump(), R"({"a":1})");
}

TEST(JsonValueTest, AMovedFromValueReadsAsNullAndCanBeReused) {
    JsonValue source = JsonValue::Object().Set("a", JsonValue::Int(1));
    JsonValue target = std::move(source);
    EXPECT_EQ(target.GetInt("a"), 1);

    EXPECT_TRUE(source.IsNull());  // NOLINT(bugprone-use-after-move): the moved-from state is what is tested
    source.Set("b", JsonValue::Int(2));
    EXPECT_EQ(source.Dump(), R"({"b":2})");
}

TEST(JsonValueTest, BadTextThrowsTheParsersMessage) {
    // Each text breaks in its own way: nothing at all, an unclosed object, a missing value, a
    // trailing comma, a cut literal, text after the value, single quotes.
    const char* texts[] = {"", "{", R"({"a":})", "[1,]", "nul", R"({"a":1} trailing)", "{'a':1}"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        try {
            JsonValue::Parse(text);
            // Reached only when Parse returns without throwing. It records a failure but lets the
            // loop go on to the next text.
            ADD_FAILURE() << "parsed";
        } catch (const JsonError& error) {
            EXPECT_NE(std::string(error.what()).find("parse error"), std::string::npos) << error.what();
        }
    }
}

TEST(JsonValueTest, ParseAcceptsTextNestedUpToTheLimit) {
    // The number inside the brackets adds no level, so this text sits exactly on the limit.
    const JsonValue parsed = JsonValue::Parse(Nested(JsonText::MaxDepth, "7"));
    EXPECT_EQ(parsed.Dump(), Nested(JsonText::MaxDepth, "7"));

    // An object counts as a level just like an array, so it leaves room for MaxDepth - 1 arrays
    // inside.
    const std::string objects = R"({"a":)" + Nested(JsonText::MaxDepth - 1) + "}";
    EXPECT_NO_THROW(JsonValue::Parse(objects));
}

TEST(JsonValueTest, ParseRefusesTextNestedDeeperThanTheLimit) {
    // The first two go one level over the limit, by arrays alone and by an object around arrays.
    // The third is also never closed, yet must be refused for its depth, before its end is
    // reached.
    const std::string tooDeep[] = {
        Nested(JsonText::MaxDepth + 1),
        R"({"a":)" + Nested(JsonText::MaxDepth) + "}",
        std::string(100000, '['),
    };
    for (const std::string& text : tooDeep) {
        // Cut to 80 characters so that a failure does not print 100,000 brackets.
        SCOPED_TRACE(text.substr(0, 80));
        try {
            JsonValue::Parse(text);
            ADD_FAILURE() << "parsed";
        } catch (const JsonError& error) {
            // The message names the limit as 64, so this text must change if the limit does.
            EXPECT_NE(std::string(error.what()).find("nested deeper than 64"), std::string::npos) << error.what();
        }
    }
}

TEST(JsonValueTest, ANumberOutOfRangeCostsOnlyItsOwnValue) {
    // 1e400 is beyond the largest double, about 1.8e308. Such a number becomes null, and the
    // members and elements beside it stay readable, so one bad number does not lose the whole
    // record.
    const JsonValue level = JsonValue::Parse(R"({"levelNo":1e400,"remainingMoves":5,"presetNumbers":[-7e777,3]})");

    EXPECT_TRUE(level.Get("levelNo").IsNull());
    EXPECT_EQ(level.GetInt("remainingMoves"), 5);
    EXPECT_EQ(level.Dump(), R"({"levelNo":null,"remainingMoves":5,"presetNumbers":[null,3]})");
}

TEST(JsonValueTest, BracketsInsideStringsDoNotCountAsNesting) {
    // 200 brackets are well over the depth limit, so counting them inside a string would refuse
    // this text.
    const std::string brackets(200, '[');
    // The first string holds an escaped quote: taking it for the end of the string would count the
    // braces after it. The second is one escaped backslash, so the quote after it does close the
    // string.
    const std::string text = R"([")" + brackets + R"(\"{{{", "\\"])";

    const JsonValue parsed = JsonValue::Parse(text);

    // Stops the test here on a wrong size, because the lines below index both elements.
    ASSERT_EQ(parsed.Size(), 2u);
    EXPECT_EQ(parsed.Elements()[0].AsString(), brackets + "\"{{{");
    EXPECT_EQ(parsed.Elements()[1].AsString(), "\\");
}

}  // namespace
}  // namespace Engine::Storage
