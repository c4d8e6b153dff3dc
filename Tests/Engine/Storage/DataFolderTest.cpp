/*
 * Checks the folder that holds a user's data: how it is created, which names may stand for files
 * in it, where it lies by default, and the lock that admits one holder at a time. File tests run
 * inside temporary folders. The default path comes from XDG_DATA_HOME and HOME, so those tests
 * change the process environment through a guard that restores it. Bad names and unusable folders
 * are expected as StorageError, and a folder already held as FolderInUse.
 */
#include "Engine/Storage/DataFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "Engine/Storage/FolderLock.h"
#include "Engine/Storage/StorageError.h"
#include "Engine/Storage/TemporaryFolder.h"

namespace {

using Engine::Storage::DataFolder;
using Engine::Storage::StorageError;

// Sets or unsets an environment variable for the length of a test, then puts back what was there.
class EnvironmentOverride {
public:
    // No value unsets the variable, while an empty string sets it to nothing; the default path
    // tests need both.
    EnvironmentOverride(const char* variable, std::optional<std::string> value) : name(variable) {
        // Copied into a string because the pointer from getenv may no longer hold the old value
        // once setenv has run.
        if (const char* current = std::getenv(name)) saved = current;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvironmentOverride() {
        // A variable that was unset before is unset again, not left empty.
        if (saved) {
            setenv(name, saved->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    // A copy would put the old value back twice, the second time perhaps over a later change.
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

private:
    // Only the pointer is kept, so the text has to outlive this object; the tests pass string
    // literals.
    const char* name;
    std::optional<std::string> saved;
};

class DataFolderTest : public ::testing::Test {
protected:
    Testing::TemporaryFolder temporary;
};

TEST_F(DataFolderTest, CreatesMissingFolderWithItsParents) {
    const std::filesystem::path root = temporary.Path() / "Org" / "App";
    const DataFolder folder(root);
    EXPECT_TRUE(std::filesystem::is_directory(root));
    EXPECT_EQ(folder.Root(), root);
}

TEST_F(DataFolderTest, ThrowsWhenAFileIsInTheWay) {
    const std::filesystem::path file = temporary.Path() / "file";
    // Writing "file" through a folder on the parent puts a regular file where the next two lines
    // want a folder: once at the path itself, once as its parent.
    DataFolder(temporary.Path()).WriteAllText("file", "x");
    EXPECT_THROW(DataFolder{file}, StorageError);
    EXPECT_THROW(DataFolder{file / "below"}, StorageError);
}

TEST_F(DataFolderTest, TellsWhetherFilesCanBeMadeInIt) {
    const DataFolder writable(temporary.Path() / "play");
    EXPECT_TRUE(writable.Writable());
    EXPECT_TRUE(writable.WriteProblem().empty());
    // The check leaves nothing behind.
    EXPECT_TRUE(std::filesystem::is_empty(writable.Root()));

    // Sysfs takes no new files even from the superuser; a folder without write permission does the
    // same for anyone else.
    std::filesystem::path readOnly = "/sys";
    // Permission bits do not hold back the superuser, so the folder made here is of use only to
    // other users. It keeps read and search permission and lacks write.
    if (geteuid() != 0) {
        readOnly = temporary.Path() / "read-only";
        std::filesystem::create_directories(readOnly);
        std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
    // Construction succeeds on an existing folder that takes no files; only Writable and
    // WriteProblem report it.
    const DataFolder unwritable(readOnly);
    EXPECT_FALSE(unwritable.Writable());
    EXPECT_FALSE(unwritable.WriteProblem().empty());
    std::error_code ignored;
    // Gives the owner full permissions back before the temporary folder is cleaned up. For the
    // superuser this folder was never made, so the error is dropped.
    std::filesystem::permissions(temporary.Path() / "read-only", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ignored);
}

TEST_F(DataFolderTest, NamesThatCouldLeaveTheFolderAreRefused) {
    const DataFolder folder(temporary.Path() / "data");
    // Backslashes are refused although Linux allows them in file names. The length of 11 keeps the
    // zero byte and ".txt"; a system call would see only "escape".
    const std::string names[] = {
        "", ".", "..", "../escape", "/tmp/escape", "sub/escape", "..\\escape", "sub\\escape", "escape/",
        std::string("escape\0.txt", 11),
    };
    for (const std::string& name : names) {
        SCOPED_TRACE("name '" + name + "'");
        // Each of these takes a name by itself, so each has to refuse it.
        EXPECT_THROW(folder.PathOf(name), StorageError);
        EXPECT_THROW(folder.Exists(name), StorageError);
        EXPECT_THROW(folder.ReadAllText(name), StorageError);
        EXPECT_THROW(folder.WriteAllText(name, "escaped"), StorageError);
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.Root()));
    // This is where "../escape" would land from the data folder.
    EXPECT_FALSE(std::filesystem::exists(temporary.Path() / "escape"));
}

TEST_F(DataFolderTest, PlainNamesAreFilesInsideTheFolder) {
    const DataFolder folder(temporary.Path());
    // Dots at either end are harmless in a longer name; only the exact names "." and ".." lead
    // elsewhere.
    for (const char* name : {"preferences.json", ".hidden", "..dots", "dots..", "tenshot.log"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(folder.Exists(name));
        folder.WriteAllText(name, name);
        EXPECT_TRUE(folder.Exists(name));
        EXPECT_EQ(folder.ReadAllText(name), name);
        EXPECT_EQ(folder.PathOf(name).parent_path(), temporary.Path());
        EXPECT_TRUE(std::filesystem::is_regular_file(temporary.Path() / name));
    }
}

TEST_F(DataFolderTest, DefaultPathFollowsTheUserDataFolderRules) {
    // An empty or relative XDG_DATA_HOME counts as unset and gives way to .local/share under HOME.
    // An empty organisation drops its level from the path.
    const struct {
        const char* name;
        std::optional<std::string> dataHome;
        std::optional<std::string> home;
        const char* organisation;
        const char* expected;
    } cases[] = {
        {"data home set", "/data", "/home/player", "Org", "/data/Org/Tenshot/"},
        {"data home unset", std::nullopt, "/home/player", "Org", "/home/player/.local/share/Org/Tenshot/"},
        {"data home empty", "", "/home/player", "Org", "/home/player/.local/share/Org/Tenshot/"},
        {"data home relative", "relative", "/home/player", "Org", "/home/player/.local/share/Org/Tenshot/"},
        {"no organisation", "/data", "/home/player", "", "/data/Tenshot/"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Built anew for each case and undone at the end of the pass, so no case sees the
        // variables of the one before.
        const EnvironmentOverride dataHome("XDG_DATA_HOME", testCase.dataHome);
        const EnvironmentOverride home("HOME", testCase.home);
        // Compared as text, so the slash at the end is part of the result.
        EXPECT_EQ(DataFolder::DefaultPath(testCase.organisation, "Tenshot").string(), testCase.expected);
    }
}

// With both variables gone there is nothing to build on, and an error is expected in place of a
// guessed folder.
TEST_F(DataFolderTest, DefaultPathThrowsWithoutAnyHome) {
    const EnvironmentOverride dataHome("XDG_DATA_HOME", std::nullopt);
    const EnvironmentOverride home("HOME", std::nullopt);
    EXPECT_THROW(DataFolder::DefaultPath("Org", "Tenshot"), StorageError);
}

TEST_F(DataFolderTest, DefaultPathRefusesNamesThatAreNotPlain) {
    const EnvironmentOverride dataHome("XDG_DATA_HOME", "/data");
    // Unlike the organisation, the application name may not be empty.
    EXPECT_THROW(DataFolder::DefaultPath("Org", ""), StorageError);
    EXPECT_THROW(DataFolder::DefaultPath("Org", "../Tenshot"), StorageError);
    EXPECT_THROW(DataFolder::DefaultPath("..", "Tenshot"), StorageError);
}

}  // namespace

namespace {

using Engine::Storage::FolderInUse;
using Engine::Storage::FolderLock;

TEST(FolderLockTest, OneHolderAtATimeAndTheLockGoesWithItsHolder) {
    Testing::TemporaryFolder folder;
    Testing::TemporaryFolder other;
    // Held by pointer so that the lock can be given up in the middle of the test.
    auto first = std::make_unique<FolderLock>(folder.Path());
    // The second attempt comes from the same process, where POSIX record locks would not conflict.
    EXPECT_THROW(FolderLock{folder.Path()}, FolderInUse);
    EXPECT_NO_THROW(FolderLock{other.Path()});
    first.reset();
    EXPECT_NO_THROW(FolderLock{folder.Path()});
}

TEST(FolderLockTest, APlantedSymlinkOrAFolderInPlaceOfTheLockFileIsRefused) {
    Testing::TemporaryFolder folder;
    Testing::TemporaryFolder outside;
    // The link points at nothing, so opening it with permission to create would make "victim"
    // outside the folder; the check after the handlers looks for that.
    std::filesystem::create_symlink(outside.Path() / "victim", folder.Path() / FolderLock::FileName);
    try {
        FolderLock lock(folder.Path());
        ADD_FAILURE() << "locked through a symlink";
    } catch (const FolderInUse&) {
        ADD_FAILURE() << "a symlink is no holder";
    } catch (const StorageError& error) {
        EXPECT_NE(std::string(error.what()).find(folder.Path().string()), std::string::npos) << error.what();
    }
    EXPECT_FALSE(std::filesystem::exists(outside.Path() / "victim"));

    Testing::TemporaryFolder second;
    std::filesystem::create_directory(second.Path() / FolderLock::FileName);
    EXPECT_THROW(FolderLock{second.Path()}, StorageError);
}

}  // namespace
