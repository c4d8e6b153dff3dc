/*
 * Checks how the best score of each level is stored, by writing and reading real files through the
 * level store fixture. Scores sit in one list indexed by level position, with 0 for a level that
 * has none. Record reports whether it stored something, and Read returns the list.
 */
#include "Framework/LoaderSystem/BestScores.h"

#include <gtest/gtest.h>

#include "Engine/Core/LogCapture.h"
#include "Framework/LoaderSystem/LevelFiles.h"
#include "LevelStoreFixture.h"

namespace Src::Framework::LoaderSystem {
namespace {

using BestScoresTest = Testing::LevelStoreFixture;

TEST_F(BestScoresTest, KeepsTheBestOfEachLevelInAFileOfItsOwn) {
    EXPECT_TRUE(BestScores::Read().empty()) << "no file yet";
    LevelFiles::WriteLevelList(JsonLevelConfig({GameData("1", 0, 0, 5, {9}, 0)}));
    LevelFiles::WriteProgress(LevelLoaderData(1, 0));
    const std::string list = Read("preset_levels");
    const std::string progress = Read("level_system");

    struct Step {
        int position;
        int score;
        bool kept;
        std::vector<int> stored;
    };
    // The steps build on each other, so their order matters. The first one writes position 2 into
    // an empty record, which fills positions 0 and 1 with zeros; the fourth then replaces the zero
    // at position 0.
    const Step steps[] = {
        {2, 300, true, {0, 0, 300}},
        {2, 250, false, {0, 0, 300}},  // lower: the best stays
        {2, 300, false, {0, 0, 300}},  // equal: nothing to write
        {0, 120, true, {120, 0, 300}},
        {2, 310, true, {120, 0, 310}},
        {-1, 500, false, {120, 0, 310}},  // no level position
        {1, 0, false, {120, 0, 310}},     // a win always scores, so 0 is no score
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.position) + ": " + std::to_string(step.score));
        EXPECT_EQ(BestScores::Record(step.position, step.score), step.kept);
        EXPECT_EQ(BestScores::Read(), step.stored);
    }
    EXPECT_EQ(Read("best_scores"), "{\"bestScores\":[120,0,310]}\n");
    EXPECT_EQ(Read("preset_levels"), list) << "the level files keep their format";
    EXPECT_EQ(Read("level_system"), progress);
}

TEST_F(BestScoresTest, AnEntryThatIsNoScoreReadsAsNone) {
    Write("best_scores", R"({"bestScores":[5, -3, 2.5, "7", null, 9]})");
    // A bad entry becomes 0 instead of being dropped, since dropping it would move the 9 from
    // position 5 to another level.
    EXPECT_EQ(BestScores::Read(), (std::vector<int>{5, 0, 0, 0, 0, 9}));
}

TEST_F(BestScoresTest, AFileThatIsNoRecordIsKeptAsideAndANewOneStarted) {
    for (const char* text : {"not json", "[1, 2]", R"({"bestScores": 4})"}) {
        SCOPED_TRACE(text);
        Write("best_scores", text);
        // Reading reports the broken file by throwing, while recording recovers from it and still
        // stores the score.
        EXPECT_THROW(BestScores::Read(), std::exception);
        Engine::LogCapture log;
        EXPECT_TRUE(BestScores::Record(1, 40));
        EXPECT_EQ(BestScores::Read(), (std::vector<int>{0, 40}));
        EXPECT_TRUE(log.Contains("a new one is started"));
    }
    // One copy for each of the three broken texts, so a later one does not overwrite an earlier
    // one.
    EXPECT_EQ(KeptAside("best_scores").size(), 3u);
}

}  // namespace
}  // namespace Src::Framework::LoaderSystem
