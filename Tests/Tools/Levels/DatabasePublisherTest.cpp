#include "DatabasePublisher.h"

#include <gtest/gtest.h>

#include <string>

#include "Services/Database/DatabaseAddress.h"

namespace Tools::Levels {
namespace {

// What the database says back is scrubbed by the game's own address class before it is shown.
TEST(DatabasePublisherTest, TheTokenIsHiddenEverywhereInServerTextAndTheScrubEnds) {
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
        const auto address = Services::Database::DatabaseAddress::Parse("https://db.example.com", c.token, problem);
        ASSERT_TRUE(address) << problem;
        EXPECT_EQ(address->Scrub(c.answer), c.scrubbed);
    }
}

TEST(DatabasePublisherTest, AShownAnswerIsCutOnACharacterBoundaryAndEscaped) {
    const std::size_t cap = DatabasePublisher::MaxShownAnswerBytes;
    struct Case {
        const char* what;
        std::string answer;
        std::string shown;
    };
    const Case cases[] = {
        {"short, with a line break and an escape", "no\n\x1b[1m", "no\\n\\x1B[1m"},
        {"exactly the cap", std::string(cap, 'a'), std::string(cap, 'a')},
        {"one byte over", std::string(cap + 1, 'a'), std::string(cap, 'a') + " ... (1 more bytes)"},
        // A two-byte letter across the cap is left out whole.
        {"a letter across the cap", std::string(cap - 1, 'a') + "\xc3\xa9" + "bc",
         std::string(cap - 1, 'a') + " ... (4 more bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DatabasePublisher::ShownAnswer(c.answer), c.shown);
    }
}

}  // namespace
}  // namespace Tools::Levels
