#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::Storage {

// The bounds of every JSON text the game reads, whoever reads it and on whichever thread: saved
// files, the configuration, the preferences, the level database on disk or over the network.
// The text is checked before any parser sees it, so a hostile text costs an error, never the stack
// or the memory of the game.
class JsonText {
public:
    // Deeper text than this is refused.
    static constexpr int MaxDepth = 64;
    // Larger text than this is refused. The largest level list the game stores (10,000 levels,
    // written indented) is about 5 MB, well within it.
    static constexpr std::size_t MaxBytes = 16 * 1024 * 1024;
    // Text with more values than this is refused, so that a text of tiny values ("[{},{},...]"), each
    // of which costs a parser (and whatever checks each value) far more memory than its few bytes,
    // stays well under 200 MB whoever reads it. The largest level list the game stores (10,000 levels
    // of about twenty values each) has 40% of it. Counted are commas and opening brackets outside
    // strings, which is at least the number of values and members less one.
    static constexpr std::size_t MaxValues = 500'000;
    // An object with more members than this is refused: members are kept in the order read, and each
    // new one is compared with those before it, so a text of a million members would take hours. The
    // game's records have a few dozen.
    static constexpr std::size_t MaxMembers = 10'000;

    // The text to hand to a JSON parser in place of `text`. Throws JsonError when `text` is over
    // MaxBytes, nests deeper than MaxDepth, holds more than MaxValues values or an object of more
    // than MaxMembers members, or holds a NUL byte (which no JSON text has, and which parsers take for
    // the end of the text, dropping what follows). A number out of the range of a double (1e400, 1e-400)
    // would fail the whole text in the parser; it is given as null instead, so it reads as one bad
    // value and the rest of the text is kept. `storage` holds the text when it had to be changed.
    static std::string_view Prepare(std::string_view text, std::string& storage);

    // The checks of Prepare alone, for readers that parse the text as it is: throws JsonError when
    // `text` is over a bound or holds a NUL byte.
    static void Check(std::string_view text);

    // Whether brackets outside strings nest deeper than `limit`, found without parsing, so that a
    // text of a million brackets never reaches a parser.
    static bool NestsDeeperThan(std::string_view text, int limit);
};

}  // namespace Engine::Storage
