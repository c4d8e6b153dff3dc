#pragma once

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace Session {

// How the game's programs start and end, the game itself and the level designers' tool alike:
// every way out is one line on stderr, headed by the program's name.
class CommandMain {
public:
    // Runs `run` and returns its status, unless it throws (1, with the failure's words) or what it
    // wrote to standard output did not all get out (1: a full disk or a closed pipe is a failure, not
    // a success with nothing to show).
    static int Run(const char* program, int argc, char** argv, int (*run)(int, char**));

    // A command line that is wrong ends with this status.
    static constexpr int UsageError = 2;
    // The flags every program has (--version, --help-all) and its one line for a mistaken command line.
    static void Describe(CLI::App& app, const std::string& program, const std::string& version);
    // Reads the command line: the status to end with at once (0 after --help or --version, UsageError
    // for a mistake, said in that one line), or nothing when the command is to run.
    static std::optional<int> Parse(CLI::App& app, int argc, char** argv);
};

}  // namespace Session
