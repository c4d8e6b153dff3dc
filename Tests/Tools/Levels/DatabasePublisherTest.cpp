#include "DatabasePublisher.h"

#include <gtest/gtest.h>

#include <string>

namespace Tools::Levels {
namespace {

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
