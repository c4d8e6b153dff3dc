#include <gtest/gtest.h>

#include <vector>

#include "Services/Database/Backoff.h"

namespace Services::Database {
namespace {

using Ms = std::chrono::milliseconds;

std::vector<long> Delays(Backoff& backoff, int count) {
    std::vector<long> delays;
    for (int i = 0; i < count; ++i) delays.push_back(static_cast<long>(backoff.NextDelay().count()));
    return delays;
}

TEST(BackoffTest, DoublesFromOneSecondUpToAMinute) {
    Backoff backoff;
    EXPECT_EQ(Delays(backoff, 8), (std::vector<long>{1000, 2000, 4000, 8000, 16000, 32000, 60000, 60000}));
}

TEST(BackoffTest, SuccessStartsOverAndServerRetryReplacesTheFirstWait) {
    Backoff backoff(Ms(100), Ms(1000));
    Delays(backoff, 3);
    backoff.Succeeded();
    EXPECT_EQ(Delays(backoff, 2), (std::vector<long>{100, 200}));
    backoff.SetFirst(Ms(300));
    EXPECT_EQ(Delays(backoff, 3), (std::vector<long>{300, 600, 1000}));
    backoff.Succeeded();
    EXPECT_EQ(Delays(backoff, 1), (std::vector<long>{300}));
    backoff.SetFirst(Ms(5000));
    EXPECT_EQ(Delays(backoff, 1), (std::vector<long>{1000}));
}

TEST(BackoffTest, AZeroFirstWaitStillGrows) {
    Backoff backoff(Ms(0), Ms(10));
    EXPECT_EQ(Delays(backoff, 6), (std::vector<long>{0, 2, 4, 8, 10, 10}));
}

}  // namespace
}  // namespace Services::Database
