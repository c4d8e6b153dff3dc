/*
 * Runs a store of integer preferences against a real folder on disk. The fixture gives each test a
 * new temporary folder; a test then prepares the file, makes a store, which loads the file at
 * once, and looks at the values, the log and the disk. Changes are saved as they are made, so a
 * second store on the same folder shows what was really written. A LogCapture has to exist before
 * the store whose loading messages it should catch.
 */
#include "Engine/Storage/PreferenceStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "Engine/Core/LogCapture.h"
#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/JsonText.h"
#include "Engine/Storage/RenameFailingFolder.h"
#include "Engine/Storage/TemporaryFolder.h"

namespace {

using Engine::LogCapture;
using Engine::LogLevel;
using Engine::Storage::PreferenceStore;
namespace Storage = Engine::Storage;

// Counts only lines of exactly this level, so lines of other levels do not disturb a test that
// asks for one warning.
std::size_t CountLines(const LogCapture& capture, LogLevel level) {
    const auto lines = capture.Lines();
    return std::count_if(lines.begin(), lines.end(),
                         [level](const LogCapture::Line& line) { return line.level == level; });
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    // Must stay above folder, whose path is built from it. Members are destroyed in reverse order,
    // so the directory is deleted last.
    Testing::TemporaryFolder temporary;
    Storage::DataFolder folder{temporary.Path() / "data"};
};

TEST_F(PreferenceStoreTest, MissingFileIsAnEmptyStore) {
    LogCapture capture;
    const PreferenceStore store(folder);
    EXPECT_FALSE(store.HasKey("Audio"));
    // Without a fallback of its own, GetInt gives 0 for a missing key.
    EXPECT_EQ(store.GetInt("Audio"), 0);
    EXPECT_EQ(store.GetInt("Audio", 7), 7);
    // A missing file is a normal first start, so it is not worth a log line, and loading alone
    // must not create the file.
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_FALSE(folder.Exists(PreferenceStore::FileName));
}

TEST_F(PreferenceStoreTest, ValuesSurviveAReload) {
    {
        // The inner scope ends this store before the next one reads the file, so the values
        // checked below can only come from disk.
        PreferenceStore store(folder);
        store.SetInt("Audio", 1);
        store.SetInt("Solved", 41);
        store.SetInt("Solved", 42);
        store.SetInt("Lowest", INT_MIN);
        store.SetInt("Removed", 5);
        store.DeleteKey("Removed");
    }
    const PreferenceStore reloaded(folder);
    EXPECT_EQ(reloaded.GetInt("Audio"), 1);
    EXPECT_EQ(reloaded.GetInt("Solved"), 42);
    EXPECT_EQ(reloaded.GetInt("Lowest"), INT_MIN);
    EXPECT_FALSE(reloaded.HasKey("Removed"));
    EXPECT_EQ(reloaded.GetInt("Removed", -1), -1);
}

TEST_F(PreferenceStoreTest, FileIsAnIndentedObjectOfIntegers) {
    PreferenceStore store(folder);
    store.SetInt("Audio", 1);
    store.SetInt("Music", 0);
    // Read while the store is still alive, so the text must already be written by SetInt and not
    // only when the store is destroyed.
    EXPECT_EQ(folder.ReadAllText(PreferenceStore::FileName), "{\n    \"Audio\": 1,\n    \"Music\": 0\n}\n");
}

TEST_F(PreferenceStoreTest, BadFileKeepsReadableIntegersAndWarnsOnce) {
    using Values = std::vector<std::pair<std::string, int>>;
    // Text that does not parse as an object yields nothing, even when a good member stands before
    // the break, as in "cut short". In an object that parses, each member is judged alone: 2.5 is
    // no integer and 99999999999 is over INT_MAX, so both are dropped, while their neighbours
    // stay.
    const struct {
        const char* name;
        std::string contents;
        Values kept;
    } cases[] = {
        {"empty file", "", {}},
        {"not JSON", "Audio = 1", {}},
        {"cut short", "{\"Audio\": 1, \"Music\"", {}},
        {"array", "[1, 2, 3]", {}},
        {"bare number", "42", {}},
        {"string", "\"Audio\"", {}},
        {"not UTF-8", "{\"Au\xff\": 1}", {}},
        {"mixed members",
         R"({"Audio": 1, "Name": "x", "Half": 2.5, "Flag": true, "None": null, "List": [1], "Nested": {"A": 1},
             "Huge": 99999999999, "Negative": -3, "Max": 2147483647})",
         {{"Audio", 1}, {"Negative", -3}, {"Max", INT_MAX}}},
    };
    // "A" is the member inside "Nested", which must not turn up as a key of the store.
    const std::string droppedKeys[] = {"Name", "Half", "Flag", "None", "List", "Nested", "Huge", "A"};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        folder.WriteAllText(PreferenceStore::FileName, testCase.contents);
        LogCapture capture;
        PreferenceStore store(folder);
        // One warning covers the whole file, also in the mixed case, where seven members are
        // dropped.
        EXPECT_EQ(CountLines(capture, LogLevel::Warning), 1u);
        EXPECT_TRUE(capture.Contains(PreferenceStore::FileName));
        // The fallback -100 is none of the kept values, so a missing key cannot pass for a kept
        // one.
        for (const auto& [key, value] : testCase.kept) EXPECT_EQ(store.GetInt(key, -100), value) << key;
        for (const std::string& key : droppedKeys) EXPECT_FALSE(store.HasKey(key)) << key;

        // The damaged file is replaced by a good one at the next change.
        store.SetInt("Added", 9);
        const PreferenceStore reloaded(folder);
        EXPECT_EQ(reloaded.GetInt("Added"), 9);
        for (const auto& [key, value] : testCase.kept) EXPECT_EQ(reloaded.GetInt(key, -100), value) << key;
        // Still one: the file saved by SetInt loads without a further warning.
        EXPECT_EQ(CountLines(capture, LogLevel::Warning), 1u);
    }
}

