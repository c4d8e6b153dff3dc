#include "LevelCommands.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "Engine/Storage/TemporaryFolder.h"
#include "Services/Analytics/LoopbackHttpServer.h"

namespace Tools::Levels {
namespace {

using nlohmann::json;

constexpr const char* Token = "db-token-93f1c";

constexpr const char* ValidList = R"({"levels": [
    {"encodedLevel": "xx373;xx45;", "boardNumber": 0, "levelNo": 0, "remainingMoves": 8,
     "presetNumbers": [4, 3, 5, 7, 3], "levelOfHardness": 0},
    {"encodedLevel": "x4x375;xxx72;", "boardNumber": 0, "levelNo": 1, "remainingMoves": 8,
     "presetNumbers": [6, 2, 5, 7, 7], "levelOfHardness": 0}]})";

constexpr const char* InvalidList = R"({"levels": [
    {"encodedLevel": "xx373;xx45;", "boardNumber": 0, "levelNo": 4, "remainingMoves": 8, "presetNumbers": [4]},
    {"encodedLevel": "x4x3b5;x7;", "boardNumber": 2, "levelNo": 5, "remainingMoves": 8, "presetNumbers": [6]}]})";

class LevelCommandsTest : public ::testing::Test {
protected:
    void TearDown() override { unsetenv(LevelCommands::TokenVariable); }

    std::string Write(const std::string& name, const std::string& text) {
        const auto path = folder.Path() / name;
        std::ofstream(path) << text;
        return path.string();
    }

    std::string Printed() const { return out.str() + err.str(); }

    Testing::TemporaryFolder folder;
    Testing::LoopbackHttpServer database;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(LevelCommandsTest, ValidateNamesEachProblemsLevelAndFailsTheExitCode) {
    const int code = LevelCommands::Validate(Write("levels.json", InvalidList), 1, out, err);

    EXPECT_EQ(code, 1);
    const std::string printed = out.str();
    EXPECT_NE(printed.find("levels[1] (levelNo 5): encodedLevel: bad character 'b' at offset 4 (row 0, column 4)"),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("levels[1] (levelNo 5): boardNumber 2 is unknown"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("levels[0]"), std::string::npos) << printed;
    EXPECT_NE(printed.find("2 problems in 1 of 2 levels"), std::string::npos) << printed;
}

TEST_F(LevelCommandsTest, ValidatePrintsABoundedReportForAHugeBrokenList) {
    const std::size_t levelCount = LevelCommands::MaxPrintedProblems + 300;
    json list = {{"levels", json::array()}};
    // Every level has a bad preset and a level string of bad characters: two lines each.
    for (std::size_t k = 0; k < levelCount; ++k) {
        list["levels"].push_back({{"encodedLevel", "1" + std::string(1000, '?')}, {"remainingMoves", 5}, {"presetNumbers", {0}}});
    }
    EXPECT_EQ(LevelCommands::Validate(Write("levels.json", list.dump()), 1, out, err), 1);

    const std::string printed = out.str();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), LevelCommands::MaxPrintedProblems + 2) << printed.size();
    const std::size_t hidden = 3 * levelCount - LevelCommands::MaxPrintedProblems;
    EXPECT_NE(printed.find("... and " + std::to_string(hidden) + " more problems, not shown\n"), std::string::npos);
    EXPECT_NE(printed.find(std::to_string(3 * levelCount) + " problems in " + std::to_string(levelCount) + " of " +
                           std::to_string(levelCount) + " levels"),
              std::string::npos);
}

TEST_F(LevelCommandsTest, ValidateAcceptsBothListFormatsWhenNothingIsWrong) {
    const std::string inDatabase = std::string(R"({"ad_ids": {}, "all_levels": )") + ValidList + "}";
    for (const std::string& text : {std::string(ValidList), inDatabase}) {
        SCOPED_TRACE(text.substr(0, 20));
        out.str("");
        EXPECT_EQ(LevelCommands::Validate(Write("levels.json", text), 1, out, err), 0);
        EXPECT_NE(out.str().find("2 levels, no problems"), std::string::npos) << out.str();
    }
}

