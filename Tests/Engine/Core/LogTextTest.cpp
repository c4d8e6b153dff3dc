/*
 * Runs a table of raw strings through LogText::Escape and compares each result with the exact text
 * expected for the log.
 */
#include "Engine/Core/LogText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::LogText;

struct EscapeCase {
    const char* name;
    std::string text;
    std::string escaped;
};

TEST(LogTextTest, ControlCharactersAreWrittenOutAndEverythingElseIsKept) {
    // The literals "\xC2\x9B" and "2J" are split because a hex escape takes in every hex digit
    // that follows. The NUL case gives its length, 5, because a plain const char* would end at the
    // \0.
    const EscapeCase cases[] = {
        {"plain text", "level 3 stored", "level 3 stored"},
        {"a forged line", "bad\n[ERROR] forged", "bad\\n[ERROR] forged"},
        {"carriage return and tab", "a\rb\tc", "a\\rb\\tc"},
        {"an ANSI colour", "\x1b[31mred\x1b[0m", "\\x1B[31mred\\x1B[0m"},
        {"NUL, bell and DEL", std::string("a\0b\x07\x7f", 5), "a\\x00b\\x07\\x7F"},
        {"the UTF-8 C1 escape", "x\xC2\x9B" "2J", "x\\u009B2J"},
        {"other UTF-8 kept", "caf\xC3\xA9 \xE2\x9C\x93", "caf\xC3\xA9 \xE2\x9C\x93"},
        {"a C2 lead byte at the end", "end\xC2", "end\xC2"},
        {"invalid bytes kept", "\xFF\xFE", "\xFF\xFE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LogText::Escape(c.text), c.escaped);
    }
}

}  // namespace
