#include "Session/CommandMain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace Session {
namespace {

// Standard error, caught for one test, and standard output left as it was found.
class CommandMainTest : public ::testing::Test {
protected:
    void SetUp() override { previous = std::cerr.rdbuf(caught.rdbuf()); }
    void TearDown() override {
        std::cerr.rdbuf(previous);
        std::cout.clear();
    }

    std::ostringstream caught;
    std::streambuf* previous = nullptr;
};

int Finishes(int argc, char**) { return argc; }
int Throws(int, char**) { throw std::runtime_error("the level list is broken"); }
int ThrowsSomethingElse(int, char**) { throw 7; }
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
        EXPECT_EQ(said.empty(), std::string(test.line).empty()) << said;
        EXPECT_EQ(said.substr(0, std::string(test.line).size()), test.line);
        EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
}

}  // namespace
}  // namespace Session
