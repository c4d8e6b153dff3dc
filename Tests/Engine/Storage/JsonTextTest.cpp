/*
 * Checks the pass over JSON text that comes before parsing: it turns numbers no double can hold
 * into null and refuses text that is too long, too deep, too full of values or members, or has a
 * NUL byte. Most cases call Prepare through a small helper and compare the text or expect
 * JsonError. The last test goes through JsonValue::Parse, to check what may follow a value.
 */
#include "Engine/Storage/JsonText.h"

#include <gtest/gtest.h>

#include <string>

#include "Engine/Storage/JsonValue.h"

namespace Engine::Storage {
namespace {

// The result is a view into either the given text or storage, which ends with this function, so it
// is copied before returning.
std::string Prepared(const std::string& text) {
    std::string storage;
    return std::string(JsonText::Prepare(text, storage));
}

struct PrepareCase {
    const char* name;
    std::string text;
    std::string prepared;
};

TEST(JsonTextTest, NumbersOutOfRangeBecomeNullInPlaceAndNothingElseChanges) {
    // A replaced number keeps its length, padded with blanks: 7e777 has 5 characters and becomes
    // null and one blank. 308 nines stay below the largest double, about 1.8e308, and 309 do not.
    // Malformed numbers such as 1e4e4 are left as they are.
    const PrepareCase cases[] = {
        {"ordinary numbers", R"({"a":1,"b":-2.5e3,"c":1e308,"d":1.5e-300})", R"({"a":1,"b":-2.5e3,"c":1e308,"d":1.5e-300})"},
        {"too large", R"({"a":7e777})", R"({"a":null })"},
        {"too large and negative", "[-1e400,2]", "[null  ,2]"},
        {"too small to be told from zero", "[1e-400]", "[null  ]"},
        {"an integer of 400 digits", "[" + std::string(400, '9') + "]", "[null" + std::string(396, ' ') + "]"},
        // The longest plain numbers that still fit, and the shortest that do not, either way.
        {"an integer of 308 digits", "[" + std::string(308, '9') + "]", "[" + std::string(308, '9') + "]"},
        {"an integer of 309 digits", "[" + std::string(309, '9') + "]", "[null" + std::string(305, ' ') + "]"},
        {"a decimal too close to zero", "[0." + std::string(330, '0') + "1]", "[null" + std::string(329, ' ') + "]"},
        {"inside a string", R"(["1e400"])", R"(["1e400"])"},
        {"after an escaped quote", R"(["\"",1e999])", R"(["\"",null ])"},
        {"not a number at all", "[1e4e4,--1e999]", "[1e4e4,--1e999]"},
        {"in an indented text", "{\n  \"a\": 1e400,\n\t\"b\": [ -1e999 ]\n}", "{\n  \"a\": null ,\n\t\"b\": [ null   ]\n}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Prepared(c.text), c.prepared);
    }
}

TEST(JsonTextTest, TextWithinTheBoundsIsHandedOnWithoutACopy) {
    const std::string text = R"({"levels":[[[1]]]})";
    std::string storage;
    // Equal pointers show that the view is the caller's own text, which therefore has to outlive
    // it.
    EXPECT_EQ(JsonText::Prepare(text, storage).data(), text.data());
    EXPECT_TRUE(storage.empty());
}

TEST(JsonTextTest, TextOverTheSizeOrDepthBoundIsRefused) {
    // The two quotes count towards the size, hence the 2 taken off.
    const std::string atSize = "\"" + std::string(JsonText::MaxBytes - 2, 'x') + "\"";
    const std::string deepest = std::string(JsonText::MaxDepth, '[') + std::string(JsonText::MaxDepth, ']');
    EXPECT_NO_THROW(Prepared(atSize));
    EXPECT_NO_THROW(Prepared(deepest));

    std::string indentedTooDeep;
    // The loop includes MaxDepth and so opens one bracket too many. The line breaks and growing
    // indents between them must not hide the depth.
    for (int depth = 0; depth <= JsonText::MaxDepth; ++depth) indentedTooDeep += "\n" + std::string(depth, ' ') + "[";
    // The first two are over by exactly one, a byte and a level, which pins each bound down from
    // above.
    const std::string refused[] = {atSize + " ", "[" + deepest + "]", std::string(100000, '{'), indentedTooDeep};
    for (const auto& text : refused) {
        // Shortened, as the first text is over MaxBytes long.
        SCOPED_TRACE(text.substr(0, 40));
        EXPECT_THROW(Prepared(text), JsonError);
    }
}

// Values too many to hold cheaply, objects too wide to read in reasonable time, and a NUL byte, which
// parsers take for the end of the text, are refused; up to each bound the text is taken.
TEST(JsonTextTest, TooManyValuesTooManyMembersOrANulByteAreRefused) {
    // For a count of 3 and "0" this gives [0,0,0].
    const auto list = [](std::size_t count, const std::string& item) {
        std::string text = "[" + item;
        for (std::size_t i = 1; i < count; ++i) text += "," + item;
        return text + "]";
    };
    // Numbered keys keep the members distinct: 2 members give {"k0":0,"k1":0}.
    const auto object = [](std::size_t members) {
        std::string text = "{";
        for (std::size_t i = 0; i < members; ++i) text += (i > 0 ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
        return text + "}";
    };
    // The opening bracket and the commas between: as many as the elements.
    EXPECT_NO_THROW(Prepared(list(JsonText::MaxValues, "0")));
    EXPECT_NO_THROW(Prepared(object(JsonText::MaxMembers)));
    EXPECT_NO_THROW(Prepared(R"({"text": "commas, [brackets] and {braces} in strings do not count"})"));
    // With n empty objects there are n opening braces besides the outer bracket and n - 1 commas,
    // 2n in all, so just over half of MaxValues is already too many. The NUL is added as a single
    // char, since a literal would end at it.
    const struct {
        const char* name;
        std::string text;
        const char* says;
    } refused[] = {
        {"one value too many", list(JsonText::MaxValues + 1, "0"), "values"},
        {"empty objects", list(JsonText::MaxValues / 2 + 1, "{}"), "values"},
        {"one member too many", object(JsonText::MaxMembers + 1), "members"},
        {"a wide object inside a list", "[1,2," + object(JsonText::MaxMembers + 1) + "]", "members"},
        {"one value too many, spread over lines", list(JsonText::MaxValues + 1, "\n\t0 "), "values"},
        {"a NUL byte after the value", std::string(R"({"levels":[]})") + '\0' + "{{{{", "NUL"},
        {"a NUL byte inside a string", std::string(R"({"a":"x)") + '\0' + "\"}", "NUL"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        try {
            Prepared(c.text);
            ADD_FAILURE() << "not refused";
        } catch (const JsonError& error) {
            // The word shows which bound refused the text, so a case cannot pass because of
            // another one.
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        }
    }
}

// Whatever follows the value, other than blanks, makes the text no JSON at all.
TEST(JsonTextTest, TextAfterTheValueMakesItUnreadable) {
    for (const std::string& text : {std::string("{} x"), std::string("{}{}"), std::string("[1] 2"),
                                   std::string("{}") + '\0', std::string("{}\n") + '\0' + "{{"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(JsonValue::Parse(text), JsonError);
    }
    // Blank, carriage return, line feed and tab are the four characters JSON allows around a
    // value.
    EXPECT_NO_THROW(JsonValue::Parse("{} \r\n\t "));
}

}  // namespace
}  // namespace Engine::Storage
