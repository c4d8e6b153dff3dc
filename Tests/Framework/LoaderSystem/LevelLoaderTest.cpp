/*
 * Tests how the loader sets up the stored level list and the progress file, and how SyncData
 * merges a download into that list. The current list is the built-in levels followed by the
 * downloaded ones, and merging works by position in it: levels the player has passed stay, later
 * ones follow the current list, and positions past the stored end are appended. Broken lists, and
 * lists shorter than the built-in one, are kept aside and rebuilt. Most tests write the files
 * first, call the loader, then compare the files and the log.
 */
#include "Framework/LoaderSystem/LevelLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/LogCapture.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"
#include "Engine/Storage/AtomicFile.h"
#include "Framework/LoaderSystem/JsonLevelConfig.h"
#include "Engine/Storage/JsonValue.h"
#include "Framework/LoaderSystem/LevelFiles.h"
#include "LevelStoreFixture.h"

namespace Src::Framework::LoaderSystem {
namespace {

using Levels = std::vector<GameData>;

// Both expected texts are spelled out by hand, so a change in the written format shows here
// instead of changing the expectation along with it.
constexpr const char* EmptyListText = "{\n    \"levels\": []\n}\n";
constexpr const char* FreshProgressText = "{\n    \"lastLevelNo\": 0,\n    \"repeatedTime\": 0\n}\n";

// The three makers differ in text, board number and hardness, so a level in a merged list shows
// which source it came from, and its number shows its index there.
GameData Preset(int k) { return GameData("preset" + std::to_string(k), 0, k, 20, {k}, 0); }
GameData Stored(int k) { return GameData("stored" + std::to_string(k), 1, 10 + k, 15, {}, 1); }
GameData Downloaded(int k) { return GameData("download" + std::to_string(k), 2, 20 + k, 10, {k, 5}, 2); }

// The range excludes its end: Range(Stored, 0, 3) gives stored0 to stored2, and equal bounds give
// an empty list.
Levels Range(GameData (*make)(int), int from, int to) {
    Levels levels;
    for (int k = from; k < to; ++k) levels.push_back(make(k));
    return levels;
}

// The first list is taken by value, so extending it leaves the caller's list as it was.
Levels Join(Levels first, const Levels& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Written on one line, so that any rewrite by the store (always indented) shows.
std::string CompactList(const Levels& levels) { return JsonLevelConfig(levels).ToJson().Dump() + "\n"; }

class LevelLoaderTest : public Testing::LevelStoreFixture {
protected:
    LevelLoader& MakeLoader(Levels presets) {
        LevelLoader& loader = world.CreateObject("Loader").AddComponent<LevelLoader>();
        // The levels are set after the component was added, so tests call CreateFileIfNotExists or
        // SyncData themselves once the presets are in place.
        loader.PresetLevels = std::move(presets);
        return loader;
    }

    // As a member of the derived fixture, the world is destroyed before the members of the base,
    // so its loaders go before the data folder does.
    Engine::World world;
};

TEST_F(LevelLoaderTest, FirstStartWritesThePresetListAndProgressZero) {
    struct Case {
        const char* name;
        Levels presets;
        std::string expectedList;
    };
    const Case cases[] = {
        {"no built-in levels", {}, EmptyListText},
        {"two built-in levels", Range(Preset, 0, 2), LevelFiles::Text(JsonLevelConfig(Range(Preset, 0, 2)).ToJson())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folder.PathOf("preset_levels"));
        std::filesystem::remove(folder.PathOf("level_system"));
        Engine::LogCapture log;

        MakeLoader(c.presets).CreateFileIfNotExists();

        EXPECT_EQ(Read("preset_levels"), c.expectedList);
        EXPECT_EQ(Read("level_system"), FreshProgressText);
        // Missing files are normal on a first start and must not be logged.
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST_F(LevelLoaderTest, CreateFileIfNotExistsLeavesExistingFilesAlone) {
    struct Case {
        const char* name;
        bool listThere;
        bool progressThere;
    };
    const Case cases[] = {{"both", true, true}, {"list only", true, false}, {"progress only", false, true}};
    const Levels presets = Range(Preset, 0, 2);
    // The stored texts are compact while the loader writes indented ones, so even a rewrite with
    // equal content would fail the comparison.
    const std::string storedList = CompactList(Range(Stored, 0, 3));
    const std::string storedProgress = R"({"lastLevelNo":7,"repeatedTime":0})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folder.PathOf("preset_levels"));
        std::filesystem::remove(folder.PathOf("level_system"));
        if (c.listThere) Write("preset_levels", storedList);
        if (c.progressThere) Write("level_system", storedProgress);

        MakeLoader(presets).CreateFileIfNotExists();

        const std::string createdList = LevelFiles::Text(JsonLevelConfig(presets).ToJson());
        EXPECT_EQ(Read("preset_levels"), c.listThere ? storedList : createdList);
        EXPECT_EQ(Read("level_system"), c.progressThere ? storedProgress : FreshProgressText);
    }
}

TEST_F(LevelLoaderTest, AFailedWriteIsLoggedAndTheNextFileIsStillTried) {
    // Removes the whole folder, so both writes fail. The two log lines, list first and progress
    // second, show that the first failure did not end the call.
    std::filesystem::remove_all(temporary.Path());
    Engine::LogCapture log;

    MakeLoader({}).CreateFileIfNotExists();

    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].text.find("preset_levels"), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[1].text.find("level_system"), std::string::npos) << lines[1].text;
}

// The built-in list has two levels (P = 2) in every case.
struct MergeCase {
    const char* name;
    std::optional<std::string> storedText;  // none: no file
    std::optional<Levels> download;         // none: nothing was downloaded
    std::optional<Levels> expected;         // none: the file is left exactly as it was (or missing)
    const char* logged;                     // part of the one log line expected, or nullptr for none
};

TEST_F(LevelLoaderTest, SyncDataAppendsOnlyLevelsPastTheStoredList) {
    const Levels presets = Range(Preset, 0, 2);
    // Download k belongs at position P + k. In the first case the stored list fills positions 0 to
    // 4, so downloads 0 to 2 fall on positions already taken, and downloads 3 and 4 go to
    // positions 5 and 6.
    const MergeCase cases[] = {
        {"P + 3 stored, 5 downloaded: the last two are appended", CompactList(Join(presets, Range(Stored, 0, 3))),
         Range(Downloaded, 0, 5), Join(Join(presets, Range(Stored, 0, 3)), Range(Downloaded, 3, 5)), nullptr},
        {"only the built-in levels stored: every download is appended", CompactList(presets), Range(Downloaded, 0, 3),
         Join(presets, Range(Downloaded, 0, 3)), nullptr},
        {"P + 5 stored, 5 downloaded: nothing new", CompactList(Join(presets, Range(Stored, 0, 5))),
         Range(Downloaded, 0, 5), std::nullopt, nullptr},
        {"P + 5 stored, 4 different downloaded: stored ones stay", CompactList(Join(presets, Range(Stored, 0, 5))),
         Range(Downloaded, 0, 4), std::nullopt, nullptr},
        {"empty download", CompactList(presets), Levels{}, std::nullopt, nullptr},
        {"no download, no file", std::nullopt, std::nullopt, std::nullopt, nullptr},
        {"no download", CompactList(presets), std::nullopt, std::nullopt, nullptr},
        {"file missing: recreated from the built-in levels", std::nullopt, Range(Downloaded, 0, 2),
         Join(presets, Range(Downloaded, 0, 2)), nullptr},
        {"stored list shorter than the built-in one: started afresh", CompactList(Range(Stored, 0, 1)),
         Range(Downloaded, 0, 4), Join(presets, Range(Downloaded, 0, 4)), "fewer than the 2 built-in"},
    };
    LevelLoader& loader = MakeLoader(presets);
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folder.PathOf("preset_levels"));
        if (c.storedText) Write("preset_levels", *c.storedText);
        Engine::LogCapture log;

