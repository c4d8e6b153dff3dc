/*
 * Checks which collector addresses CollectorAddress::Parse accepts, and what an accepted one tells
 * about itself. A refused address has to come with a problem text.
 */
#include "Services/Analytics/CollectorAddress.h"

#include <gtest/gtest.h>

#include <string>

namespace Services::Analytics {
namespace {

TEST(CollectorAddressTest, OnlyHttpsOrPlainHttpToThisMachineIsAccepted) {
    struct Case {
        const char* url;
        bool accepted;
        bool plainHttp;
    };
    // The scheme is matched without regard to case, while the host must match as a whole: one that
    // merely begins with localhost is refused for plain HTTP.
    const Case cases[] = {
        {"https://collector.example.com/v1/events", true, false},
        {"HTTPS://collector.example.com:8443/e", true, false},
        {"http://127.0.0.1:9000/events", true, true},
        {"http://localhost/events", true, true},
        {"http://[::1]:9000/events", true, true},
        {"http://collector.example.com/events", false, false},
        {"http://127.0.0.2/events", false, false},
        {"http://localhost.example.com/events", false, false},
        {"ftp://collector.example.com/events", false, false},
        {"collector.example.com/events", false, false},
        {"", false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.url);
        std::string problem;
        const auto address = CollectorAddress::Parse(test.url, problem);
        ASSERT_EQ(address.has_value(), test.accepted);
        if (address) {
            EXPECT_EQ(address->IsPlainHttp(), test.plainHttp);
            // The address is handed back exactly as given, even with an upper-case scheme.
            EXPECT_EQ(address->Url(), test.url);
        } else {
            EXPECT_FALSE(problem.empty());
        }
    }
}

TEST(CollectorAddressTest, TheDescriptionLeavesOutPathAndQuery) {
    std::string problem;
    const auto address = CollectorAddress::Parse("https://collector.example.com/v1/events?token=abc", problem);

    ASSERT_TRUE(address.has_value());
    // A query can carry a token, so the description ends after the host.
    EXPECT_EQ(address->Describe(), "https://collector.example.com");
}

}  // namespace
}  // namespace Services::Analytics
