#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Services/Database/DataSnapshot.h"

namespace Services::Database {
namespace {

struct SnapshotCase {
    const char* rawJson;
    bool exists;
    const char* expectedRawJson;
};

TEST(DataSnapshotTest, NullOrBlankTextMeansNoValue) {
    const SnapshotCase cases[] = {
        {"null", false, "null"},
        {"", false, "null"},
        {" \t\r\n", false, "null"},
        {"  null\n", false, "null"},
        {"{\"levels\":[]}", true, "{\"levels\":[]}"},
        {"0", true, "0"},
        {"false", true, "false"},
        {"\"null\"", true, "\"null\""},
        {"[null]", true, "[null]"},
        {" nullable ", true, " nullable "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("raw json: '") + c.rawJson + "'");
        const DataSnapshot snapshot("all_levels", c.rawJson);
        EXPECT_EQ(snapshot.Exists(), c.exists);
        EXPECT_EQ(snapshot.RawJson(), c.expectedRawJson);
        EXPECT_EQ(snapshot.Key(), "all_levels");
    }
}

TEST(DataSnapshotTest, DefaultSnapshotHoldsNoValue) {
    const DataSnapshot snapshot;
    EXPECT_FALSE(snapshot.Exists());
    EXPECT_EQ(snapshot.RawJson(), "null");
    EXPECT_EQ(snapshot.Key(), "");
}

TEST(DataSnapshotTest, CopyKeepsKeyAndValueAfterTheOriginalIsGone) {
    auto original = std::make_unique<DataSnapshot>("ad_ids", "{\"banner\":\"b\"}");
    const DataSnapshot copy = *original;
    original.reset();
    EXPECT_EQ(copy.Key(), "ad_ids");
    EXPECT_TRUE(copy.Exists());
    EXPECT_EQ(copy.RawJson(), "{\"banner\":\"b\"}");
}

}  // namespace
}  // namespace Services::Database