        loader.SyncData(c.download);

        if (c.expected) {
            EXPECT_EQ(Read("preset_levels"), LevelFiles::Text(JsonLevelConfig(*c.expected).ToJson()));
        } else if (c.storedText) {
            // Comparing raw text instead of parsed levels proves that the file was not written at
            // all.
            EXPECT_EQ(Read("preset_levels"), *c.storedText);
        } else {
            EXPECT_FALSE(Exists("preset_levels"));
        }
        const auto lines = log.Lines();
        if (c.logged) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].text.find(c.logged), std::string::npos) << lines[0].text;
        } else {
            // The message is built just when the check fails, which means a line exists, so
            // front() is not called on an empty list.
            EXPECT_TRUE(lines.empty()) << lines.front().text;
        }
    }
}

// Levels ahead of the player follow the current list; those won, and the one open in a game, stay.
// Two built-in levels, five stored after them, and a download of five different ones.
TEST_F(LevelLoaderTest, SyncDataLetsLevelsNotYetReachedFollowTheCurrentList) {
    struct Case {
        const char* name;
        std::optional<int> progress;  // none: no progress file
        bool inGame;
        std::size_t kept;  // stored positions that stay as they were
    };
    // kept is the number of leading positions that must still hold the stored level. Progress 4
    // protects positions 0 to 3, and an open game adds position 4, making 5. Progress 30 lies past
    // the end and protects all 7, and so does a missing progress file.
    const Case cases[] = {
        {"in the menu at position 4: 0 to 3 won, 4 on follow", 4, false, 4},
        {"a level open at position 4: it stays too", 4, true, 5},
        {"nothing won yet: every position follows", 0, false, 0},
        {"progress past the list: nothing changes", 30, false, 7},
        {"no progress file: nothing changes, as before", std::nullopt, false, 7},
    };
    const Levels presets = Range(Preset, 0, 2);
    // Two plus five stored levels match the length of the current list, so nothing is appended and
    // a difference can come from replacement alone.
    const Levels stored = Join(Range(Stored, 0, 2), Range(Stored, 10, 15));  // older built-in levels too
    const Levels download = Range(Downloaded, 0, 5);
    const Levels current = Join(presets, download);
    // Empty scenes are enough here: the cases differ just in which of the two is loaded when
    // SyncData runs.
    world.RegisterScene("GameScene", [](Engine::World&) {});
    world.RegisterScene("MenuScene", [](Engine::World&) {});
    // One loader serves all cases, which relies on it surviving the scene changes in the loop.
    LevelLoader& loader = MakeLoader(presets);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.LoadScene(c.inGame ? "GameScene" : "MenuScene");
        world.Step(1.0f / 60.0f);
        Write("preset_levels", CompactList(stored));
        std::filesystem::remove(folder.PathOf("level_system"));
        const std::string progress = c.progress ? R"({"lastLevelNo":)" + std::to_string(*c.progress) + "}" : "";
        if (c.progress) Write("level_system", progress);

        loader.SyncData(download);

        const JsonLevelConfig after = LevelFiles::ReadLevelList();
        ASSERT_EQ(after.levels.size(), current.size());
        for (std::size_t position = 0; position < current.size(); ++position) {
            // Below kept the stored level must be unchanged; from there on the current one must
            // have taken its place.
            EXPECT_EQ(after.levels[position], position < c.kept ? stored[position] : current[position]) << position;
        }
        if (c.progress) {
            EXPECT_EQ(Read("level_system"), progress);
        }
    }
}

