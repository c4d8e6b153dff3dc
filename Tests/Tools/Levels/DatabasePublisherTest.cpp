#include "DatabasePublisher.h"

#include <gtest/gtest.h>

#include <string>

namespace Tools::Levels {
namespace {

TEST(DatabasePublisherTest, ScrubTokenMasksEveryOccurrenceAndEnds) {
    struct Case {
        const char* token;
        const char* answer;
        const char* scrubbed;
    };
    const Case cases[] = {
        {"secret", "bad token secret, secret!", "bad token ***, ***!"},
        {"*", "a*b**", "a***b******"},          // the mask holds the token itself
        {"**", "***", "****"},                   // overlapping occurrences: the first wins
        {"ab", "aabb", "a***b"},
        {"secret", "nothing to hide", "nothing to hide"},
        {"", "left as it is *", "left as it is *"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.token) + " in " + c.answer);
        std::string text = c.answer;
        DatabasePublisher::ScrubToken(text, c.token);
        EXPECT_EQ(text, c.scrubbed);
    }
}

}  // namespace
}  // namespace Tools::Levels
