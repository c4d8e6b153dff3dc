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

    // The text to hand to a JSON parser in place of `text`. Throws JsonError when `text` is over
    // MaxBytes or nests deeper than MaxDepth. A number out of the range of a double (1e400, 1e-400)
    // would fail the whole text in the parser; it is given as null instead, so it reads as one bad
    // value and the rest of the text is kept. `storage` holds the text when it had to be changed.
    static std::string_view Prepare(std::string_view text, std::string& storage);

    // Whether brackets outside strings nest deeper than `limit`, found without parsing, so that a
    // text of a million brackets never reaches a parser.
    static bool NestsDeeperThan(std::string_view text, int limit);
};

}  // namespace Engine::Storage