TEST_F(LevelLoaderTest, SyncDataKeepsStoredLevelsPastTheEndOfAShorterDownload) {
    Write("preset_levels", CompactList(Range(Stored, 0, 6)));
    Write("level_system", R"({"lastLevelNo":1})");

    MakeLoader({}).SyncData(Range(Downloaded, 0, 3));

    // Without built-in levels, download k sits at position k. Position 0 is won and stays,
    // positions 1 and 2 take the downloads with those indexes, and positions 3 to 5 lie past the
    // download and keep their stored levels.
    EXPECT_TRUE(LevelFiles::ReadLevelList().levels ==
                Join(Join(Range(Stored, 0, 1), Range(Downloaded, 1, 3)), Range(Stored, 3, 6)));
}

// A list the game cannot read is never written over: it is kept aside, and the list is rebuilt from
// the built-in levels and the download, with one log line naming the copy.
TEST_F(LevelLoaderTest, SyncDataKeepsABrokenListAsideAndRebuildsIt) {
    const Levels presets = Range(Preset, 0, 2);
    // The last two texts parse as JSON, so they show that a list is also treated as broken when
    // just its shape is wrong.
    const struct {
        const char* name;
        std::string storedText;
        const char* logged;
    } cases[] = {
        {"text that is not JSON", "{\"levels\": [ oops", "is not valid JSON"},
        {"no levels array", R"({"lastLevelNo":3})", "has no levels array"},
        {"a text, not an object", R"("levels")", "has no levels array"},
    };
    LevelLoader& loader = MakeLoader(presets);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& old : KeptAside("preset_levels")) std::filesystem::remove(old);
        Write("preset_levels", c.storedText);
        Engine::LogCapture log;

        loader.SyncData(Range(Downloaded, 0, 4));

        // Nothing of the broken file goes into the new list: it is the two built-in levels plus
        // all four downloads.
        EXPECT_EQ(Read("preset_levels"), LevelFiles::Text(JsonLevelConfig(Join(presets, Range(Downloaded, 0, 4))).ToJson()));
        const auto aside = KeptAside("preset_levels");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(Engine::Storage::AtomicFile::Read(aside[0]), c.storedText);
        const auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].text.find(c.logged), std::string::npos) << lines[0].text;
        // The same line must give the reason and the path of the copy, so one message is enough to
        // find the old file.
        EXPECT_NE(lines[0].text.find(aside[0].string()), std::string::npos) << lines[0].text;
    }
}