TEST_F(LevelCommandsTest, ValidateFailsOnAFileThatHoldsNoLevelList) {
    const char* texts[] = {"not json", R"({"level": []})", R"({"levels": {"0": {}}})"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(LevelCommands::Validate(Write("levels.json", text), 1, out, err), 1);
    }
    EXPECT_EQ(LevelCommands::Validate((folder.Path() / "missing.json").string(), 1, out, err), 1);
}

TEST_F(LevelCommandsTest, ShowDrawsTheBoardWithMovesAndPresetNumbers) {
    const int code = LevelCommands::Show(Write("levels.json", ValidList), 1, out, err);

    EXPECT_EQ(code, 0);
    const std::string expected =
        "levels[1]  levelNo 1  board 0  moves 8  preset numbers 6 2 5 7 7\n"
        "    0 1 2 3 4 5 6 7 8\n"
        "  0 . 4 . 3 7 5 . . .\n"
        "  1 . . . 7 2 . . . .\n"
        "  2 . . . . . . . . .\n"
        "  3 . . . . . . . . .\n"
        "  4 . . . . . . . . .\n"
        "  5 . . . . . . . . .\n"
        "  6 . . . . . . . . .\n"
        "  7 . . . . . . . . .\n"
        "  8 . . . . . . . . .\n";
    EXPECT_EQ(out.str(), expected);
}

TEST_F(LevelCommandsTest, ShowMarksCharactersThatAreNoTiles) {
    EXPECT_EQ(LevelCommands::Show(Write("levels.json", InvalidList), 1, out, err), 0);
    EXPECT_NE(out.str().find("  0 . 4 . 3 ? 5 . . .\n  1 . 7 . . ."), std::string::npos) << out.str();
}

TEST_F(LevelCommandsTest, ShowRefusesAPositionOutsideTheList) {
    EXPECT_EQ(LevelCommands::Show(Write("levels.json", ValidList), 2, out, err), 1);
    EXPECT_TRUE(out.str().empty());
    EXPECT_NE(err.str().find("no level at position 2"), std::string::npos) << err.str();
}

TEST_F(LevelCommandsTest, PublishSendsNothingWhenValidationFails) {
    const int code = LevelCommands::Publish(Write("levels.json", InvalidList), database.Url(), Token, 1, out, err);

    EXPECT_EQ(code, 1);
    EXPECT_NE(err.str().find("nothing was sent"), std::string::npos) << err.str();
    EXPECT_TRUE(database.Requests().empty());
}

TEST_F(LevelCommandsTest, PublishPutsTheListOnTheLevelsNodeWithTheTokenInTheQueryOnly) {
    const int code = LevelCommands::Publish(Write("levels.json", ValidList), database.Url("/game/"), Token, 1, out, err);

    EXPECT_EQ(code, 0) << Printed();
    ASSERT_EQ(database.Requests().size(), 1u);
    const auto request = database.Requests().front();
    EXPECT_EQ(request.method, "PUT");
    EXPECT_EQ(request.path, "/game/all_levels.json");
    EXPECT_EQ(request.contentType, "application/json");
    EXPECT_EQ(json::parse(request.body), json::parse(ValidList));
    ASSERT_EQ(request.query.count("auth"), 1u);
    EXPECT_EQ(request.query.find("auth")->second, Token);
    EXPECT_EQ(Printed().find(Token), std::string::npos) << Printed();
    EXPECT_NE(out.str().find("/game/all_levels.json"), std::string::npos) << out.str();
}

