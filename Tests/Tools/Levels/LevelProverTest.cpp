#include "LevelProver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Engine/Storage/BoundedJson.h"
#include "Engine/Storage/TemporaryFolder.h"
#include "LevelCommands.h"

namespace Tools::Levels {
namespace {

constexpr const char* Winnable = R"({"encodedLevel": "5;", "boardNumber": 0, "levelNo": 0, "remainingMoves": 1,
                                    "presetNumbers": [5], "levelOfHardness": 0})";
// A 4 matches neither 1 nor 2.
constexpr const char* Lost = R"({"encodedLevel": "12;", "boardNumber": 0, "levelNo": 1, "remainingMoves": 1,
                                "presetNumbers": [4], "levelOfHardness": 0})";
// Six numbers over a wide board: far more than three positions to search.
constexpr const char* Large = R"({"encodedLevel": "123456789;987654321;", "boardNumber": 0, "levelNo": 2,
                                 "remainingMoves": 6, "presetNumbers": [1, 2, 3, 4, 6, 7], "levelOfHardness": 0})";

class LevelProverTest : public ::testing::Test {
protected:
    std::string WriteList(const std::string& levels) {
        const auto path = folder.Path() / "levels.json";
        std::ofstream(path) << "{\"levels\": [" << levels << "]}";
        return path.string();
    }

    ::Testing::TemporaryFolder folder;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(LevelProverTest, ProveAddsTheSolversVerdictToEveryLevelAndFailsOnAnyNotProven) {
    struct Case {
        const char* why;
        std::string levels;
        std::uint64_t budget;
        int exit;
        std::vector<std::string> lines;
    };
    const std::string both = std::string(Winnable) + "," + Lost;
    const Case cases[] = {
        {"all winnable", Winnable, 1000, 0, {"levels[0]: solver: winnable: 0", "1 of 1 levels proven winnable"}},
        {"one lost", both, 1000, 1,
         {"levels[0]: solver: winnable: 0", "levels[1]: solver: no win with the preset numbers",
          "1 of 2 levels proven winnable"}},
        {"budget spent", Large, 3, 1, {"levels[0]: solver: not proven: unknown after", "0 of 1 levels proven winnable"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.why);
        out.str("");
        EXPECT_EQ(LevelCommands::Validate(WriteList(test.levels), 1, out, err, test.budget), test.exit) << out.str();
        for (const std::string& line : test.lines) EXPECT_NE(out.str().find(line), std::string::npos) << out.str();
    }
}

TEST_F(LevelProverTest, WithoutProveNoLevelIsSearched) {
    EXPECT_EQ(LevelCommands::Validate(WriteList(Lost), 1, out, err), 0) << out.str();
    EXPECT_EQ(out.str().find("solver"), std::string::npos) << out.str();
}

TEST_F(LevelProverTest, ALevelTheSolverCannotReadIsNotSearchedAndCountsAsNotProven) {
    const nlohmann::ordered_json levels = nlohmann::ordered_json::parse(std::string("[") + Winnable + ", 7]");
    EXPECT_FALSE(LevelProver::Prove(Engine::Storage::BoundedJson::Value(levels), 1000, out));
    EXPECT_NE(out.str().find("levels[1]: solver: not searched: the level is not a level object"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("1 of 2 levels proven winnable"), std::string::npos);
}

}  // namespace
}  // namespace Tools::Levels
