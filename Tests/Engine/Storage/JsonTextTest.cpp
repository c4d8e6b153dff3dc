#include "Engine/Storage/JsonText.h"

#include <gtest/gtest.h>

#include <string>

#include "Engine/Storage/JsonValue.h"

namespace Engine::Storage {
namespace {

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
    const PrepareCase cases[] = {
        {"ordinary numbers", R"({"a":1,"b":-2.5e3,"c":1e308,"d":1.5e-300})", R"({"a":1,"b":-2.5e3,"c":1e308,"d":1.5e-300})"},
        {"too large", R"({"a":7e777})", R"({"a":null })"},
        {"too large and negative", "[-1e400,2]", "[null  ,2]"},
        {"too small to be told from zero", "[1e-400]", "[null  ]"},
        {"an integer of 400 digits", "[" + std::string(400, '9') + "]", "[null" + std::string(396, ' ') + "]"},
        {"inside a string", R"(["1e400"])", R"(["1e400"])"},
        {"after an escaped quote", R"(["\"",1e999])", R"(["\"",null ])"},
        {"not a number at all", "[1e4e4,--1e999]", "[1e4e4,--1e999]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Prepared(c.text), c.prepared);
    }
}

TEST(JsonTextTest, TextWithinTheBoundsIsHandedOnWithoutACopy) {
    const std::string text = R"({"levels":[[[1]]]})";
    std::string storage;
    EXPECT_EQ(JsonText::Prepare(text, storage).data(), text.data());
    EXPECT_TRUE(storage.empty());
}

TEST(JsonTextTest, TextOverTheSizeOrDepthBoundIsRefused) {
    const std::string atSize = "\"" + std::string(JsonText::MaxBytes - 2, 'x') + "\"";
    const std::string deepest = std::string(JsonText::MaxDepth, '[') + std::string(JsonText::MaxDepth, ']');
    EXPECT_NO_THROW(Prepared(atSize));
    EXPECT_NO_THROW(Prepared(deepest));

    const std::string refused[] = {atSize + " ", "[" + deepest + "]", std::string(100000, '{')};
    for (const auto& text : refused) {
        SCOPED_TRACE(text.substr(0, 40));
        EXPECT_THROW(Prepared(text), JsonError);
    }
}

}  // namespace
}  // namespace Engine::Storage
