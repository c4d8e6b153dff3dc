/*
 * Applies puts and patches to a NodeValue and compares the whole node that results with the
 * expected JSON. The first test goes through the merge rules in a table, each case starting from
 * an empty value. The second checks that a change which would nest past JsonText::MaxDepth is
 * refused, by a false result and an untouched node. The last one removes a value at the end of the
 * longest path allowed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Storage/JsonText.h"
#include "Services/Database/NodeValue.h"

namespace Services::Database {
namespace {

// With patch false the change is a put, which replaces what is at the path; with patch true only
// the children named in the data change.
struct Change {
    bool patch;
    std::string path;
    std::string dataJson;
};

struct NodeCase {
    const char* name;
    std::vector<Change> changes;
    std::string expectedJson;
};

TEST(NodeValueTest, PutsAndPatchesGiveTheWholeNode) {
    const std::string start = R"({"levels":[{"n":1},{"n":2}],"name":"x"})";
    // Null means absence, so an object that loses its last child goes too: taking /a/b out of
    // {"a":{"b":1}} leaves null. In an array, an index equal to the length appends, removing the
    // last element shortens it, and removing an earlier one leaves null so that the others keep
    // their indexes. A key that is no index turns the array into an object, with the old indexes
    // as keys.
    const NodeCase cases[] = {
        {"nothing yet", {}, "null"},
        {"put at the node replaces it", {{false, "/", start}, {false, "/", R"({"b":2})"}}, R"({"b":2})"},
        {"put of null at the node removes it", {{false, "/", start}, {false, "/", "null"}}, "null"},
        {"put at a child sets it", {{false, "/", start}, {false, "/name", R"("y")"}},
         R"({"levels":[{"n":1},{"n":2}],"name":"y"})"},
        {"put at a deep child makes the way", {{false, "/", start}, {false, "/more/deep", "1"}},
         R"({"levels":[{"n":1},{"n":2}],"more":{"deep":1},"name":"x"})"},
        {"put below a leaf turns it into an object", {{false, "/", R"({"a":5})"}, {false, "/a/b", "1"}},
         R"({"a":{"b":1}})"},
        {"put of null at a child deletes it", {{false, "/", start}, {false, "/name", "null"}},
         R"({"levels":[{"n":1},{"n":2}]})"},
        {"deleting the last child leaves no value", {{false, "/", R"({"a":{"b":1}})"}, {false, "/a/b", "null"}},
         "null"},
        {"put into the empty node", {{false, "/a/b", "true"}}, R"({"a":{"b":true}})"},
        {"nulls inside put data are dropped", {{false, "/", R"({"a":null,"b":{"c":null},"d":1})"}}, R"({"d":1})"},
        {"put appends to an array", {{false, "/", start}, {false, "/levels/2", R"({"n":3})"}},
         R"({"levels":[{"n":1},{"n":2},{"n":3}],"name":"x"})"},
        {"put replaces an array element", {{false, "/", start}, {false, "/levels/0/n", "9"}},
         R"({"levels":[{"n":9},{"n":2}],"name":"x"})"},
        {"deleting the last array element shortens it", {{false, "/", start}, {false, "/levels/1", "null"}},
         R"({"levels":[{"n":1}],"name":"x"})"},
        {"deleting an inner array element leaves a gap", {{false, "/", start}, {false, "/levels/0", "null"}},
         R"({"levels":[null,{"n":2}],"name":"x"})"},
        {"a key that is not an index turns an array into an object", {{false, "/", "[1,2]"}, {false, "/k", "3"}},
         R"({"0":1,"1":2,"k":3})"},
        {"patch merges children", {{false, "/", start}, {true, "/", R"({"name":"z","extra":4})"}},
         R"({"extra":4,"levels":[{"n":1},{"n":2}],"name":"z"})"},
        {"patch with null deletes a child", {{false, "/", start}, {true, "/", R"({"name":null})"}},
         R"({"levels":[{"n":1},{"n":2}]})"},
        {"patch at a child path", {{false, "/", start}, {true, "/levels/1", R"({"m":0})"}},
         R"({"levels":[{"n":1},{"m":0,"n":2}],"name":"x"})"},
        {"patch keys may be paths", {{false, "/", start}, {true, "/", R"({"levels/0/n":7})"}},
         R"({"levels":[{"n":7},{"n":2}],"name":"x"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NodeValue value;
        // The changes build on one another in order, so most cases put the starting node first and
        // then make the change they are about.
        for (const auto& change : c.changes) {
            auto data = nlohmann::json::parse(change.dataJson);
            if (change.patch) {
                value.Patch(change.path, data);
            } else {
                value.Put(change.path, data);
            }
        }
        // Compared as JSON, so the order of members does not matter; the text is only printed when
        // the check fails.
        EXPECT_EQ(value.Value(), nlohmann::json::parse(c.expectedJson)) << value.Text();
    }
}

TEST(NodeValueTest, AChangeThatWouldNestTooDeepIsRefusedAndChangesNothing) {
    const std::string start = R"({"levels":[1],"name":"x"})";
    // Gives "/k/k" for 2. No "k" exists in the starting node, so every segment would have to be
    // created.
    auto deepPath = [](std::size_t segments) {
        std::string path;
        for (std::size_t i = 0; i < segments; ++i) path += "/k";
        return path;
    };
    auto nested = [](int depth) { return nlohmann::json::parse(std::string(depth, '[') + std::string(depth, ']')); };
    const int limit = Engine::Storage::JsonText::MaxDepth;
    struct DepthCase {
        const char* name;
        bool patch;
        std::string path;
        nlohmann::json data;
        bool accepted;
    };
    // Path segments and the nesting of the data count together: limit - 10 segments with 10 nested
    // arrays just fit, and 11 do not. A removal on a path that is too long is refused as well. In
    // the patch, "ok" would fit, but "deep" goes past the limit and the whole patch is refused, so
    // a patch is never applied in part.
    const DepthCase cases[] = {
        {"a path of 100,000 segments", false, deepPath(100000), 1, false},
        {"removing at a path of 100,000 segments", false, deepPath(100000), nullptr, false},
        {"a path at the limit", false, deepPath(limit), 1, true},
        {"a path one past the limit", false, deepPath(limit + 1), 1, false},
        {"a path and data together at the limit", false, deepPath(limit - 10), nested(10), true},
        {"a path and data together past the limit", false, deepPath(limit - 10), nested(11), false},
        {"a patch whose child goes past the limit", true, deepPath(limit - 1),
         nlohmann::json::object({{"ok", 1}, {"deep", nested(2)}}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NodeValue value;
        value.Put("/", nlohmann::json::parse(start));
        const bool accepted = c.patch ? value.Patch(c.path, c.data) : value.Put(c.path, c.data);
        EXPECT_EQ(accepted, c.accepted);
        if (!accepted) {
            EXPECT_EQ(value.Value(), nlohmann::json::parse(start));
        }
        // Checked for accepted changes too, so that an accepted change cannot leave text that is
        // nested too deep for a later reader.
        EXPECT_FALSE(Engine::Storage::JsonText::NestsDeeperThan(value.Text(), limit));
    }
}

TEST(NodeValueTest, RemovingAtTheEndOfALongPathClearsTheWholeWayUp) {
    std::string path;
    // Gives /0/1/0/1 and so on, names that could be array indexes as well as object keys, for as
    // many segments as the limit allows.
    for (int i = 0; i < Engine::Storage::JsonText::MaxDepth; ++i) path += "/" + std::to_string(i % 2);
    NodeValue value;
    ASSERT_TRUE(value.Put(path, 5));
    // A second child keeps the root from becoming empty. What is left then shows that the clearing
    // stops at the first parent that still has something in it.
    ASSERT_TRUE(value.Put("/other", 1));
    ASSERT_TRUE(value.Put(path, nullptr));
    EXPECT_EQ(value.Value(), nlohmann::json::parse(R"({"other":1})"));
}

}  // namespace
}  // namespace Services::Database