// A replay of one level used to leave a one-level list behind; such a list never grew again.
TEST_F(LevelLoaderTest, SyncDataKeepsAListShorterThanTheBuiltInOneAsideAndLeavesTheProgress) {
    const Levels presets = Range(Preset, 0, 3);
    // The stored list is readable but has one level against three built-in ones, so here its
    // length alone gets it set aside. The second case shows that an empty download still triggers
    // the rebuild.
    const struct {
        const char* name;
        Levels download;
        Levels expected;
    } cases[] = {
        {"with new levels downloaded", Range(Downloaded, 0, 4), Join(presets, Range(Downloaded, 0, 4))},
        {"with an empty download", {}, presets},
    };
    // Position 7 lies past the end of both rebuilt lists, which have 7 and 3 levels, and must
    // still be left as it is.
    const std::string progress = R"({"lastLevelNo":7,"repeatedTime":0})";
    LevelLoader& loader = MakeLoader(presets);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& old : KeptAside("preset_levels")) std::filesystem::remove(old);
        const std::string shortList = CompactList(Range(Stored, 0, 1));
        Write("preset_levels", shortList);
        Write("level_system", progress);
        Engine::LogCapture log;

        loader.SyncData(c.download);

        EXPECT_EQ(Read("preset_levels"), LevelFiles::Text(JsonLevelConfig(c.expected).ToJson()));
        EXPECT_EQ(Read("level_system"), progress);
        const auto aside = KeptAside("preset_levels");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(Engine::Storage::AtomicFile::Read(aside[0]), shortList);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find(aside[0].string()), std::string::npos) << log.Lines()[0].text;
    }
}

