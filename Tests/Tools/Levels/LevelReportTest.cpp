#include "LevelReport.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "ContactSheet.h"
#include "ReportPage.h"
#include "Engine/Platform/Sdl/ImageCanvas.h"
#include "Engine/Storage/BoundedJson.h"
#include "Engine/Storage/TemporaryFolder.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/UI/Palette.h"

namespace Tools::Levels {
namespace {

using Engine::Platform::Sdl::ImageCanvas;

nlohmann::ordered_json Level(const char* encoded, std::vector<int> presets, int levelNo) {
    return {{"encodedLevel", encoded}, {"boardNumber", 0},           {"levelNo", levelNo},
            {"remainingMoves", 3},     {"presetNumbers", presets}, {"levelOfHardness", 0}};
}

std::string Read(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
    return found;
}

class LevelReportTest : public ::testing::Test {
protected:
    void TearDown() override { Src::Framework::Main::BusSystem::ResetForTests(); }

    std::string WriteList(const nlohmann::ordered_json& levels) {
        const auto path = folder.Path() / "levels.json";
        std::ofstream(path) << nlohmann::ordered_json{{"levels", levels}}.dump();
        return path.string();
    }

    ReportOptions Options(const std::string& path, const std::filesystem::path& into) const {
        ReportOptions options;
        options.paths = {path};
        options.folder = into.string();
        options.solverBudget = 1000;
        options.games = 200;
        options.jobs = 2;
        return options;
    }

    ::Testing::TemporaryFolder folder;
    std::ostringstream out;
    std::ostringstream err;
};

// 51 levels: two pages. Level 1 cannot be won (a 4 matches neither 1 nor 2) and is marked red.
TEST_F(LevelReportTest, WritesPagesOfFiftyTheCurveAndAPageWithUnwinnableLevelsInRed) {
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (int position = 0; position < 51; ++position) {
        levels.push_back(position == 1 ? Level("12;", {4}, position) : Level("5;", {5}, position));
    }
    const auto report = folder.Path() / "report";
    ASSERT_EQ(LevelReport::Run(Options(WriteList(levels), report), out, err), 0) << err.str();
    EXPECT_NE(out.str().find("51 levels on 2 pages, 1 without a known win"), std::string::npos) << out.str();

    const ImageCanvas first = ImageCanvas::LoadPng(report / "levels.png");
    const ImageCanvas second = ImageCanvas::LoadPng(report / "levels-2.png");
    ASSERT_TRUE(first.IsReady());
    ASSERT_TRUE(second.IsReady());
    EXPECT_FALSE(std::filesystem::exists(report / "levels-3.png"));
    EXPECT_GT(first.Width(), 9 * second.Width()) << "ten pictures a row on a full page, one on the last";
    EXPECT_GT(first.Height(), 4 * ImageCanvas::LoadPng(report / "levels-2.png").Height());

    // The frame around a picture: red beside level 1, plain background beside level 0.
    const int cellWidth = (first.Width() - 2 * 18 - 9 * 14) / 10;
    const int frameX = 18 + (cellWidth + 14) - 2;
    const int frameY = first.Height() / 8;
    EXPECT_EQ(first.PixelAt(frameX, frameY), Src::Framework::UI::Palette::Alarm);
    EXPECT_EQ(first.PixelAt(frameX - (cellWidth + 14), frameY), Src::Framework::UI::Palette::Background);

    EXPECT_TRUE(ImageCanvas::LoadPng(report / "difficulty.png").IsReady());
    const std::string page = Read(report / "index.html");
    EXPECT_NE(page.find("<img src=\"difficulty.png\""), std::string::npos);
    EXPECT_NE(page.find("<img src=\"levels.png\""), std::string::npos);
    EXPECT_NE(page.find("<img src=\"levels-2.png\""), std::string::npos);
    EXPECT_EQ(Count(page, "<tr class=\"nowin\"><td data-sort=\"2\"><a href=\"levels/level-2.png\">2</a></td>"), 1u);
    // Each level's own picture, linked from its row: the start and its win shot by shot.
    const ImageCanvas strip = ImageCanvas::LoadPng(report / "levels" / "level-1.png");
    ASSERT_TRUE(strip.IsReady());
    EXPECT_GT(strip.Width(), strip.Height());
    EXPECT_EQ(Count(page, "<a href=\"levels/level-"), 51u);
    EXPECT_EQ(Count(page, "class=\"nowin\">"), 1u);
    EXPECT_EQ(Count(page, "<td>no win</td>"), 1u);
}

TEST_F(LevelReportTest, ListsThatCannotBeReportedAreRefusedWithOneLine) {
    std::ofstream(folder.Path() / "broken.json") << "{\"levels\": [1, ";
    struct Case {
        const char* why;
        std::string path;
        const char* says;
    };
    nlohmann::ordered_json tooMany = nlohmann::ordered_json::array();
    for (std::size_t index = 0; index <= LevelReport::MostLevels; ++index) tooMany.push_back(Level("5;", {5}, 0));
    const Case cases[] = {
        {"not JSON", (folder.Path() / "broken.json").string(), "not JSON"},
        {"missing", (folder.Path() / "missing.json").string(), "No such file"},
        {"longer than the game keeps", WriteList(tooMany), "at most 10000"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.why);
        err.str("");
        EXPECT_EQ(LevelReport::Run(Options(test.path, folder.Path() / "out"), out, err), 2);
        EXPECT_NE(err.str().find(test.says), std::string::npos) << err.str();
        EXPECT_EQ(Count(err.str(), "\n"), 1u);
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "out" / "index.html"));
    }
}