TEST_F(PreferenceStoreTest, AFileOverTheDepthOrSizeBoundIsRefusedWholeWithOneWarning) {
    // Both texts are valid JSON with a readable "Audio" in front, so only the bound can be the
    // reason for refusing them. In the second, the padding alone is MaxBytes long and the text
    // around it takes the file over.
    const int deep = 100000;
    const struct {
        const char* name;
        std::string contents;
        const char* reason;
    } cases[] = {
        {"nested 100,000 deep", R"({"Audio": 1, "Deep": )" + std::string(deep, '[') + std::string(deep, ']') + "}",
         "nested deeper"},
        {"over the size bound", R"({"Audio": 1, "Pad": ")" + std::string(Storage::JsonText::MaxBytes, 'x') + "\"}", "bytes"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        folder.WriteAllText(PreferenceStore::FileName, testCase.contents);
        LogCapture capture;
        const PreferenceStore store(folder);
        EXPECT_FALSE(store.HasKey("Audio"));
        // Stops here on a wrong count, because the next line reads the first captured line.
        ASSERT_EQ(CountLines(capture, LogLevel::Warning), 1u);
        EXPECT_NE(capture.Lines()[0].text.find(testCase.reason), std::string::npos) << capture.Lines()[0].text;
    }
}

// What the player had in a file the game cannot read must outlive the next save.
TEST_F(PreferenceStoreTest, AFileThatIsNoJsonObjectIsKeptAsideBeforeTheNextSave) {
    for (const std::string contents : {"{\"EntranceCount\": 9, \"IsVoted\"", "[1, 2]", "EntranceCount=9"}) {
        SCOPED_TRACE(contents);
        std::vector<std::filesystem::path> aside;
        // The turns share one folder, so files kept aside by the turn before are removed first.
        // Otherwise the second turn would find two of them.
        for (const auto& entry : std::filesystem::directory_iterator(folder.Root())) {
            if (entry.path().filename().string() != PreferenceStore::FileName) std::filesystem::remove(entry.path());
        }
        folder.WriteAllText(PreferenceStore::FileName, contents);
        LogCapture capture;
        PreferenceStore store(folder);
        // This is the first save after loading the broken file. It would overwrite the old
        // contents if they had not been put aside under another name.
        store.SetInt("Audio", 0);

        for (const auto& entry : std::filesystem::directory_iterator(folder.Root())) {
            // With a start position of 0, rfind can match only at the beginning of the name, so
            // this is a prefix test.
            if (entry.path().filename().string().rfind("preferences.json.broken-", 0) == 0) aside.push_back(entry.path());
        }
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(Storage::AtomicFile::Read(aside[0]), contents);
        // The log has to give the full path, so that the kept file can be found again.
        EXPECT_TRUE(capture.Contains(aside[0].string()));
    }
}

TEST_F(PreferenceStoreTest, UnreadableFileIsWarnedAboutAndTreatedAsEmpty) {
    // A directory under the file's name exists but cannot be read as a file, which does not depend
    // on the rights the tests run with.
    std::filesystem::create_directory(folder.PathOf(PreferenceStore::FileName));
    LogCapture capture;
    const PreferenceStore store(folder);
    EXPECT_EQ(CountLines(capture, LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains(PreferenceStore::FileName));
    EXPECT_FALSE(store.HasKey("Audio"));
}

TEST_F(PreferenceStoreTest, FailedSaveIsLoggedAndValueStaysSet) {
    PreferenceStore store(folder);
    // Removed after loading, so the store starts normally and only the save finds no folder to
    // write into.
    std::filesystem::remove_all(folder.Root());
    LogCapture capture;
    store.SetInt("Audio", 1);
    EXPECT_EQ(CountLines(capture, LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(PreferenceStore::FileName));
    EXPECT_EQ(store.GetInt("Audio"), 1);
}

// A file that cannot be read must outlive the session even when it cannot be kept aside: nothing is
// saved over it, and the log says so.
TEST_F(PreferenceStoreTest, ABrokenFileThatCannotBeKeptAsideIsLeftAsItIsAndNeverSavedOver) {
    // Its Rename reports an error without touching the disk, so the broken file cannot be moved
    // out of the way.
    Testing::RenameFailingFolder failing{temporary.Path() / "failing"};
    const std::string broken = "{\"EntranceCount\": 9, \"IsVoted\"";
    failing.WriteAllText(PreferenceStore::FileName, broken);
    LogCapture capture;
    PreferenceStore store(failing);
    // Three changes in a row, because the refusal to save must last for the whole session and not
    // just for the first attempt.
    store.SetInt("Audio", 0);
    store.DeleteKey("Audio");
    store.SetInt("Sound", 1);

    EXPECT_EQ(failing.ReadAllText(PreferenceStore::FileName), broken);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(failing.Root())) ++files;
    // Only the broken file itself: no copy kept aside and no half-written temporary file.
    EXPECT_EQ(files, 1u);
    EXPECT_EQ(store.GetInt("Sound"), 1);
    // One line in all, not one for each change that was not saved.
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(capture.Contains("left as it is"));
    // EPERM is the code behind operation_not_permitted, so the log has to pass on the reason
    // Rename gave.
    EXPECT_TRUE(capture.Contains(std::strerror(EPERM)));
}

}  // namespace