// At start a broken file is repaired once, instead of failing at every read of the run.
TEST_F(LevelLoaderTest, FirstStartKeepsBrokenFilesAsideAndStartsFreshOnes) {
    Write("preset_levels", "{\"levels\": [");
    // Valid JSON, but a position stored as a string counts as broken, not as 0.
    Write("level_system", R"({"lastLevelNo": "3"})");
    Engine::LogCapture log;

    MakeLoader(Range(Preset, 0, 2)).CreateFileIfNotExists();

    EXPECT_EQ(Read("preset_levels"), LevelFiles::Text(JsonLevelConfig(Range(Preset, 0, 2)).ToJson()));
    EXPECT_EQ(Read("level_system"), FreshProgressText);
    ASSERT_EQ(KeptAside("preset_levels").size(), 1u);
    ASSERT_EQ(KeptAside("level_system").size(), 1u);
    EXPECT_EQ(Engine::Storage::AtomicFile::Read(KeptAside("level_system")[0]), R"({"lastLevelNo": "3"})");
    // One line for each of the two repaired files.
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(LevelLoaderTest, SyncDataNeverTouchesTheProgress) {
    Write("level_system", R"({"lastLevelNo":4,"repeatedTime":0})");
    // With an empty stored list there is no level to protect at position 4, so all six downloads
    // are appended.
    Write("preset_levels", CompactList({}));

    MakeLoader({}).SyncData(Range(Downloaded, 0, 6));

    EXPECT_EQ(Read("level_system"), R"({"lastLevelNo":4,"repeatedTime":0})");
    EXPECT_EQ(LevelFiles::ReadLevelList().levels.size(), 6u);
}

TEST_F(LevelLoaderTest, SyncDataStopsTheListAtItsBound) {
    const std::size_t bound = LevelLoader::MaxStoredLevels;
    struct Case {
        const char* what;
        std::size_t stored;
        std::size_t downloaded;
        std::size_t expected;
    };
    // With no built-in levels, positions and download indexes are the same. In the first case two
    // places are free, so two levels are added and the rest of the download is dropped.
    const Case cases[] = {
        {"a download that would pass the bound is cut at it", bound - 2, bound + 5, bound},
        {"a full list takes nothing more", bound, bound + 5, bound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("preset_levels", CompactList(Range(Stored, 0, static_cast<int>(c.stored))));
        Engine::LogCapture log;
        MakeLoader({}).SyncData(Range(Downloaded, 0, static_cast<int>(c.downloaded)));
        EXPECT_EQ(LevelFiles::ReadLevelList().levels.size(), c.expected);
        // Reaching the bound is reported once, not once for every level left out.
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

// As large as a stored level gets in play: a full board, and a preset number for each of its moves.
GameData FullLevel(int k) {
    std::string board;
    // The remainder keeps the sum between 123456789 and 223456788, so it has nine digits for any k
    // that is not negative. For k = 5 each of the nine rows is "123456794;".
    for (int row = 0; row < 9; ++row) board += std::to_string(123456789 + k % 100000000).substr(0, 9) + ";";
    return GameData(board, 0, k, 30, std::vector<int>(30, 1 + k % 9), 3);
}

TEST_F(LevelLoaderTest, TheLargestListTheGameStoresIsReadBackWhole) {
    const Levels download = Range(FullLevel, 0, static_cast<int>(LevelLoader::MaxStoredLevels));
    MakeLoader({}).SyncData(download);

    // Read from the file itself, in a folder of its own, not from the list the writer kept.
    ::Testing::TemporaryFolder elsewhere;
    Engine::Storage::DataFolder copy(elsewhere.Path());
    std::filesystem::copy_file(folder.PathOf("preset_levels"), copy.PathOf("preset_levels"));
    // Reading from another folder keeps the list that LevelFiles holds for the first one out of
    // play, so the size and depth limits of a real read apply.
    GameStorage::SetFolder(&copy);
    Engine::LogCapture log;
    const JsonLevelConfig stored = LevelFiles::ReadLevelList();
    EXPECT_EQ(stored.levels.size(), LevelLoader::MaxStoredLevels);
    // A plain comparison inside EXPECT_TRUE keeps a failure from printing both lists, which are as
    // long as the bound allows.
    EXPECT_TRUE(stored.levels == download);
    EXPECT_TRUE(log.Lines().empty());
    // copy is a local object, so the fixture's folder is set again before it is destroyed.
    GameStorage::SetFolder(&folder);
}

TEST_F(LevelLoaderTest, SyncDataNeverStoresAListTooLargeToReadBack) {
    // Two levels of 260,000 preset numbers each: either one alone is within what the game reads, both
    // together hold more values than it takes.
    const Levels huge = {GameData("1;", 0, 0, 5, std::vector<int>(260'000, 7), 0),
                         GameData("2;", 0, 1, 5, std::vector<int>(260'000, 8), 0)};
    Engine::LogCapture log;
    // The two downloads hold 520,000 preset numbers together. The list is cut between levels, not
    // inside one: the built-in level and the first download are stored, the second is left out
    // whole.
    MakeLoader({Preset(0)}).SyncData(huge);

    const JsonLevelConfig stored = LevelFiles::ReadLevelList();
    ASSERT_EQ(stored.levels.size(), 2u) << "the built-in level and the first download";
    EXPECT_EQ(stored.levels[1], huge[0]);
    EXPECT_TRUE(log.Contains("the most the game can read back")) << log.Lines().front().text;
    // Read from the file itself, as the next start would.
    EXPECT_EQ(JsonLevelConfig::FromJson(Engine::Storage::JsonValue::Parse(Read("preset_levels"))), stored);
}

TEST_F(LevelLoaderTest, SyncDataRecreatesAMissingProgressFileWithTheList) {
    MakeLoader({}).SyncData(Range(Downloaded, 0, 1));

    // The list and the progress are created together, so a player without either file starts at
    // position 0.
    EXPECT_EQ(Read("level_system"), FreshProgressText);
}

TEST_F(LevelLoaderTest, TheFirstLoaderIsKeptAndLaterCopiesRemoveThemselves) {
    // Loading this scene creates a second loader, as happens when a scene that contains one is
    // entered again.
    world.RegisterScene("MenuScene", [](Engine::World& menu) {
        menu.CreateObject("Loader copy").AddComponent<LevelLoader>();
    });
    LevelLoader& first = MakeLoader({});
    ASSERT_EQ(LevelLoader::Instance(), &first);
    // A Ref can be tested after the scene change, whereas using the plain reference would be
    // undefined if the first loader had been destroyed.
    const Engine::Ref<LevelLoader> firstRef = first;

    world.LoadScene("MenuScene");
    // Two steps leave room for the scene to load and for the copy it brings to be removed.
    world.Step(1.0f / 60.0f);
    world.Step(1.0f / 60.0f);

    EXPECT_TRUE(firstRef);
    EXPECT_EQ(LevelLoader::Instance(), firstRef.Get());
    // A count of one rules out both a copy that stayed and a copy that replaced the first loader.
    EXPECT_EQ(world.FindAll<LevelLoader>(true).size(), 1u);
}

}  // namespace
}  // namespace Src::Framework::LoaderSystem
