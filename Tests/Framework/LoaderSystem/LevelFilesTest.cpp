/*
 * Checks how the level list and the player's progress are stored in the data folder that
 * GameStorage currently points to. The tests put good or broken text there, go through LevelFiles,
 * then look at the resulting bytes, the thrown message, the copies kept aside and the log. Two
 * rules run through them: a broken file is moved aside before a write replaces it, and LevelList
 * keeps its last result, whether a list or a refusal, until the file changes. Tests that switch
 * GameStorage to a folder of their own switch it back before they end.
 */
#include "Framework/LoaderSystem/LevelFiles.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "Engine/Core/LogCapture.h"
#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/RenameFailingFolder.h"
#include "LevelStoreFixture.h"

namespace Src::Framework::LoaderSystem {
namespace {

class LevelFilesTest : public Testing::LevelStoreFixture {
protected:
    // The message of what a read throws; empty when it does not throw.
    template <class ReadFile>
    static std::string FailureOf(ReadFile read) {
        // Since no exception gives an empty string, a test that searches the result for part of a
        // message also fails when nothing was thrown.
        try {
            read();
        } catch (const std::exception& error) {
            return error.what();
        }
        return {};
    }
};

TEST_F(LevelFilesTest, WritesTheFilesAsIndentedRecords) {
    const JsonLevelConfig list({GameData("1", 0, 0, 5, {2}, 0)});
    LevelFiles::WriteLevelList(list);
    LevelFiles::WriteProgress(LevelLoaderData(3, 0));

    // The file is the record's indented dump plus one newline, which Dump itself does not add.
    EXPECT_EQ(Read("preset_levels"), list.ToJson().Dump(4) + "\n");
    EXPECT_EQ(Read("level_system"), "{\n    \"lastLevelNo\": 3,\n    \"repeatedTime\": 0\n}\n");
    EXPECT_EQ(LevelFiles::ReadLevelList(), list);
    EXPECT_EQ(LevelFiles::ReadProgress(), LevelLoaderData(3, 0));
}

// The list is written level by level; the file must be byte for byte what one tree of it would give,
// also for strings the writer has to escape.
TEST_F(LevelFilesTest, TheListIsWrittenAsTheIndentedTextOfTheWholeRecord) {
    // No level, one level and three levels cover the empty array and the commas between elements.
    // The middle level of the last list carries a line break, quotes and a non-ASCII letter.
    const JsonLevelConfig lists[] = {
        JsonLevelConfig(),
        JsonLevelConfig({GameData("1", 0, 0, 5, {}, 0)}),
        JsonLevelConfig({GameData("12;x3;", 1, 2, 9, {4, 5, 6}, 7), GameData("line\nbreak \"quoted\" caf\u00e9", 0, 3, 1, {}, 0),
                         GameData("9;", 4, 5, 6, {1}, 2)}),
    };
    for (const JsonLevelConfig& list : lists) {
        SCOPED_TRACE(list.levels.size());
        EXPECT_EQ(LevelFiles::ListText(list), LevelFiles::Text(list.ToJson()));
        LevelFiles::WriteLevelList(list);
        EXPECT_EQ(Read("preset_levels"), LevelFiles::Text(list.ToJson()));
    }
}

// A list's text is made and checked once and handed to the write; a text made of a list of another
// length is refused, the mix-up a count can show.
TEST_F(LevelFilesTest, AListIsStoredOnlyWithTheTextMadeOfItsOwnLevels) {
    const JsonLevelConfig list({GameData("1", 0, 0, 5, {2}, 0), GameData("2", 0, 0, 6, {}, 0)});
    LevelFiles::WriteLevelList(list, LevelFiles::Readable(list.levels));
    EXPECT_EQ(Read("preset_levels"), LevelFiles::Text(list.ToJson()));

    const JsonLevelConfig longer({GameData("1", 0, 0, 5, {2}, 0), GameData("2", 0, 0, 6, {}, 0), GameData("3", 0, 0, 7, {}, 0)});
    // The text was made from two levels and the list has three. The throw has to come before the
    // file is touched, which the next two checks confirm by finding the earlier list.
    EXPECT_THROW(LevelFiles::WriteLevelList(longer, LevelFiles::Readable(list.levels)), std::logic_error);
    EXPECT_EQ(Read("preset_levels"), LevelFiles::Text(list.ToJson()));
    EXPECT_EQ(LevelFiles::ReadLevelList(), list);
}

TEST_F(LevelFilesTest, ALevelListThatCannotBeUsedThrowsAMessageNamingTheFile) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file
        const char* reason;
    };
    // The first two reasons come from opening and parsing the file. The last three texts are
    // well-formed JSON that lacks a levels array, and they share one message.
    const Case cases[] = {
        {"missing", nullptr, "No such file"},
        {"not JSON", "levels: none", "is not valid JSON"},
        {"cut short", R"({"levels":[{"levelNo":1)", "is not valid JSON"},
        {"no levels member", R"({"level":[]})", "has no levels array"},
        {"levels not a list", R"({"levels":{}})", "has no levels array"},
        {"not an object", "[]", "has no levels array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the text of the case before, so that the case without a file really finds none.
        std::filesystem::remove(folder.PathOf("preset_levels"));
        if (c.text) Write("preset_levels", c.text);
        const std::string message = FailureOf([] { LevelFiles::ReadLevelList(); });
        EXPECT_NE(message.find(folder.PathOf("preset_levels").string()), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
}

TEST_F(LevelFilesTest, TheLevelListIsReadOnceAndKeptUntilTheFileChanges) {
    const JsonLevelConfig first({GameData("1;", 0, 0, 5, {2}, 0)});
    LevelFiles::WriteLevelList(first);
    // The result is compared in two ways below: with * by its levels, and without it by identity,
    // which shows whether the very same list object was handed out again.
    const auto written = LevelFiles::LevelList();
    EXPECT_EQ(*written, first);
    EXPECT_EQ(LevelFiles::LevelList(), written) << "the list the game wrote is kept, not read back";

    // Put back from outside, as a restored copy would be: the kept list gives way to the file.
    const JsonLevelConfig second({GameData("2;", 0, 1, 6, {}, 0), GameData("3;", 0, 2, 7, {}, 0)});
    Write("preset_levels", second.ToJson().Dump());
    const auto reread = LevelFiles::LevelList();
    EXPECT_EQ(*reread, second);
    EXPECT_EQ(LevelFiles::LevelList(), reread);

    // A deleted file counts as a change too: the kept list must not stand in for a file that is
    // gone.
    std::filesystem::remove(folder.PathOf("preset_levels"));
    EXPECT_NE(FailureOf([] { LevelFiles::LevelList(); }).find("No such file"), std::string::npos);
}

// Counts the times a file is opened, as the kernel reports them.
class OpenCounter {
public:
    // With IN_NONBLOCK a read from an empty queue fails at once instead of waiting, and that
    // failure is what ends the loop in TakeOpens.
    explicit OpenCounter(const std::filesystem::path& path)
        : descriptor(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        // The file must exist by now, since inotify watches the file behind the path. If either
        // call fails, watch stays -1 and Watching() reports it.
        if (descriptor >= 0) watch = inotify_add_watch(descriptor, path.c_str(), IN_OPEN);
    }
    ~OpenCounter() {
        if (descriptor >= 0) close(descriptor);
    }
    // The destructor closes the descriptor, so a copy would close it a second time.
    OpenCounter(const OpenCounter&) = delete;
    OpenCounter& operator=(const OpenCounter&) = delete;

    bool Watching() const { return watch >= 0; }
    // Empties the queue as it counts, so the next call sees just the opens that came after this
    // one.
    int TakeOpens() {
        int opens = 0;
        // The bytes are read in place as inotify_event, so the buffer needs that type's alignment.
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; (got = read(descriptor, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if ((event->mask & IN_OPEN) != 0) ++opens;
                // Events vary in size: an optional name of len bytes follows the fixed part, so
                // the step has to include it to land on the next event.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return opens;
    }

private:
    int descriptor;
    int watch = -1;
};

TEST_F(LevelFilesTest, AListRefusedOnceIsNotReadAgainUntilItsFileChanges) {
    Write("preset_levels", R"({"levels":{"not":"a list"}})");
    OpenCounter opens(folder.PathOf("preset_levels"));
    // Without a working watch the count would be 0 whatever happened, and the check for no further
    // opens would pass without proving anything.
    ASSERT_TRUE(opens.Watching());
    const std::string first = FailureOf([] { LevelFiles::LevelList(); });
    ASSERT_NE(first.find("has no levels array"), std::string::npos) << first;
    // Reading the count also clears it, so the 0 expected below covers the three repeated calls
    // alone.
    EXPECT_EQ(opens.TakeOpens(), 1);

    // Every level start asks again: the same refusal, and the file is not opened.
    for (int start = 0; start < 3; ++start) EXPECT_EQ(FailureOf([] { LevelFiles::LevelList(); }), first);
    EXPECT_EQ(opens.TakeOpens(), 0);

    // Mended from outside: the new file is read and used.
    const JsonLevelConfig mended({GameData("1;", 0, 0, 5, {2}, 0)});
    Write("preset_levels", mended.ToJson().Dump());
    EXPECT_EQ(*LevelFiles::LevelList(), mended);
}

TEST_F(LevelFilesTest, AnotherDataFolderHasItsOwnLevelList) {
    LevelFiles::WriteLevelList(JsonLevelConfig({GameData("1;", 0, 0, 5, {}, 0)}));
    ::Testing::TemporaryFolder otherPlace;
    Engine::Storage::DataFolder other(otherPlace.Path());
    other.WriteAllText("preset_levels", "{\"levels\": []}");
    GameStorage::SetFolder(&other);
    EXPECT_TRUE(LevelFiles::LevelList()->levels.empty());
    // SetFolder takes a pointer and other is a local of this test, so the fixture's folder is put
    // back before other is destroyed. The one level found afterwards shows that the empty list
    // stayed with its own folder.
    GameStorage::SetFolder(&folder);
    EXPECT_EQ(LevelFiles::LevelList()->levels.size(), 1u);
}

TEST_F(LevelFilesTest, AProgressFileThatIsNotJsonThrowsButMissingMembersReadAsZero) {
    Write("level_system", "{\"lastLevelNo\": 2");
    const std::string message = FailureOf([] { LevelFiles::ReadProgress(); });
    EXPECT_NE(message.find("level_system' is not valid JSON"), std::string::npos) << message;

    // An empty object is a valid file: a missing position means 0, unlike a position that is there
    // but unusable.
    Write("level_system", "{}");
    EXPECT_EQ(LevelFiles::ReadProgress(), LevelLoaderData(0, 0));
}

TEST_F(LevelFilesTest, AProgressPositionThatIsNoWholeNumberIsAFailureNotLevelZero) {
    // LevelLoaderData::FromJson on its own reads such values as 0. ReadProgress has to refuse
    // them, because a 0 would look like a player who has won nothing.
    for (const char* text : {R"("3")", R"({"lastLevelNo": "3"})", R"({"lastLevelNo": 2.5})", R"({"lastLevelNo": null})",
                             R"({"lastLevelNo": 1e400})", R"([3])"}) {
        SCOPED_TRACE(text);
        Write("level_system", text);
        const std::string message = FailureOf([] { LevelFiles::ReadProgress(); });
        EXPECT_NE(message.find("level_system'"), std::string::npos) << message;
    }
}

// The player's progress survives a file the game cannot read: the next write keeps it aside first.
TEST_F(LevelFilesTest, AWriteKeepsAnUnreadableProgressFileAsideAndLogsWhere) {
    // The three texts are broken in different ways: cut short, valid JSON that is no object, and
    // an object whose position is a string.
    for (const char* text : {R"({"lastLevelNo": 3)", R"("3")", R"({"lastLevelNo": "3"})"}) {
        SCOPED_TRACE(text);
        // Copies kept by the case before would otherwise be counted in this one.
        for (const auto& old : KeptAside("level_system")) std::filesystem::remove(old);
        Write("level_system", text);
        Engine::LogCapture log;

        LevelFiles::WriteProgress({1, 0});

        EXPECT_EQ(LevelFiles::ReadProgress(), LevelLoaderData(1, 0));
        const auto aside = KeptAside("level_system");
        ASSERT_EQ(aside.size(), 1u);
        // The copy holds the broken text byte for byte, so nothing of the player's file is lost.
        EXPECT_EQ(Engine::Storage::AtomicFile::Read(aside[0]), text);
        const auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].text.find(aside[0].string()), std::string::npos) << lines[0].text;
    }
}

TEST_F(LevelFilesTest, AWriteOverAGoodFileKeepsNothingAside) {
    LevelFiles::WriteProgress({4, 0});
    LevelFiles::WriteLevelList(JsonLevelConfig(std::vector<GameData>{}));
    // Capturing starts after the first pair of writes, so the empty log speaks for the overwriting
    // pair.
    Engine::LogCapture log;

    LevelFiles::WriteProgress({5, 0});
    LevelFiles::WriteLevelList(JsonLevelConfig({GameData("1;", 0, 0, 3, {1}, 0)}));

    EXPECT_TRUE(KeptAside("level_system").empty());
    EXPECT_TRUE(KeptAside("preset_levels").empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LevelFilesTest, TwoBrokenCopiesInOneSecondAreBothKept) {
    // The first write moves "first" aside and leaves a good file. That file is then replaced by
    // "second", which the next write moves aside too. Two copies at the end mean the later one did
    // not take the name of the earlier.
    Write("level_system", "first");
    LevelFiles::WriteProgress({1, 0});
    Write("level_system", "second");
    LevelFiles::WriteProgress({1, 0});
    EXPECT_EQ(KeptAside("level_system").size(), 2u);
}

// When a broken file cannot be kept aside, the write that would replace it is refused, saying so.
TEST_F(LevelFilesTest, ABrokenFileThatCannotBeKeptAsideIsNeverWrittenOver) {
    ::Testing::RenameFailingFolder failing{temporary.Path() / "failing"};
    GameStorage::SetFolder(&failing);
    const struct {
        const char* name;
        std::function<void()> write;
    } cases[] = {
        {"level_system", [] { LevelFiles::WriteProgress({1, 0}); }},
        {"preset_levels", [] { LevelFiles::WriteLevelList(JsonLevelConfig({GameData("1;", 0, 0, 3, {1}, 0)})); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One text serves both files: it is cut short, so it is invalid JSON whichever file it
        // stands in.
        failing.WriteAllText(c.name, "{\"lastLevelNo\": 3");
        const std::string failure = FailureOf(c.write);
        EXPECT_NE(failure.find("left as it is"), std::string::npos) << failure;
        EXPECT_NE(failure.find(failing.PathOf(c.name).string()), std::string::npos) << failure;
        // The refusal must leave the broken text in place, as it is the one copy there is.
        EXPECT_EQ(failing.ReadAllText(c.name), "{\"lastLevelNo\": 3");
    }
    // failing is a local object, so GameStorage is pointed back at the fixture's folder before it
    // goes away.
    GameStorage::SetFolder(&folder);
}

}  // namespace
}  // namespace Src::Framework::LoaderSystem
