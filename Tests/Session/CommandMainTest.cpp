/*
 * Checks the frame that command-line programs run in. Run turns a command's return value, an
 * exception or a lost standard output into an exit status with at most one line on standard error.
 * Parse reads the arguments and gives either a status to leave with or nothing, meaning the
 * program goes on. The tests swap the buffers of the global streams to read what was printed, so
 * each swap has to be undone before its buffer goes away.
 */
#include "Session/CommandMain.h"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <optional>
#include <string>
#include <vector>

namespace Session {
namespace {

// Standard error, caught for one test, and standard output left as it was found.
class CommandMainTest : public ::testing::Test {
protected:
    // The old buffer is kept because std::cerr must not point into the fixture's string stream
    // once the fixture is gone.
    void SetUp() override { previous = std::cerr.rdbuf(caught.rdbuf()); }
    void TearDown() override {
        std::cerr.rdbuf(previous);
        // Clears the bad state that LosesItsOutput leaves on the global stream, or later tests
        // could print nothing through it.
        std::cout.clear();
    }

    std::ostringstream caught;
    std::streambuf* previous = nullptr;
};

// Returns argc, so the expected 3 shows both that the arguments arrive and that the status comes
// back unchanged.
int Finishes(int argc, char**) { return argc; }
int Throws(int, char**) { throw std::runtime_error("the level list is broken"); }
int ThrowsSomethingElse(int, char**) { throw 7; }
// Reports success although its output is lost, so Run has to turn the 0 into a 1.
int LosesItsOutput(int, char**) {
    std::cout.setstate(std::ios::badbit);
    return 0;
}

TEST_F(CommandMainTest, EveryWayOutIsAStatusAndAtMostOneLineHeadedByTheProgram) {
    struct Case {
        const char* name;
        int (*run)(int, char**);
        int status;
        const char* line;
    };
    const Case cases[] = {
        {"the command's own status", Finishes, 3, ""},
        {"a failure thrown", Throws, 1, "tool: the level list is broken\n"},
        {"anything else thrown", ThrowsSomethingElse, 1, "tool: stopped by an unknown failure\n"},
        {"standard output lost", LosesItsOutput, 1, "tool: cannot write standard output: "},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        caught.str("");
        std::cout.clear();
        char program[] = "tool";
        char* argv[] = {program, program, program, nullptr};
        EXPECT_EQ(CommandMain::Run("tool", 3, argv, test.run), test.status);
        const std::string said = caught.str();
        // Every text starts with the empty string, so the prefix check below would pass for any
        // output where silence is expected. This line demands the silence. The prefix check is
        // there for the last case, whose line goes on with a reason that the table leaves open.
        EXPECT_EQ(said.empty(), std::string(test.line).empty()) << said;
        EXPECT_EQ(said.substr(0, std::string(test.line).size()), test.line);
        EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
}

TEST_F(CommandMainTest, TheCommandLineIsReadOnceWithTheProgramsFlagsAndItsOneLineForAMistake) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<int> status;
        const char* printed;
        const char* said;
    };
    const Case cases[] = {
        {{"--count", "4"}, std::nullopt, "", ""},
        {{"--version"}, 0, "tool 1.2.3\n", ""},
        {{"--count"}, CommandMain::UsageError, "", "tool: --count: 1 required INT missing (see --help)\n"},
        {{"--no-such-flag"}, CommandMain::UsageError, "", "tool: The following argument was not expected: --no-such-flag (see --help)\n"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.arguments.front());
        caught.str("");
        std::ostringstream printed;
        std::streambuf* output = std::cout.rdbuf(printed.rdbuf());
        CLI::App app{"a tool"};
        CommandMain::Describe(app, "tool", "1.2.3");
        int count = 0;
        app.add_option("--count", count);
        std::vector<std::string> words = {"tool"};
        words.insert(words.end(), test.arguments.begin(), test.arguments.end());
        std::vector<char*> argv;
        // The pointers lead into the strings, so the list of words must be complete before the
        // first is taken: a vector that grows would move them.
        for (std::string& word : words) argv.push_back(word.data());
        const std::optional<int> status = CommandMain::Parse(app, static_cast<int>(argv.size()), argv.data());
        // Put back before the checks, since the local buffer ends with this round of the loop.
        std::cout.rdbuf(output);
        EXPECT_EQ(status, test.status);
        EXPECT_EQ(printed.str(), test.printed);
        EXPECT_EQ(caught.str(), test.said);
        // No status means the program would go on, and only then must the option have reached its
        // variable.
        if (!test.status) {
            EXPECT_EQ(count, 4);
        }
    }
}

}  // namespace
}  // namespace Session