// A second report into the same folder measures only the levels that changed, and says so; the
// figures it takes over are the ones it would have measured.
TEST_F(LevelReportTest, UnchangedLevelsTakeTheirFiguresFromTheLastReport) {
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (int position = 0; position < 4; ++position) levels.push_back(Level(position % 2 ? "5;" : "37;", {3, 7}, position));
    const auto report = folder.Path() / "report";
    const std::string path = WriteList(levels);
    ASSERT_EQ(LevelReport::Run(Options(path, report), out, err), 0) << err.str();
    EXPECT_NE(out.str().find("4 measured in"), std::string::npos) << out.str();

    out.str("");
    ASSERT_EQ(LevelReport::Run(Options(path, report), out, err), 0) << err.str();
    EXPECT_NE(out.str().find("0 measured in"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("4 unchanged and taken from the last report"), std::string::npos) << out.str();

    levels[2]["remainingMoves"] = 5;
    out.str("");
    ASSERT_EQ(LevelReport::Run(Options(WriteList(levels), report), out, err), 0) << err.str();
    EXPECT_NE(out.str().find("1 measured in"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("3 unchanged"), std::string::npos) << out.str();

    // Stored figures behind a symbolic link are not followed: measured afresh, and the link replaced.
    std::filesystem::rename(report / "figures.json", folder.Path() / "kept.json");
    std::filesystem::create_symlink(folder.Path() / "kept.json", report / "figures.json");
    out.str("");
    ASSERT_EQ(LevelReport::Run(Options(WriteList(levels), report), out, err), 0) << err.str();
    EXPECT_NE(out.str().find("4 measured in"), std::string::npos) << out.str();
    EXPECT_FALSE(std::filesystem::is_symlink(report / "figures.json"));
    // Nor is one planted where the figures used to be written first.
    std::ofstream(folder.Path() / "victim") << "keep me";
    std::filesystem::create_symlink(folder.Path() / "victim", report / "figures.json.new");
    ASSERT_EQ(LevelReport::Run(Options(WriteList(levels), report), out, err), 0) << err.str();
    EXPECT_EQ(Read(folder.Path() / "victim"), "keep me");
    std::filesystem::remove(report / "figures.json.new");

    // Stored figures that cannot be read are measured afresh.
    std::ofstream(report / "figures.json") << "{\"method\": 3, \"levels\": [";
    out.str("");
    ASSERT_EQ(LevelReport::Run(Options(WriteList(levels), report), out, err), 0) << err.str();
    EXPECT_NE(out.str().find("4 measured in"), std::string::npos) << out.str();

    // Another meter setting measures everything again.
    ReportOptions moreGames = Options(WriteList(levels), report);
    moreGames.games = 300;
    out.str("");
    ASSERT_EQ(LevelReport::Run(moreGames, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("4 measured in"), std::string::npos) << out.str();
}

TEST_F(LevelReportTest, FiguresDoNotDependOnHowManyJobsMeasured) {
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    const char* boards[] = {"37;", "5;", "12;", "91;x9;", "464;", "28;82;"};
    for (int position = 0; position < 6; ++position) levels.push_back(Level(boards[position], {3, 7, 1}, position));
    ReportOptions options = Options("", folder.Path());
    options.jobs = 1;
    const Engine::Storage::JsonValue list = Engine::Storage::BoundedJson::Value(levels);
    const auto alone = LevelReport::Measure(list, options);
    options.jobs = 4;
    std::ostringstream progress;
    const auto together = LevelReport::Measure(list, options, nullptr, &progress);
    EXPECT_NE(progress.str().find("\rmeasured 6 of 6 levels"), std::string::npos) << progress.str();
    ASSERT_EQ(alone.size(), together.size());
    for (std::size_t position = 0; position < alone.size(); ++position) {
        SCOPED_TRACE(position);
        EXPECT_EQ(alone[position].position, position);
        EXPECT_EQ(alone[position].difficulty.random.wins, together[position].difficulty.random.wins);
        EXPECT_EQ(alone[position].difficulty.sensible.wins, together[position].difficulty.sensible.wins);
        EXPECT_EQ(alone[position].solved.shots, together[position].solved.shots);
    }
    EXPECT_EQ(LevelReport::JobsFor(3, 100), 3);
    EXPECT_EQ(LevelReport::JobsFor(8, 2), 2);
    EXPECT_GE(LevelReport::JobsFor(0, 100), 1);
}

// The built-in levels' list and the database's in one report: one numbering, the player's level
// number, running on across the join, with the breathers where the game has them.
TEST_F(LevelReportTest, ListsReportedTogetherCarryThePlayersLevelNumbers) {
    struct Case {
        const char* what;
        int firstLevelNo;
        int firstNumber;
    };
    const Case cases[] = {{"numbered from 20, as the database", 20, 21}, {"numbered anyhow: by place", 7, 1}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        nlohmann::ordered_json first = nlohmann::ordered_json::array();
        nlohmann::ordered_json second = nlohmann::ordered_json::array();
        for (int index = 0; index < 6; ++index) first.push_back(Level("5;", {5}, test.firstLevelNo + index));
        for (int index = 6; index < 12; ++index) {
            second.push_back(Level("5;", {5}, test.firstLevelNo + index + (test.firstNumber == 1 ? 1 : 0)));
        }
        const std::string firstPath = WriteList(first);
        const auto secondPath = folder.Path() / "second.json";
        std::ofstream(secondPath) << nlohmann::ordered_json{{"all_levels", {{"levels", second}}}}.dump();
        ReportOptions options = Options(firstPath, folder.Path() / "joined");
        options.paths.push_back(secondPath.string());
        const auto entries = LevelReport::Measure(*LevelReport::ReadLists(options.paths, err), options);
        ASSERT_EQ(entries.size(), 12u) << err.str();
        for (std::size_t index = 0; index < entries.size(); ++index) {
            SCOPED_TRACE(index);
            EXPECT_EQ(entries[index].number, test.firstNumber + static_cast<int>(index));
            EXPECT_EQ(entries[index].breather, entries[index].number % 10 == 0);
        }
    }
}

TEST_F(LevelReportTest, PageTextIsEscaped) {
    EXPECT_EQ(ReportPage::Escape("<b a=\"1\">&'"), "&lt;b a=&quot;1&quot;&gt;&amp;&#39;");
}

// Each file of the report that cannot be written ends the run with one line naming that file, and
// the list itself is never one of the files written.
TEST_F(LevelReportTest, AFileThatCannotBeWrittenIsNamedInOneLineAndTheListIsNeverWrittenOver) {
    const std::string list = WriteList(nlohmann::ordered_json::array({Level("5;", {5}, 0)}));
    const auto out_folder = folder.Path() / "out";
    for (const char* blocked : {"levels.png", "difficulty.png", "levels/level-1.png", "index.html"}) {
        SCOPED_TRACE(blocked);
        std::filesystem::remove_all(out_folder);
        // A folder where the file belongs: no rename can replace it.
        std::filesystem::create_directories(out_folder / blocked);
        err.str("");
        EXPECT_EQ(LevelReport::Run(Options(list, out_folder), out, err), 1);
        EXPECT_EQ(Count(err.str(), "\n"), 1u) << err.str();
        EXPECT_NE(err.str().find((out_folder / blocked).string()), std::string::npos) << err.str();
    }
    const std::string text = Read(list);
    for (const char* name : {"levels.png", "levels-3.png", "difficulty.png", "index.html", "figures.json",
                             "levels/level-1.png"}) {
        SCOPED_TRACE(name);
        std::filesystem::remove_all(out_folder);
        std::filesystem::create_directories(out_folder / "levels");
        const auto inside = out_folder / name;
        std::filesystem::copy_file(list, inside);
        err.str("");
        EXPECT_EQ(LevelReport::Run(Options(inside.string(), out_folder), out, err), 2);
        EXPECT_NE(err.str().find("written over"), std::string::npos) << err.str();
        EXPECT_EQ(Read(inside), text);
    }
}

}  // namespace
}  // namespace Tools::Levels
