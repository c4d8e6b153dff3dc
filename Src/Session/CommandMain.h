#pragma once

namespace Session {

// How the game's programs start and end, the game itself and the level designers' tool alike:
// every way out is one line on stderr, headed by the program's name.
class CommandMain {
public:
    // Runs `run` and returns its status, unless it throws (1, with the failure's words) or what it
    // wrote to standard output did not all get out (1: a full disk or a closed pipe is a failure, not
    // a success with nothing to show).
    static int Run(const char* program, int argc, char** argv, int (*run)(int, char**));
};

}  // namespace Session
