#include "Services/Database/DatabaseReference.h"

#include <gtest/gtest.h>

namespace Services::Database {
namespace {

TEST(DatabaseReferenceTest, PathsDropStraySlashesAndChildrenAppendKeys) {
    struct Case {
        const char* base;
        const char* child;
        const char* path;
        const char* key;
    };
    const Case cases[] = {
        {"", "all_levels", "all_levels", "all_levels"},
        {"/topics/announcement", "", "topics/announcement", "announcement"},
        {"topics//", "/announcement/", "topics/announcement", "announcement"},
        {"a", "b/c", "a/b/c", "c"},
        {"/", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " + " + c.child);
        const auto reference = DatabaseReference(c.base).Child(c.child);
        EXPECT_EQ(reference.Path(), c.path);
        EXPECT_EQ(reference.Key(), c.key);
        EXPECT_EQ(reference.IsRoot(), std::string(c.path).empty());
    }
}

}  // namespace
}  // namespace Services::Database