// Before it sends, publish reads what is published and warns about every published position whose level
// would change; it still sends, since players who have reached a level keep theirs.
TEST_F(LevelCommandsTest, PublishWarnsAboutLevelsThatChangeAtPublishedPositions) {
    json changedSecond = json::parse(ValidList);
    changedSecond["levels"][1]["remainingMoves"] = 9;
    json longer = json::parse(ValidList);
    longer["levels"].push_back(longer["levels"][0]);
    json shorter = json::parse(ValidList);
    shorter["levels"].erase(1);
    struct Case {
        const char* what;
        std::string published;
        const char* warning;  // nullptr: no warning
    };
    const Case cases[] = {
        {"nothing published yet", "null", nullptr},
        {"the same levels, spaced otherwise", json::parse(ValidList).dump(), nullptr},
        {"the list grew: nothing published changes", shorter.dump(), nullptr},
        {"a published level changes", changedSecond.dump(), "1 of the 2 published levels change (database positions 1)"},
        {"the list is shorter", longer.dump(), "1 levels shorter than the published one"},
        {"the node holds something else", R"({"levels": 3})", "holds no level list"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Testing::LoopbackHttpServer server;
        server.SetGetBody(test.published);
        err.str("");
        EXPECT_EQ(LevelCommands::Publish(Write("levels.json", ValidList), server.Url(), Token, 1, out, err), 0)
            << Printed();
        EXPECT_EQ(server.GetCount(), 1);
        EXPECT_EQ(server.Requests().size(), 1u) << "sent all the same";
        if (test.warning) {
            EXPECT_NE(err.str().find(test.warning), std::string::npos) << err.str();
        } else {
            EXPECT_EQ(err.str().find("warning"), std::string::npos) << err.str();
        }
        EXPECT_EQ(Printed().find(Token), std::string::npos);
    }
}

TEST_F(LevelCommandsTest, PublishTakesTheTokenFromTheEnvironmentWhenNoneIsGiven) {
    setenv(LevelCommands::TokenVariable, "token from env&=?", 1);
    const int code = LevelCommands::Publish(Write("levels.json", ValidList), database.Url(), "", 1, out, err);

    EXPECT_EQ(code, 0) << Printed();
    ASSERT_EQ(database.Requests().size(), 1u);
    EXPECT_EQ(database.Requests().front().query.find("auth")->second, "token from env&=?");
    EXPECT_EQ(Printed().find("token from env"), std::string::npos) << Printed();
}

TEST_F(LevelCommandsTest, PublishReportsARefusalWithoutTheToken) {
    database.SetStatus(401);
    const int code = LevelCommands::Publish(Write("levels.json", ValidList), database.Url(), Token, 1, out, err);

    EXPECT_EQ(code, 1);
    EXPECT_NE(err.str().find("HTTP 401"), std::string::npos) << err.str();
    EXPECT_EQ(Printed().find(Token), std::string::npos) << Printed();
}

TEST_F(LevelCommandsTest, PublishRefusesPlainHttpToAnotherMachine) {
    const int code =
        LevelCommands::Publish(Write("levels.json", ValidList), "http://db.example.com", Token, 1, out, err);

    EXPECT_EQ(code, 1);
    EXPECT_NE(err.str().find("use https://"), std::string::npos) << err.str();
    EXPECT_EQ(Printed().find(Token), std::string::npos);
}

// The game refuses a name and password in the address, so that they never reach a log; so does the
// tool, and its error line does not quote them either.
TEST_F(LevelCommandsTest, PublishRefusesAnAddressWithAPasswordWithoutShowingIt) {
    const std::string address = "http://designer:S3cretPw@127.0.0.1:" + database.Url().substr(database.Url().rfind(':') + 1);
    const int code = LevelCommands::Publish(Write("levels.json", ValidList), address, Token, 1, out, err);

    EXPECT_EQ(code, 1);
    EXPECT_TRUE(database.Requests().empty());
    EXPECT_NE(err.str().find("nothing was sent: the database address has no usable host"), std::string::npos) << err.str();
    EXPECT_EQ(Printed().find("S3cretPw"), std::string::npos) << Printed();
}

// A refusal far longer than anything worth reading, with terminal escapes and the token in it: one
// short line, escaped as the log escapes, the token hidden.
TEST_F(LevelCommandsTest, PublishShowsOnlyTheEscapedStartOfAHugeRefusal) {
    database.SetStatus(403);
    std::string body = "\x1b[2J\x1b]0;owned\x07" "denied for " + std::string(Token) + "\n";
    body += std::string(3 * 1024 * 1024, 'z');
    database.SetBody(body);

    const int code = LevelCommands::Publish(Write("levels.json", ValidList), database.Url(), Token, 1, out, err);

    EXPECT_EQ(code, 1);
    const std::string line = err.str();
    EXPECT_NE(line.find("HTTP 403: \\x1B[2J\\x1B]0;owned\\x07denied for <hidden>\\n"), std::string::npos) << line;
    EXPECT_EQ(line.find('\x1b'), std::string::npos);
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
    EXPECT_LT(line.size(), 1024u);
    EXPECT_EQ(Printed().find(Token), std::string::npos);
}

}  // namespace
}  // namespace Tools::Levels
