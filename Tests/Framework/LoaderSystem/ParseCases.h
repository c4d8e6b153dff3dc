#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "Engine/Core/LogCapture.h"

namespace Src::Framework::LoaderSystem::Testing {

// A raw text for a parser: what it should read as (nothing when it is refused), and how many log lines
// the reading may cost.
template <class Parsed>
struct ParseCase {
    const char* name;
    std::string raw;
    std::optional<Parsed> expected;
    std::size_t logLines;
};

// `parse` turns a raw text into what it read, or nothing.
template <class Parsed, class Parse>
void ExpectParses(std::span<const ParseCase<Parsed>> cases, const Parse& parse) {
    for (const ParseCase<Parsed>& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::LogCapture log;
        const std::optional<Parsed> parsed = parse(c.raw);
        EXPECT_EQ(parsed, c.expected);
        EXPECT_EQ(log.Lines().size(), c.logLines);
    }
}

}  // namespace Src::Framework::LoaderSystem::Testing
