/*
 * Checks reading the elements of one named top-level array one by one, by comparing them and the
 * outcome with what a parsed tree would give. Each case runs ForEach with two callbacks, one for
 * the start of an array and one for each element, which together fill a list.
 */
#include "Engine/Storage/JsonElements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine::Storage {
namespace {

using Outcome = JsonElements::Outcome;

struct ElementsCase {
    const char* name;
    std::string text;
    Outcome outcome;
    // The elements of the last "levels" member, each written compactly; checked only for Read.
    std::vector<std::string> elements;
};

// Element by element must give what a tree of the whole text gives.
TEST(JsonElementsTest, HandsOnTheElementsAParsedTreeWouldHoldAndRefusesWhatItWouldRefuse) {
    // A repeated key keeps its last value, so {"k": 1, "k": 2} comes out as {"k":2}; the same rule
    // decides between two "levels" members.
    const ElementsCase cases[] = {
        {"records, scalars and nesting",
         R"({"version": 2, "levels": [{"b": [1, [2, {}]], "a": "x"}, 7, null, [], {"k": 1, "k": 2}], "after": {"levels": 1}})",
         Outcome::Read,
         {R"({"b":[1,[2,{}]],"a":"x"})", "7", "null", "[]", R"({"k":2})"}},
        {"an empty list", R"({"levels": []})", Outcome::Read, {}},
        {"a member of that name deeper down does not count", R"({"x": {"levels": [1]}, "levels": [2]})",
         Outcome::Read, {"2"}},
        {"named twice, the last counts", R"({"levels": [1, 2], "levels": [3]})", Outcome::Read, {"3"}},
        {"named twice, the last no array", R"({"levels": [1, 2], "levels": 3})", Outcome::NoSuchArray, {}},
        {"a number out of range reads as null", R"({"levels": [1e400, 2]})", Outcome::Read, {"null", "2"}},
        {"text broken after the last element", R"({"levels": [1, 2]} x)", Outcome::NotJson, {}},
        {"text cut off inside the list", R"({"levels": [1, 2)", Outcome::NotJson, {}},
        {"nested past the bound", "{\"levels\": [" + std::string(100, '[') + std::string(100, ']') + "]}",
         Outcome::NotJson, {}},
        {"a number", "42", Outcome::NotAnObject, {}},
        {"an array", R"([{"levels": []}])", Outcome::NotAnObject, {}},
        {"no such member", R"({"stages": [1]})", Outcome::NoSuchArray, {}},
        {"the member is an object", R"({"levels": {"0": 1}})", Outcome::NoSuchArray, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> elements;
        int starts = 0;
        const auto result = JsonElements::ForEach(
            c.text, "levels",
            [&] {
                ++starts;
                // A second "levels" starts the list afresh: 1 and 2 are dropped and only 3
                // remains. Without this the list would hold all three.
                elements.clear();
            },
            [&](const JsonView& element) { elements.push_back(element.Dump()); });
        EXPECT_EQ(result.outcome, c.outcome) << result.problem;
        // Text broken after the last element is still NotJson, so what the callbacks gathered
        // counts only once the outcome is Read.
        if (c.outcome == Outcome::Read) {
            EXPECT_EQ(elements, c.elements);
            // An empty list has a start too, and a member named twice may have more than one.
            EXPECT_GE(starts, 1);
        }
        if (c.outcome == Outcome::NotJson) {
            EXPECT_FALSE(result.problem.empty());
        }
    }
}

}  // namespace
}  // namespace Engine::Storage
