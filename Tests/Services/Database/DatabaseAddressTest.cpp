#include <gtest/gtest.h>

#include <string>

#include "Services/Database/DatabaseAddress.h"

namespace Services::Database {
namespace {

struct AddressCase {
    const char* base;
    bool accepted;
    const char* nodeUrl;  // of node "all_levels", without a token
};

TEST(DatabaseAddressTest, AcceptsHttpsAndPlainHttpOnlyOnThisMachine) {
    const AddressCase cases[] = {
        {"https://tenshot.example.com", true, "https://tenshot.example.com/all_levels.json"},
        {"https://tenshot.example.com/", true, "https://tenshot.example.com/all_levels.json"},
        {"HTTPS://Tenshot.example.com/eu//", true, "HTTPS://Tenshot.example.com/eu/all_levels.json"},
        {"http://127.0.0.1:8080", true, "http://127.0.0.1:8080/all_levels.json"},
        {"http://localhost:9000/db", true, "http://localhost:9000/db/all_levels.json"},
        {"http://[::1]:9000", true, "http://[::1]:9000/all_levels.json"},
        {"http://tenshot.example.com", false, ""},
        {"http://127.0.0.1.example.com", false, ""},
        {"ftp://tenshot.example.com", false, ""},
        {"tenshot.example.com", false, ""},
        {"https://", false, ""},
        {"https://user:secret@tenshot.example.com", false, ""},
        {"https://tenshot.example.com/?auth=x", false, ""},
        {"https://tenshot.example.com/a b", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        std::string problem;
        const auto address = DatabaseAddress::Parse(c.base, "", problem);
        EXPECT_EQ(address.has_value(), c.accepted);
        if (address) {
            EXPECT_EQ(address->NodeUrl("all_levels"), c.nodeUrl);
        } else {
            EXPECT_FALSE(problem.empty());
        }
    }
}

TEST(DatabaseAddressTest, EveryAddressConnectedToKeepsTheSameRule) {
    const std::pair<const char*, bool> cases[] = {
        {"https://shard.example.com/all_levels.json?auth=x", true},
        {"HTTP://LOCALHOST:9000/all_levels.json?auth=x", true},
        {"http://[::1]:9000/a.json", true},
        {"http://127.0.0.2:1/all_levels.json", false},
        {"http://localhost.example.com/a.json", false},
        {"https://user@shard.example.com/a.json", false},
        {"https://:pw@shard.example.com/a.json", false},
        {"file:///etc/passwd", false},
        {"gopher://127.0.0.1/", false},
        {"/relative/only.json", false},
        {"", false},
    };
    for (const auto& [url, allowed] : cases) {
        SCOPED_TRACE(url);
        std::string problem;
        EXPECT_EQ(DatabaseAddress::MayConnectTo(url, problem), allowed);
        EXPECT_EQ(problem.empty(), allowed) << problem;
    }
}

TEST(DatabaseAddressTest, NodePathsAreEscapedKeyByKey) {
    std::string problem;
    const auto address = DatabaseAddress::Parse("https://db.example.com", "", problem);
    ASSERT_TRUE(address);
    EXPECT_EQ(address->NodeUrl(""), "https://db.example.com/.json");
    EXPECT_EQ(address->NodeUrl("topics/announcement"), "https://db.example.com/topics/announcement.json");
    EXPECT_EQ(address->NodeUrl("a b/c?d"), "https://db.example.com/a%20b/c%3Fd.json");
}

TEST(DatabaseAddressTest, TheTokenTravelsEscapedAndIsHiddenFromEveryTextForPeople) {
    const std::string token = "s3cret/tok+en=";
    std::string problem;
    const auto address = DatabaseAddress::Parse("https://db.example.com", token, problem);
    ASSERT_TRUE(address);
    EXPECT_EQ(address->NodeUrl("ad_ids"), "https://db.example.com/ad_ids.json?auth=s3cret%2Ftok%2Ben%3D");
    const std::string forLog = address->NodeUrlForLog("ad_ids");
    EXPECT_EQ(forLog.find("s3cret"), std::string::npos) << forLog;
    EXPECT_NE(forLog.find("db.example.com/ad_ids.json"), std::string::npos) << forLog;
    const std::string scrubbed = address->Scrub("failed: " + address->NodeUrl("ad_ids") + " and " + token);
    EXPECT_EQ(scrubbed.find("s3cret"), std::string::npos) << scrubbed;
}

// What a database says back (shown by the level tool, logged by the game) never holds the token.
TEST(DatabaseAddressTest, TheTokenIsHiddenEverywhereInServerTextAndTheScrubEnds) {
    struct Case {
        const char* token;
        const char* answer;
        const char* scrubbed;
    };
    const Case cases[] = {
        {"secret", "bad token secret, secret!", "bad token <hidden>, <hidden>!"},
        {"*", "a*b**", "a<hidden>b<hidden><hidden>"},  // the mask holds nothing of the token
        {"**", "***", "<hidden>*"},                      // overlapping occurrences: the first wins
        {"ab", "aabb", "a<hidden>b"},
        {"a b", "a%20b and a b", "<hidden> and <hidden>"},  // as it rides in the query, too
        {"secret", "nothing to hide", "nothing to hide"},
        {"", "left as it is *", "left as it is *"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.token) + " in " + c.answer);
        std::string problem;
        const auto address = DatabaseAddress::Parse("https://db.example.com", c.token, problem);
        ASSERT_TRUE(address) << problem;
        EXPECT_EQ(address->Scrub(c.answer), c.scrubbed);
    }
}

}  // namespace
}  // namespace Services::Database
