#include "Services/Analytics/Timestamp.h"

#include <gtest/gtest.h>

#include <chrono>

namespace Services::Analytics {
namespace {

TEST(TimestampTest, MomentsAreWrittenAsUtcWithMilliseconds) {
    struct Case {
        long long millisecondsSinceEpoch;
        const char* expected;
    };
    const Case cases[] = {
        {0, "1970-01-01T00:00:00.000Z"},
        {1'710'003'942'118, "2024-03-09T17:05:42.118Z"},
        {951'782'400'007, "2000-02-29T00:00:00.007Z"},
        {-1, "1969-12-31T23:59:59.999Z"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.expected);
        const Timestamp::TimePoint moment{std::chrono::milliseconds(test.millisecondsSinceEpoch)};
        EXPECT_EQ(Timestamp::Iso8601(moment), test.expected);
    }
}

}  // namespace
}  // namespace Services::Analytics
