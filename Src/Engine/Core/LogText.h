#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Text from outside the game (a server's answer, a file's contents, a path) may hold control
// characters: an escape sequence would recolour or rewrite the player's terminal, and a line break
// would let the text forge a log line of its own. Every log line goes through Escape, so one line
// written is one line read.
class LogText {
public:
    // `text` with each control character (C0, DEL, and the C1 range of UTF-8) written as \n, \r, \t
    // or \xNN / \u00NN; every other byte, valid UTF-8 or not, is kept as it is.
    static std::string Escape(std::string_view text);
};

}  // namespace Engine
